/*
 * Keeps three things in step: the interpreter's table of commands, the reference text it prints,
 * and the copy of that text in docs/runner.md.
 */
#include "desktop/driver/ScriptInterpreter.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ScriptInterpreter, DocsListTheCommandTable) {
    const std::string docs = TestFiles::read(TAMBRE_TEST_SOURCE_DIR "/docs/runner.md");
    ASSERT_FALSE(docs.empty());
    EXPECT_EQ(TestFiles::codeBlockAfter(docs, "## Script commands"), ScriptInterpreter::reference())
        << "paste the reference (tambre-headless --help) into docs/runner.md";
}

TEST(ScriptInterpreter, ReferenceHasOneLineACommand) {
    std::istringstream reference(ScriptInterpreter::reference());
    std::string line;
    // Walks table and reference together, so the order must match too: each line starts with the
    // command's name and a space and ends with its description.
    for (const ScriptInterpreter::Command& c : ScriptInterpreter::commands()) {
        ASSERT_TRUE(std::getline(reference, line));
        EXPECT_TRUE(line.starts_with(std::string(c.name) + " ")) << line;
        EXPECT_TRUE(line.ends_with(c.does)) << line;
    }
    // A line left over here belongs to no command.
    EXPECT_FALSE(std::getline(reference, line)) << line;
}

} // namespace
