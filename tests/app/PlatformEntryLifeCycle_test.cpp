// ctest labels: threads
// The host calls in from its other threads at every point of the life cycle: while the library
// starts, while it stops, while no library runs. The saved progress survives every cycle.
#include "app/PlatformEntry.h"

#include "desktop/driver/RunOptions.h"
#include "desktop/driver/TempDir.h"
#include "host/InProcessHost.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using Layout = tb::OffscreenView::Layout;

PlatformEntry::Config config(const std::string& writable, HostChannel* host) {
    PlatformEntry::Config c;
    c.assets = RunOptions().assetsDir();
    c.writable = writable;
    c.channel = host;
    c.logToStderr = false;
    c.clock = "2026-06-01T09:00:00";
    return c;
}

TEST(PlatformEntryLifeCycle, ControlSoundAndInputFromOtherThreadsAcrossStartsAndStopsKeepTheProgress) {
    std::optional<TempDir> dir = TempDir::create("tambre-life-");
    InProcessHost host;
    PlatformEntry platform;
    std::string error;
    // The child's progress, saved by a first run.
    ASSERT_TRUE(platform.start(config(dir->path(), &host), &error)) << error;
    GameData* data = GameData::sharedGameData();
    data->setHighScore(777);
    data->setCurrround(12);
    data->Doflush();
    platform.stop();

    std::atomic<bool> done{false};
    std::atomic<int> calls{0};
    std::vector<std::thread> ui;
    for (int t = 0; t < 3; ++t) {
        ui.emplace_back([&, t] {
            for (int i = 0; !done; ++i) {
                GameData::ControlSound((i + t) % 2);
                ++calls;
                if (i % 16 == 0) std::this_thread::yield();
            }
        });
    }
    // The rest of what a UI thread sends, at any moment.
    ui.emplace_back([&] {
        for (int i = 0; !done; ++i) {
            platform.touch(i % 2 == 0 ? PlatformEntry::DOWN : PlatformEntry::UP, 0, 5, 5);
            platform.key(i % 2 == 0 ? PlatformEntry::KEY_DOWN : PlatformEntry::KEY_UP, 3);
            if (i % 8 == 0) platform.pause();
            if (i % 8 == 4) platform.resume();
            std::this_thread::yield();
        }
    });
    int kept = 0;
    for (int cycle = 0; cycle < 100; ++cycle) {
        ASSERT_TRUE(platform.start(config(dir->path(), &host), &error)) << "cycle " << cycle << ": " << error;
        for (int f = 0; f < 2; ++f)
            platform.frame(1.0 / 60, 960, 540, nullptr, 0, Layout::Argb);
        GameData* loaded = GameData::sharedGameData();
        if (loaded->getHighScore() == 777 && loaded->getCurrround() == 12) ++kept;
        platform.stop();
    }
    done = true;
    for (std::thread& t : ui)
        t.join();
    EXPECT_EQ(kept, 100) << "every start found the saved progress";
    EXPECT_GT(calls.load(), 0);
    ASSERT_TRUE(platform.start(config(dir->path(), &host), &error)) << error;
    EXPECT_EQ(GameData::sharedGameData()->getHighScore(), 777);
    EXPECT_EQ(GameData::sharedGameData()->getCurrround(), 12);
    platform.stop();
}

} // namespace
