// The opener of store pages is looked up before SDL is asked, which reports success without one.
#include "desktop/player/UrlOpener.h"

#include "desktop/driver/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(UrlOpener, TheOpenerIsFoundOnlyAsAnExecutableInAPathDirectory) {
    std::optional<TempDir> dir = TempDir::create("url-opener");
    ASSERT_TRUE(dir);
    // Both directories get a file of the same name, but only the one in bin is made executable.
    const std::string bin = dir->path() + "/bin", plain = dir->path() + "/plain";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(plain);
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\n";
    std::ofstream(plain + "/xdg-open") << "not a program\n";
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    // The plain directory comes first, so the search must pass over a file it cannot run and go on
    // to the next entry.
    EXPECT_EQ(findOnPath("xdg-open", plain + ":" + bin), bin + "/xdg-open");
    EXPECT_EQ(findOnPath("xdg-open", plain), std::nullopt);
    // A path of nothing but empty entries finds nothing.
    EXPECT_EQ(findOnPath("xdg-open", "::"), std::nullopt);
}

TEST(UrlOpener, WithoutAnOpenerThePageIsNotReportedOpened) {
    const char* saved = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string before = saved ? saved : "";
    setenv("PATH", "/nonexistent", 1);
    const std::string problem = openUrl("https://example.org/store?id=app.one");
    // PATH is put back before the check, so the other tests see their own value whatever the
    // result.
    setenv("PATH", before.c_str(), 1);
    EXPECT_NE(problem.find("xdg-open is not installed"), std::string::npos) << problem;
}

} // namespace
