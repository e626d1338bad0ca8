// SDL's audio device pulls the mix from its own thread at the rate and channel count it took, and
// pulls no more once it is closed. The tests run on SDL's dummy audio driver.
#include "engine/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(SdlAudioDeviceTest, PullsOnItsOwnThreadUntilClosed) {
    std::atomic<long> frames{0};
    std::atomic<int> rate{0}, channels{0};
    std::atomic<bool> otherThread{false};
    const std::thread::id me = std::this_thread::get_id();
    auto device = tb::SdlAudioDevice::open([&](int16_t* out, size_t n, int r, int c) {
        for (size_t i = 0; i < n * size_t(c); ++i)
            out[i] = 0;
        frames += long(n);
        rate = r;
        channels = c;
        otherThread = std::this_thread::get_id() != me;
    });
    ASSERT_NE(device, nullptr) << "the dummy driver opens";
    for (int i = 0; i < 400 && frames == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(frames, 0) << "the device pulls";
    EXPECT_EQ(rate, device->rate());
    EXPECT_EQ(channels, device->channels());
    EXPECT_EQ(channels, 2);
    EXPECT_TRUE(otherThread);
    device.reset();
    const long after = frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(frames, after) << "no pull once closed";
}

} // namespace
