#include "engine/base/Log.h"
#include "engine/base/Trace.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tb;

namespace {
TEST(TraceTest, NumbersHaveAtMostTwoDecimalsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    for (Case c : {Case{0, "0"}, Case{1.5, "1.5"}, Case{-3, "-3"}, Case{1.0 / 3, "0.33"}, Case{0.8f, "0.8"},
                   Case{2.005001, "2.01"}, Case{-0.001, "0"}, Case{-0.0, "0"}, Case{959.999, "960"},
                   Case{123456.78, "123456.78"}, Case{-12.1, "-12.1"}, Case{NAN, "nan"}}) {
        EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
    }
}

TEST(TraceTest, LogLinesReachTheCaptureTheTraceAndTheSink) {
    LogCapture& capture = LogCapture::instance();
    capture.setEchoToStderr(false);
    capture.clear();
    Trace& trace = Trace::instance();
    trace.clear();
    std::vector<std::string> sunk;
    trace.setSink([&](const std::string& line) { sunk.push_back(line); });
    log("LevelLayer>>>>>>>>>>>>>>>>>> click %d %s", 6, "ok");
    logText("100% plain");
    trace.setSink(nullptr);
    capture.setEchoToStderr(true);
    EXPECT_TRUE(capture.contains("LevelLayer>>>>>>>>>>>>>>>>>> click 6 ok"));
    EXPECT_EQ(capture.lines().back(), "100% plain");
    std::vector<std::string> expected{"log: LevelLayer>>>>>>>>>>>>>>>>>> click 6 ok", "log: 100% plain"};
    EXPECT_EQ(trace.lines(), expected);
    EXPECT_EQ(sunk, expected);
}

TEST(TraceTest, LongLogLinesAreKeptWhole) {
    LogCapture::instance().setEchoToStderr(false);
    std::string longText(5000, 'x');
    log("%s!", longText.c_str());
    LogCapture::instance().setEchoToStderr(true);
    EXPECT_EQ(LogCapture::instance().lines().back(), longText + "!");
}

} // namespace
