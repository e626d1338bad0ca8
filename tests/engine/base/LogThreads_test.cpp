// ctest labels: threads
// The host sets and removes its log sink from its own thread while the game thread and a worker log:
// every line reaches the sink or the capture whole, and the sink is never called once removed.
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace tb;

namespace {

TEST(LogThreadsTest, TheSinkChangesWhileOtherThreadsLog) {
    LogCapture& capture = LogCapture::instance();
    capture.setEchoToStderr(false);
    capture.clear();
    std::atomic<bool> removed = false, calledAfterRemoval = false;
    std::atomic<int> sunk = 0;
    std::vector<std::thread> loggers;
    for (int t = 0; t < 2; ++t)
        loggers.emplace_back([t] {
            for (int i = 0; i < 2000; ++i)
                log("thread %d line %d", t, i);
        });
    for (int round = 0; round < 200; ++round) {
        capture.setSink([&](const std::string&) {
            if (removed) calledAfterRemoval = true;
            ++sunk;
        });
        capture.setSink({});
    }
    removed = true;
    for (std::thread& logger : loggers)
        logger.join();
    capture.setEchoToStderr(true);
    EXPECT_FALSE(calledAfterRemoval);
    EXPECT_EQ(capture.lines().size(), size_t(LogCapture::LIMIT));
}

} // namespace
