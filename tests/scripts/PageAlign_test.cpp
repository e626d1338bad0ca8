// scripts/page-align-check: the shipped library passes it, and a library linked for 4 KB pages fails,
// naming the segment's alignment.
#include "desktop/driver/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace {

// Runs the script on one library and collects both output streams in a file, which is read before
// the temporary directory goes out of scope. A run that does not exit normally gives status -1.
CommandResult pageAlignCheck(const std::string& library) {
    std::optional<TempDir> dir = TempDir::create("tambre-page-align-");
    const std::string out = dir->path() + "/out";
    const std::string command =
        "'" TAMBRE_TEST_SOURCE_DIR "/scripts/page-align-check' '" + library + "' > '" + out + "' 2>&1";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TestFiles::read(out), ""};
}

TEST(PageAlign, TheShippedLibraryIsAlignedFor16KbPages) {
    CommandResult r = pageAlignCheck(TAMBRE_SHIPPED_LIBRARY);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("LOAD segments aligned to 16 KB or more"), std::string::npos) << r.out;
}

TEST(PageAlign, ALibraryFor4KbPagesFails) {
    CommandResult r = pageAlignCheck(TAMBRE_4K_LIBRARY);
    EXPECT_EQ(r.status, 1) << r.out;
    // 0x1000 is 4096 bytes and 0x4000 is 16384, so a 4 KB segment falls short of the 16 KB limit.
    EXPECT_NE(r.out.find("aligned to 0x1000, less than 0x4000"), std::string::npos) << r.out;
}

TEST(PageAlign, AFileThatIsNotElfFails) {
    // The script is passed to itself as the library: a file that exists and can be read, so the
    // failure comes from its format and not from a missing path.
    CommandResult r = pageAlignCheck(TAMBRE_TEST_SOURCE_DIR "/scripts/page-align-check");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("cannot read the program headers"), std::string::npos) << r.out;
}

} // namespace
