// The runner's script reader: lines as getline gives them, and a clear stop where a line or the
// whole script passes its cap, however the stream goes on.
#include "desktop/driver/ScriptReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Each row gives a text, its two caps, the lines handed out before the stop and the error; an
// empty error stands for a normal end of input.
TEST(ScriptReader, LinesWithinTheCapsAndAStopPastThem) {
    const struct {
        const char* name;
        std::string text;
        // maxLine leaves out the newline: 12345678 fits a cap of 8. maxScript counts it:
        // "abc\nde\n" is 4 + 3 = 7 bytes and fits a cap of 7, while a further "f\n" does not.
        size_t maxLine, maxScript;
        std::vector<std::string> lines;
        std::string error;
    } cases[] = {
        {"empty", "", 8, 64, {}, ""},
        {"lines", "wait 1\ndump\n", 8, 64, {"wait 1", "dump"}, ""},
        {"last line without an end", "wait 1\ndump", 8, 64, {"wait 1", "dump"}, ""},
        {"blank lines kept", "\n\nx\n", 8, 64, {"", "", "x"}, ""},
        {"a line at the cap", "12345678\n", 8, 64, {"12345678"}, ""},
        {"a line over the cap",
         "ok\n123456789\nnever\n",
         8,
         64,
         {"ok"},
         "line 2 of the script is longer than 8 bytes"},
        {"zero bytes without end",
         std::string(1000, '\0'),
         8,
         1 << 20,
         {},
         "line 1 of the script is longer than 8 bytes"},
        {"a script at the cap", "abc\nde\n", 8, 7, {"abc", "de"}, ""},
        {"a script over the cap", "abc\nde\nf\n", 8, 7, {"abc", "de"}, "the script is larger than 7 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        ScriptReader reader(in, c.maxLine, c.maxScript);
        std::vector<std::string> lines;
        std::string line;
        while (reader.next(&line)) {
            lines.push_back(line);
            // Line numbers start at 1 and blank lines count, so the number equals the lines read
            // so far.
            EXPECT_EQ(reader.lineNumber(), int(lines.size()));
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(reader.error(), c.error);
        // Holds after a normal end as well as after an error.
        EXPECT_FALSE(reader.next(&line)) << "stays stopped";
    }
}

} // namespace
