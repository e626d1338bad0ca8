// The project's commands refuse what they do not know before doing anything: the usage, exit 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Result {
    // Stays -1 if the pipe cannot be opened, and is -1 for a command ended by a signal, so neither
    // passes for exit 2.
    int status = -1;
    std::string out;
};

Result run(const std::string& command) {
    Result result;
    // The cd lets relative names such as ./check resolve, and 2>&1 catches the usage on either
    // stream.
    FILE* pipe = popen(("cd '" TAMBRE_TEST_SOURCE_DIR "' && " + command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> chunk;
    // Reading to the end before pclose keeps a talkative command from blocking on a full pipe.
    while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        result.out.append(chunk.data(), n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

TEST(Commands, UnknownOptionsAreRefusedWithTheUsage) {
    for (const char* command : {"./check --bogus", "bench/run --bogus", "bench/run extra", "scripts/smoke"}) {
        SCOPED_TRACE(command);
        const Result r = run(command);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("usage: "), std::string::npos) << r.out;
    }
}

} // namespace
