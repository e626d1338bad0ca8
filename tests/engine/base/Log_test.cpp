// Where the log's lines go: the host's sink alone while one is set, standard error where none is (or
// nowhere when the echo is off), and a line logged from inside the sink neither deadlocks nor is lost.
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tb;

namespace {

TEST(LogTest, TheSinkTakesTheLinesInsteadOfStandardError) {
    LogCapture& capture = LogCapture::instance();
    capture.clear();
    std::vector<std::string> sunk;
    capture.setSink([&](const std::string& line) {
        sunk.push_back(line);
        // A sink that logs (a host listener that fails, say) is not called again for that line.
        if (line == "first") logText("from the sink");
    });
    testing::internal::CaptureStderr();
    logText("first");
    log("second %d", 2);
    const std::string whileSunk = testing::internal::GetCapturedStderr();
    capture.setSink({});

    testing::internal::CaptureStderr();
    logText("third");
    capture.setEchoToStderr(false);
    logText("fourth");
    capture.setEchoToStderr(true);
    const std::string unsunk = testing::internal::GetCapturedStderr();

    EXPECT_EQ(sunk, (std::vector<std::string>{"first", "second 2"}));
    EXPECT_EQ(whileSunk, "from the sink\n");
    EXPECT_EQ(unsunk, "third\n");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first", "second 2", "third", "fourth"}));
}

} // namespace
