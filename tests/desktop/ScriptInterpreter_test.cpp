/*
 * Holds the command table, the reference text and the code block in docs/runner.md to each other,
 * so a command changed in one place alone fails here.
 */
#include "desktop/driver/ScriptInterpreter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The first code block after the heading.
std::string codeBlockAfter(const std::string& text, const std::string& heading) {
    // The newlines on both sides make the heading match as a whole line, not as the start of a
    // longer one.
    size_t at = text.find("\n" + heading + "\n");
    // A failed search returns a sentence, which then shows up in the failed comparison.
    if (at == std::string::npos) return "no heading " + heading;
    size_t open = text.find("\n```\n", at);
    if (open == std::string::npos) return "no code block";
    // Skips the five characters of the opening fence with its two newlines.
    open += 5;
    size_t close = text.find("```\n", open);
    return text.substr(open, close - open);
}

TEST(ScriptInterpreter, DocsListTheCommandTable) {
    std::ifstream in(TAMBRE_TEST_SOURCE_DIR "/docs/runner.md");
    ASSERT_TRUE(in);
    std::ostringstream docs;
    docs << in.rdbuf();
    EXPECT_EQ(codeBlockAfter(docs.str(), "## Script commands"), ScriptInterpreter::reference())
        << "paste the reference (tambre-headless --help) into docs/runner.md";
}

TEST(ScriptInterpreter, ReferenceHasOneLineACommand) {
    std::istringstream reference(ScriptInterpreter::reference());
    std::string line;
    for (const ScriptInterpreter::Command& c : ScriptInterpreter::commands()) {
        ASSERT_TRUE(std::getline(reference, line));
        EXPECT_TRUE(line.starts_with(std::string(c.name) + " ")) << line;
        EXPECT_TRUE(line.ends_with(c.does)) << line;
    }
    // The reference must be used up once the table is, so a surplus line fails.
    EXPECT_FALSE(std::getline(reference, line)) << line;
}

} // namespace
