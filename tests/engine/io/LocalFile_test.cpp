// Sizes past 4 GB (a sparse file) are seen as they are, never cut to a size_t of 32 bits: too large
// to read within any cap, and with no size where a size_t cannot hold it.
#include "desktop/driver/TempDir.h"
#include "engine/io/LocalFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

TEST(LocalFileTest, AFilePast4GbIsTooLargeAndNeverCutShort) {
    std::optional<TempDir> dir = TempDir::create("tambre-local-file-");
    ASSERT_TRUE(dir);
    const std::string path = dir->path() + "/huge.bin";
    std::ofstream(path) << "tail!";
    const uintmax_t huge = (uintmax_t(1) << 32) + 5;
    std::error_code ec;
    std::filesystem::resize_file(path, huge, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 4 GB here: " << ec.message();

    errno = 0;
    tb::Data data = tb::LocalFile::read(path, false, 1024);
    EXPECT_EQ(data.bytes(), nullptr);
    EXPECT_EQ(errno, EFBIG);
    if (sizeof(size_t) == 8)
        EXPECT_EQ(tb::LocalFile::size(path), std::optional<size_t>(size_t(huge)));
    else
        EXPECT_EQ(tb::LocalFile::size(path), std::nullopt);
}

} // namespace
