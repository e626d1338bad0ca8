// The project's commands: each explains itself with a usage line first, refuses what it does not know
// before it builds or deletes anything, and does what a fresh machine needs.
#include "desktop/driver/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

CommandResult run(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen(("cd '" TAMBRE_TEST_SOURCE_DIR "' && " + command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> chunk;
    while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        result.out.append(chunk.data(), n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

TEST(Commands, UnknownOptionsAreRefusedWithTheUsage) {
    for (const char* command : {"./check --bogus", "bench/run --bogus", "bench/run extra", "scripts/smoke"}) {
        SCOPED_TRACE(command);
        const CommandResult r = run(command);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("usage: "), std::string::npos) << r.out;
    }
}

// A program on a PATH of its own: a shell script.
void fake(const std::string& dir, const std::string& name, const std::string& body) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The usage lines first (a second form indented under the first), then a blank line.
void expectUsageFirst(const std::string& help, const std::string& name) {
    EXPECT_TRUE(help.starts_with("usage: " + name + "\n") || help.starts_with("usage: " + name + " "))
        << help;
    std::istringstream lines(help);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && line.starts_with(" ") && line.find(name) != std::string::npos) {
    }
    EXPECT_EQ(line, "") << "a blank line after the usage lines in:\n" << help;
}

TEST(Commands, HelpStartsWithTheUsageLine) {
    for (const char* command :
         {"./play", "./check", "bench/run", "bench/window-bench", "scripts/autoplay-check",
          "scripts/build-progress", "scripts/fuzz", "scripts/include-edges", "scripts/java-play",
          "scripts/java-window-check", "scripts/jni-check", "scripts/keep-rules", "scripts/setup",
          "scripts/smoke", "scripts/soak", "scripts/sound-check"}) {
        SCOPED_TRACE(command);
        const CommandResult r = run(std::string(command) + " --help");
        EXPECT_EQ(r.status, 0);
        expectUsageFirst(r.out, command);
    }
    // The programs name themselves without their folder.
    for (const char* program :
         {"desktop/tambre", "desktop/tambre-headless", "tools/promo-server/promo-server",
          "tools/assetgen/assetgen", "tools/assetzip/assetzip"}) {
        SCOPED_TRACE(program);
        const CommandResult r = run("'" TAMBRE_TEST_BINARY_DIR "/" + std::string(program) + "' --help");
        EXPECT_EQ(r.status, 0);
        std::string name = std::filesystem::path(program).filename().string();
        expectUsageFirst(r.out, name);
    }
}

// java-play's one argument is the window's size: anything else is refused before cmake runs.
TEST(Commands, JavaPlayChecksItsArgumentBeforeBuilding) {
    std::optional<TempDir> dir = TempDir::create("tambre-java-play-");
    ASSERT_TRUE(dir);
    fake(dir->path(), "cmake", "touch " + dir->path() + "/built");
    for (const char* args : {"--bogus", "960", "960x540 extra", "0x540", "960x540x2"}) {
        SCOPED_TRACE(args);
        const CommandResult r = run("PATH=" + dir->path() + ":$PATH scripts/java-play " + args);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("usage: scripts/java-play"), std::string::npos) << r.out;
        EXPECT_FALSE(std::filesystem::exists(dir->path() + "/built"));
    }
}

// ./play hands its options to the runner, which refuses an unknown one before the last autoplay's
// output is deleted. The build is a cmake that does nothing, the runner the tests' own.
TEST(Commands, PlayRefusesUnknownOptionsBeforeDeletingTheLastOutput) {
    std::optional<TempDir> dir = TempDir::create("tambre-play-");
    ASSERT_TRUE(dir);
    namespace fs = std::filesystem;
    const std::string root = dir->path();
    fs::create_directories(root + "/bin");
    fs::create_directories(root + "/scripts");
    fs::create_directories(root + "/build/release/desktop");
    fs::create_directories(root + "/build/release/autoplay");
    fs::copy_file(TAMBRE_TEST_SOURCE_DIR "/play", root + "/play");
    fs::copy_file(TAMBRE_TEST_SOURCE_DIR "/scripts/build-progress", root + "/scripts/build-progress");
    fake(root + "/scripts", "setup", "exit 0");
    fake(root + "/bin", "cmake", "exit 0");
    fs::create_symlink(TAMBRE_TEST_BINARY_DIR "/desktop/tambre-headless",
                       root + "/build/release/desktop/tambre-headless");
    std::ofstream(root + "/build/release/autoplay/trace.txt") << "the last run\n";
    const CommandResult r =
        run("env -u DISPLAY -u WAYLAND_DISPLAY PATH=" + root + "/bin:$PATH " + root + "/play --bogus");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("unknown option --bogus"), std::string::npos) << r.out;
    EXPECT_EQ(TestFiles::read(root + "/build/release/autoplay/trace.txt"), "the last run\n");
}

// setup waits for the dpkg lock that another package manager holds, and says so.
TEST(Commands, SetupWaitsForThePackageLock) {
    std::optional<TempDir> dir = TempDir::create("tambre-setup-");
    ASSERT_TRUE(dir);
    const std::string root = dir->path();
    std::filesystem::create_directories(root + "/scripts");
    std::filesystem::copy_file(TAMBRE_TEST_SOURCE_DIR "/scripts/setup", root + "/scripts/setup");
    std::ofstream(root + "/scripts/packages.txt") << "tambre-missing-package\n";
    fake(root, "dpkg-query", "exit 1");
    fake(root, "apt-get", "echo \"$*\" >>" + root + "/apt.log");
    fake(root, "sudo", "exec \"$@\"");
    const CommandResult r = run("PATH=" + root + ":$PATH " + root + "/scripts/setup");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("waits for it"), std::string::npos) << r.out;
    const std::string calls = TestFiles::read(root + "/apt.log");
    EXPECT_NE(calls.find("-o DPkg::Lock::Timeout=600 update"), std::string::npos) << calls;
    EXPECT_NE(calls.find("-o DPkg::Lock::Timeout=600 install -y -q tambre-missing-package"),
              std::string::npos)
        << calls;
}

// On a clean checkout a benchmark finds the packaged assets it reads: building it builds them.
TEST(Commands, BenchmarksBuildThePackagedAssets) {
    int benchmarks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TAMBRE_TEST_SOURCE_DIR "/bench")) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("_bench.cpp")) continue;
        ++benchmarks;
        const std::string target = "bench/" + name.substr(0, name.size() - 4);
        SCOPED_TRACE(target);
        const CommandResult r = run("ninja -C '" TAMBRE_TEST_BINARY_DIR "' -t query " + target);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("|| tools/assetgen/assets"), std::string::npos) << r.out;
    }
    EXPECT_GT(benchmarks, 0);
}

// The README names the folder where ./play's headless autoplay writes.
TEST(Commands, TheReadmeNamesPlaysOutput) {
    const std::string play = TestFiles::read(TAMBRE_TEST_SOURCE_DIR "/play");
    const size_t at = play.find("\nout=");
    ASSERT_NE(at, std::string::npos);
    const std::string out = play.substr(at + 5, play.find('\n', at + 1) - at - 5);
    EXPECT_NE(TestFiles::read(TAMBRE_TEST_SOURCE_DIR "/README.md").find("(`" + out + "`)"), std::string::npos)
        << out;
}

} // namespace
