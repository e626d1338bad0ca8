// ctest labels: threads
// A host's UI thread calling in while the game thread runs frames.
#include "app/PlatformEntry.h"

#include "desktop/driver/RunOptions.h"
#include "desktop/driver/TempDir.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "host/FrameBackends.h"
#include "host/InProcessHost.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// The UI thread pauses and resumes as an activity does (the entry's pause, then the activity's
// ControlSound) while the game thread plays the menu and its music.
TEST(PlatformEntryThreads, TouchesKeysPauseAndResumeFromAnotherThreadWhileFramesRun) {
    std::optional<TempDir> dir = TempDir::create("tambre-platform-");
    InProcessHost host;
    PlatformEntry platform{FrameBackends::shipped()};
    PlatformEntry::Config config;
    config.assets = RunOptions().assetsDir();
    config.writable = dir->path();
    config.channel = &host;
    config.logToStderr = false;
    config.recordTrace = true;
    std::string error;
    ASSERT_TRUE(platform.start(std::move(config), &error)) << error;

    std::atomic<bool> done{false};
    std::vector<uint32_t> pixels(size_t(960) * 540);
    // The menu and its music first.
    for (int i = 0; i < 30; ++i)
        platform.frame(1.0 / 60, 960, 540, nullptr, 0, tb::HostPixelsRenderer::Layout::Argb);
    // Every eighth frame drawn: enough to draw while the other thread calls, cheap under a sanitizer.
    std::thread game([&] {
        for (int i = 0; i < 2000 && !done; ++i)
            platform.frame(1.0 / 60, 960, 540, i % 8 == 0 ? pixels.data() : nullptr, pixels.size() * 4,
                           tb::HostPixelsRenderer::Layout::Argb);
    });
    bool pausedStopsTheLoop = true;
    for (int round = 0; round < 40; ++round) {
        platform.touch(PlatformEntry::DOWN, 0, 10, 10);
        platform.touch(PlatformEntry::MOVE, 0, 20, 10);
        platform.touch(PlatformEntry::CANCEL, 0, 0, 0);
        platform.pause();
        GameData::ControlSound(0);
        // Nothing runs a frame between the background handler and this check but under the entry's
        // lock, which pause() has released: the loop stays stopped until resume().
        pausedStopsTheLoop = pausedStopsTheLoop && !tb::Director::instance().isAnimating();
        platform.resume();
        GameData::ControlSound(1);
        std::this_thread::yield();
    }
    done = true;
    game.join();
    EXPECT_TRUE(pausedStopsTheLoop);
    const std::vector<std::string>& trace = tb::Trace::instance().lines();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "audio: music-pause"), 40);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "audio: music-resume"), 40);
    EXPECT_TRUE(platform.running());
    platform.stop();
}

} // namespace
