/*
 * Checks the text the engine writes out: how numbers are formatted, and how a logged line is
 * escaped, kept by the capture and passed on to the trace under a "log: " prefix. The capture and
 * the trace each have a sink of their own. Both are singletons shared by all tests, so a test that
 * compares whole lists clears them first, and echo and sinks are put back at the end. The sinks
 * here refer to local variables and therefore must be removed before the test returns.
 */
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace tb;

namespace {
TEST(TraceTest, NumbersHaveAtMostTwoDecimalsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding comes before trimming: 959.999 becomes 960.00 and then "960". A value that rounds
    // to zero loses its sign, so -0.001 gives "0". 0.8f is slightly more than 0.8 as a double,
    // which two decimals hide.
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
    // logText takes its text as it is, while log treats it as a format; the percent sign would be
    // misread there.
    logText("100% plain");
    trace.setSink(nullptr);
    capture.setEchoToStderr(true);
    EXPECT_TRUE(capture.contains("LevelLayer>>>>>>>>>>>>>>>>>> click 6 ok"));
    EXPECT_EQ(capture.lines().back(), "100% plain");
    // The prefix is added for the trace alone; the capture holds the bare text.
    std::vector<std::string> expected{"log: LevelLayer>>>>>>>>>>>>>>>>>> click 6 ok", "log: 100% plain"};
    EXPECT_EQ(trace.lines(), expected);
    EXPECT_EQ(sunk, expected);
}

TEST(TraceTest, ControlCharactersAreEscapedInEveryLogAndTraceLine) {
    // The explicit length 19 keeps the text with the NUL byte from ending there. One literal is
    // split before its "d" because that letter would otherwise be read as a further hex digit of
    // the escape before it.
    struct Case {
        std::string text, escaped;
    } cases[] = {
        {"app\nscene: end", "app\\nscene: end"},
        {"a\r\tb", "a\\r\\tb"},
        {std::string("nul\0bell\a esc\x1b del\x7f", 19), "nul\\x00bell\\x07 esc\\x1b del\\x7f"},
        {"caf\xc3\xa9 \\n", "caf\xc3\xa9 \\n"}, // UTF-8 and a written-out backslash stay
        // What readers of Unicode take for line breaks: NEL and the other C1 controls, U+2028, U+2029.
        {"a\xc2\x85host: b\xe2\x80\xa8host: c\xe2\x80\xa9"
         "d\xc2\x9f",
         "a\\u0085host: b\\u2028host: c\\u2029d\\u009f"},
        // Their neighbours stay, and so do bytes that are no UTF-8.
        {"\xc2\xa0\xe2\x80\xa7\xe2\x80\xaa\x85\xe2\x80", "\xc2\xa0\xe2\x80\xa7\xe2\x80\xaa\x85\xe2\x80"},
        {"plain", "plain"},
    };
    LogCapture& capture = LogCapture::instance();
    capture.setEchoToStderr(false);
    Trace& trace = Trace::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        capture.clear();
        trace.clear();
        std::vector<std::string> sunk;
        trace.setSink([&](const std::string& line) { sunk.push_back(line); });
        logText(c.text);
        // A line emitted straight to the trace gets no prefix and does not reach the capture,
        // which is why the capture holds one line below and the trace two.
        trace.emit("host: X.showApp (Ljava/lang/String;)V " + c.text);
        trace.setSink(nullptr);
        EXPECT_EQ(capture.lines(), std::vector<std::string>{c.escaped});
        const std::vector<std::string> expected{"log: " + c.escaped,
                                                "host: X.showApp (Ljava/lang/String;)V " + c.escaped};
        EXPECT_EQ(trace.lines(), expected);
        EXPECT_EQ(sunk, expected);
        // This works because a backslash is itself left alone. The price is that a written-out \n
        // and an escaped line break look the same in the log.
        EXPECT_EQ(escapeControls(c.escaped), c.escaped) << "escaping twice changes nothing";
    }
    capture.setEchoToStderr(true);
}

TEST(TraceTest, TheLogCaptureKeepsItsOrderAcrossManyTurnsOfTheRing) {
    LogCapture& capture = LogCapture::instance();
    capture.setEchoToStderr(false);
    capture.clear();
    // Two and a half times the limit wraps the ring twice and stops in the middle, where storage
    // order and age order differ. With a limit of 1000, the numbers 0 to 2499 go in and 1500 to
    // 2499 must come out, oldest first.
    for (size_t i = 0; i < LogCapture::LIMIT * 5 / 2; ++i)
        capture.add(std::to_string(i));
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), LogCapture::LIMIT);
    for (size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], std::to_string(LogCapture::LIMIT * 3 / 2 + i));
    EXPECT_TRUE(capture.contains(std::to_string(LogCapture::LIMIT * 5 / 2 - 1)));
    EXPECT_FALSE(capture.contains(std::to_string(LogCapture::LIMIT * 3 / 2 - 1)));
    capture.setEchoToStderr(true);
}

TEST(TraceTest, LongLogLinesAreKeptWhole) {
    LogCapture::instance().setEchoToStderr(false);
    std::string longText(5000, 'x');
    // The "!" after the long argument shows that the end of the formatted line was not cut off.
    log("%s!", longText.c_str());
    LogCapture::instance().setEchoToStderr(true);
    EXPECT_EQ(LogCapture::instance().lines().back(), longText + "!");
}

// The host's sink takes the lines instead of standard error; a line logged from inside the sink
// neither deadlocks nor is lost.
TEST(LogTest, TheSinkTakesTheLinesInsteadOfStandardError) {
    LogCapture& capture = LogCapture::instance();
    capture.clear();
    std::vector<std::string> sunk;
    capture.setSink([&](const std::string& line) {
        sunk.push_back(line);
        // A sink that logs (a host listener that fails, say) is not called again for that line.
        if (line == "first") logText("from the sink");
    });
    // Standard error is captured in two stretches, with the sink and without it, so each line can
    // be matched to the state it was logged in.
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
    // The capture keeps lines whether or not a sink is set or the echo is on. The line logged from
    // inside the sink is the exception: it shows up on standard error alone.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first", "second 2", "third", "fourth"}));
}

} // namespace
