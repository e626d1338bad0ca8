// ctest labels: threads
// A host's UI thread calling in while the game thread runs frames.
#include "app/PlatformEntry.h"

#include "desktop/driver/RunOptions.h"
#include "desktop/driver/TempDir.h"
#include "engine/scene/Director.h"
#include "host/InProcessHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(PlatformEntryThreads, TouchesKeysPauseAndResumeFromAnotherThreadWhileFramesRun) {
    std::optional<TempDir> dir = TempDir::create("tambre-platform-");
    InProcessHost host;
    PlatformEntry platform;
    PlatformEntry::Config config;
    config.assets = RunOptions().assetsDir();
    config.writable = dir->path();
    config.channel = &host;
    config.logToStderr = false;
    std::string error;
    ASSERT_TRUE(platform.start(std::move(config), &error)) << error;

    std::atomic<bool> done{false};
    std::vector<uint32_t> pixels(size_t(960) * 540);
    std::thread game([&] {
        for (int i = 0; i < 2000 && !done; ++i)
            platform.frame(1.0 / 60, 960, 540, pixels.data(), pixels.size() * 4,
                           tb::OffscreenView::Layout::Argb);
    });
    bool pausedStopsTheLoop = true;
    for (int round = 0; round < 40; ++round) {
        platform.touch(PlatformEntry::DOWN, 0, 10, 10);
        platform.touch(PlatformEntry::MOVE, 0, 20, 10);
        platform.touch(PlatformEntry::CANCEL, 0, 0, 0);
        platform.pause();
        // Nothing runs a frame between the background handler and this check but under the entry's
        // lock, which pause() has released: the loop stays stopped until resume().
        pausedStopsTheLoop = pausedStopsTheLoop && !tb::Director::instance().isAnimating();
        platform.resume();
        std::this_thread::yield();
    }
    done = true;
    game.join();
    EXPECT_TRUE(pausedStopsTheLoop);
    EXPECT_TRUE(platform.running());
    platform.stop();
}

} // namespace
