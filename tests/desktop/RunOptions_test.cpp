/*
 * Checks how a list of arguments becomes a RunOptions, or a refusal with its exact message, for
 * two programs: the headless runner and the player. Most tests go through the local parse, because
 * the program passed with the arguments decides which options exist and what the defaults are. One
 * test compares the runner's help with docs/runner.md in the source tree instead, so an option
 * added to the help but not to the docs fails here.
 */
#include "desktop/driver/RunOptions.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Program = RunOptions::Program;

// The arguments begin with the first option, with no program name before it. An empty result means
// they were refused, and the reason is in error.
std::optional<RunOptions> parse(std::vector<std::string> args, Program program, std::string* error) {
    return RunOptions::parse(args, program, error);
}

TEST(RunOptionsTest, ReadsEveryOptionOfTheRunner) {
    std::string error;
    auto o = parse({"--size", "1080x540", "--assets", "a", "--writable", "w", "--host-config", "h.json",
                    "--server", "http://x:1", "--seed", "7", "--clock", "2017-01-09T08:30:00", "--script",
                    "s.txt", "--audio-out", "mix.wav"},
                   Program::Headless, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 540);
    EXPECT_EQ(o->assets, "a");
    EXPECT_EQ(o->writable, "w");
    EXPECT_EQ(o->hostConfig, "h.json");
    EXPECT_EQ(o->server, "http://x:1");
    // An empty optional never equals a plain value, so this also proves that the seed was set.
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->clock, "2017-01-09T08:30:00");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->audioOut, "mix.wav");

    auto defaults = parse({}, Program::Headless, &error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->width, 960);
    EXPECT_EQ(defaults->height, 540);
    EXPECT_EQ(defaults->script, "-");
    // Without --seed the optional stays empty, which keeps "no seed" apart from a seed of 0.
    EXPECT_FALSE(defaults->seed);
}

// docs/runner.md's usage block and its list of options name every option the runner's help has.
TEST(RunOptionsTest, TheRunnersDocsNameEveryOption) {
    const std::string docs = TestFiles::read(TAMBRE_TEST_SOURCE_DIR "/docs/runner.md");
    ASSERT_FALSE(docs.empty());
    const std::string usage = TestFiles::codeBlockAfter(docs, "# The headless runner");
    // The newline put in front lets the block's first line match the search for a newline and the
    // option, like the lines after it.
    const std::string options = "\n" + TestFiles::codeBlockAfter(docs, "## Options");
    std::istringstream help(RunOptions::help(Program::Headless));
    int named = 0;
    for (std::string line; std::getline(help, line);) {
        if (!line.starts_with("  --")) continue;
        // The name runs from column 2 to the next space or comma: "  --size WxH" stops at 8,
        // giving 6 characters, "--size". If neither follows, the length is huge and substr stops
        // at the line's end.
        const std::string option = line.substr(2, line.find_first_of(" ,", 2) - 2);
        ++named;
        EXPECT_NE(options.find("\n" + option), std::string::npos) << option << " in the list of options";
        if (option == "--help") continue;
        EXPECT_NE(usage.find("[" + option), std::string::npos) << option << " in the usage";
    }
    // If the help changed its indentation, the loop would skip its lines and check nothing; this
    // count catches that.
    EXPECT_GT(named, 10);
}

TEST(RunOptionsTest, ReadsThePlayerOptions) {
    std::string error;
    // --screenshot-after takes two values, the seconds and then the file.
    auto o = parse({"--fullscreen", "--screenshot-after", "2", "out/w.png", "--quit-after", "3.5", "--script",
                    "session.script"},
                   Program::Player, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->screenshotAfter, 2.0);
    EXPECT_EQ(o->screenshotFile, "out/w.png");
    EXPECT_EQ(o->quitAfter, 3.5);
    EXPECT_EQ(o->script, "session.script");
    auto defaults = parse({}, Program::Player, &error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->script, "") << "the player plays no script unless given one";
}

// A run that names no server must not reach whatever listens on the build's port; the player keeps
// the build's address.
TEST(RunOptionsTest, OnlyThePlayerFallsBackOnTheBuildsServer) {
    std::string error;
    // A RunOptions made without parsing already names no server; parsing for the player leaves the
    // field empty instead.
    EXPECT_EQ(RunOptions{}.server, RunOptions::NO_SERVER);
    EXPECT_EQ(parse({}, Program::Headless, &error)->server, RunOptions::NO_SERVER);
    EXPECT_EQ(parse({}, Program::Player, &error)->server, "");
    EXPECT_EQ(parse({"--server", "http://x:1"}, Program::Player, &error)->server, "http://x:1");
}

TEST(RunOptionsTest, RefusesWrongArguments) {
    struct Case {
        std::vector<std::string> args;
        Program program;
        const char* error;
    };
    // An option of the other program counts as unknown. The whole value has to fit, so "960x540x2"
    // is refused, and so is a width of 0. An empty value gets a different message from a missing
    // one.
    const Case cases[] = {
        {{"--size", "960"}, Program::Headless, "--size needs WxH, got 960"},
        {{"--size", "0x540"}, Program::Headless, "--size needs WxH, got 0x540"},
        {{"--size", "960x540x2"}, Program::Headless, "--size needs WxH, got 960x540x2"},
        {{"--seed", "-1"}, Program::Headless, "--seed needs an integer, got -1"},
        {{"--assets"}, Program::Headless, "--assets needs a value"},
        {{"--fullscreen"}, Program::Headless, "unknown option --fullscreen"},
        {{"--audio-out", "a.wav"}, Program::Player, "unknown option --audio-out"},
        {{"--audio-out", ""}, Program::Headless, "--audio-out needs a file name"},
        {{"--script", ""}, Program::Player, "--script needs a file name"},
        {{"--screenshot-after", "2"}, Program::Player, "--screenshot-after needs SECONDS FILE"},
        {{"--quit-after", "soon"}, Program::Player, "--quit-after needs seconds, got soon"},
        {{"extra"}, Program::Headless, "unknown option extra"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that no message is left over from the case before.
        std::string error;
        EXPECT_FALSE(parse(c.args, c.program, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
