/*
 * Checks how the shared file loader turns names into paths, reads whole files as raw bytes or as
 * text, and refuses what it should not read. Each fixture test lays out files in a sandbox, calls
 * the loader by relative name or full path, and compares the result and often the captured log.
 * Relative names go through the search paths to the assets folder, full paths to the disk. The
 * asset source, the atomic writer and the low-level file reader are also called directly.
 */
#include "desktop/driver/TempDir.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/io/FileLoader.h"
#include "engine/io/LocalFile.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

using tb::FileLoader;

class FileLoaderTest : public ::testing::Test {
  protected:
    // No test here undoes the search paths, filter or asset source it sets on the shared loader,
    // yet the first one expects a lone assets/ entry at its start.
    iostate::Sandbox box;
    FileLoader& loader = FileLoader::instance();
    // The lines gathered since the last clear(), so a test that compares the whole list has to
    // clear it just before the call it looks at.
    std::vector<std::string> logs() const { return tb::LogCapture::instance().lines(); }
};

TEST_F(FileLoaderTest, ResolvesThroughSearchPathsInOrder) {
    box.write("assets/comm/a.png", "packaged");
    box.write("extra/comm/a.png", "on disk");
    box.write("extra/only.txt", "x");
    const std::string extra = box.root() + "/extra";

    // A name that no search path holds comes back unchanged, so a caller cannot tell from the
    // result alone that the file was found. Full paths and the empty name are not prefixed either.
    EXPECT_EQ(loader.getSearchPaths(), std::vector<std::string>{"assets/"});
    EXPECT_EQ(loader.fullPathForFilename("comm/a.png"), "assets/comm/a.png");
    EXPECT_EQ(loader.fullPathForFilename("missing.png"), "missing.png");
    EXPECT_EQ(loader.fullPathForFilename("/abs/elsewhere.png"), "/abs/elsewhere.png");
    EXPECT_EQ(loader.fullPathForFilename(""), "");

    // Added without the flag, the path goes to the end: comm/a.png exists in both places and still
    // resolves to assets/, while only.txt is found in the new one. The missing trailing slash is
    // added by the loader.
    loader.addSearchPath(extra);
    EXPECT_EQ(loader.getSearchPaths().back(), extra + "/");
    EXPECT_EQ(loader.fullPathForFilename("comm/a.png"), "assets/comm/a.png");
    EXPECT_EQ(loader.fullPathForFilename("only.txt"), extra + "/only.txt");

    // With true the path goes to the front, even though it is already in the list, and the copy on
    // disk now wins. The read below must follow the same order as the lookup.
    loader.addSearchPath(extra, true);
    EXPECT_EQ(loader.fullPathForFilename("comm/a.png"), extra + "/comm/a.png");
    EXPECT_EQ(loader.getStringFromFile("comm/a.png"), "on disk");
}

TEST_F(FileLoaderTest, ExistenceAndSizeForAssetsAndFiles) {
    box.write("assets/five.bin", "12345");
    box.write("assets/empty.bin", "");
    box.write("writable/w.txt", "abc");
    const std::string onDisk = box.writable() + "/w.txt";

    struct Case {
        std::string name;
        bool exists;
        long size;
    };
    // The first two rows name the same file, with and without the search path in front. An empty
    // file has size 0 and exists, which must stay distinct from the -1 of a name that is no file.
    for (const Case& c : std::vector<Case>{{"five.bin", true, 5},
                                           {"assets/five.bin", true, 5},
                                           {"empty.bin", true, 0},
                                           {"nothing.bin", false, -1},
                                           {onDisk, true, 3},
                                           {box.writable(), false, -1}, // a directory is not a file
                                           {"", false, -1}}) {
        EXPECT_EQ(loader.isFileExist(c.name), c.exists) << c.name;
        EXPECT_EQ(loader.getFileSize(c.name), c.size) << c.name;
    }
}

TEST_F(FileLoaderTest, WholeFileReadRawAndText) {
    // The length is given because a string built from the bare literal would stop at the zero byte
    // and hold 2 bytes instead of 4.
    box.write("assets/t.txt", std::string("ab\0c", 4));
    box.write("writable/t.txt", "disk");

    tb::Data raw = loader.getData("t.txt", false);
    ASSERT_EQ(raw.size(), 4u);
    EXPECT_EQ(std::memcmp(raw.bytes(), "ab\0c", 4), 0);

    // Reading as text puts a zero byte after the contents without counting it: size stays 4 and
    // bytes()[4] may be read. The EXPECT_STREQ on the disk file below needs that terminator.
    tb::Data text = loader.getData("t.txt", true);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text.bytes()[4], 0);

    tb::Data disk = loader.getData(box.writable() + "/t.txt", true);
    ASSERT_EQ(disk.size(), 4u);
    EXPECT_STREQ(reinterpret_cast<char*>(disk.bytes()), "disk");
    EXPECT_EQ(loader.getStringFromFile(box.writable() + "/t.txt"), "disk");
}

TEST_F(FileLoaderTest, FailedReadsGiveNullDataAndTheirLogLine) {
    // An empty file exists with size 0, yet reading it counts as a failure and gives null data,
    // for assets and full paths alike.
    box.write("assets/empty.txt", "");
    box.write("writable/empty.txt", "");
    struct Case {
        std::string name;
        std::string line;
    };
    // A missing asset is reported by a different line from a missing file on disk, while an empty
    // one gets the same wording either way.
    for (const Case& c : std::vector<Case>{
             {"missing.png", "asset is nullptr"},
             {"empty.txt", "Get data from file(empty.txt) failed!"},
             {box.writable() + "/empty.txt", "Get data from file(" + box.writable() + "/empty.txt) failed!"},
             {box.writable() + "/missing", "Get data from file(" + box.writable() + "/missing) failed!"},
         }) {
        for (bool asText : {false, true}) {
            // Cleared before each read, so the comparison proves that one failure logs exactly one
            // line and not one per layer.
            tb::LogCapture::instance().clear();
            EXPECT_TRUE(loader.getData(c.name, asText).isNull()) << c.name;
            EXPECT_EQ(logs(), std::vector<std::string>{c.line}) << c.name;
        }
    }
    // The empty name is the quiet case: null data and no line at all.
    tb::LogCapture::instance().clear();
    EXPECT_TRUE(loader.getData("", false).isNull());
    EXPECT_TRUE(logs().empty());

    // With no asset source a relative name still fails as null data, with something in the log,
    // rather than crashing.
    loader.setAssetSource(nullptr);
    EXPECT_TRUE(loader.getData("anything.png", false).isNull());
    EXPECT_FALSE(logs().empty());
}

// Each kind of file has its cap, and a file over it is refused by its size before anything is read,
// from the assets folder and by full path alike; a refused font is not read again. The files are
// sparse: reading one whole would take a gibibyte.
TEST_F(FileLoaderTest, FilesOverTheirKindsCapAreRefusedUnread) {
    constexpr uintmax_t GIB = uintmax_t(1) << 30;
    // Creates the file empty and then stretches it, so its reported size is large while no data is
    // written.
    auto sparse = [&](const std::string& relative, uintmax_t size) {
        box.write(relative, "");
        std::filesystem::resize_file(box.root() + "/" + relative, size);
    };
    sparse("assets/fonts/huge.fnt", GIB);
    // One byte past the cap pins the boundary, which the gibibyte files would miss if the cap were
    // off by a little.
    sparse("assets/fonts/over.fnt", tb::BitmapFont::MAX_FILE_BYTES + 1);
    sparse("assets/plist/huge.plist", GIB);
    sparse("assets/music/huge.mp3", GIB);
    sparse("writable/huge.fnt", GIB);
    sparse("assets/any.bin", GIB);
    // The expected line carries the name as the caller gave it, without assets/ in front, then the
    // real size and the cap of that kind of file.
    const auto refused = [](const std::string& name, uintmax_t size, size_t cap) {
        return "FileLoader: " + name + " has " + std::to_string(size) + " bytes, more than " +
               std::to_string(cap) + "; refused";
    };
    // Each row goes through the public call for its kind of file, since the cap is chosen there:
    // the last row passes none and falls under the loader's general MAX_FILE_BYTES.
    struct Case {
        std::string name;
        std::function<bool()> read; // whether it was read
        std::string line;
    } cases[] = {
        {"fonts/huge.fnt", [] { return tb::BitmapFont::get("fonts/huge.fnt") != nullptr; },
         refused("fonts/huge.fnt", GIB, tb::BitmapFont::MAX_FILE_BYTES)},
        {"fonts/over.fnt", [] { return tb::BitmapFont::get("fonts/over.fnt") != nullptr; },
         refused("fonts/over.fnt", tb::BitmapFont::MAX_FILE_BYTES + 1, tb::BitmapFont::MAX_FILE_BYTES)},
        {box.writable() + "/huge.fnt",
         [&] { return tb::BitmapFont::get(box.writable() + "/huge.fnt") != nullptr; },
         refused(box.writable() + "/huge.fnt", GIB, tb::BitmapFont::MAX_FILE_BYTES)},
        {"plist/huge.plist",
         [] {
             return tb::SpriteFrameCache::instance().addSpriteFramesWithFile("plist/huge.plist", "any.png");
         },
         refused("plist/huge.plist", GIB, tb::SpriteFrameCache::MAX_SHEET_BYTES)},
        {"music/huge.mp3",
         [&] { return !loader.getData("music/huge.mp3", false, tb::AudioBackend::MAX_SOUND_BYTES).isNull(); },
         refused("music/huge.mp3", GIB, tb::AudioBackend::MAX_SOUND_BYTES)},
        {"any.bin", [&] { return !loader.getDataFromFile("any.bin").isNull(); },
         refused("any.bin", GIB, FileLoader::MAX_FILE_BYTES)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tb::LogCapture::instance().clear();
        // Three attempts tell a remembered refusal from a repeated one: a font logs its line once,
        // because BitmapFont does not go back to the file, while the others log it 3 times.
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_FALSE(c.read());
        const std::vector<std::string> lines = logs();
        const bool font = c.name.ends_with(".fnt");
        // Counts only the exact refusal line, so further lines from the layers above do not
        // matter.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), font ? 1 : 3);
    }
    // The refused fonts are remembered beyond a single call, so they are dropped here rather than
    // carried into later tests.
    tb::BitmapFont::removeAll();
}

// Only regular files are opened: a FIFO would block open() for ever and a device would never end,
// whether named by full path, found through the asset source, or reached through a link.
TEST_F(FileLoaderTest, EntriesThatAreNotRegularFilesAreNeverOpened) {
    // Should one of these be opened after all, the test would hang or fill memory instead of
    // failing with a message.
    ASSERT_EQ(mkfifo((box.assets() + "/fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((box.writable() + "/fifo.xml").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", box.assets() + "/zero.json");
    std::filesystem::create_symlink("/dev/zero", box.writable() + "/zero.json");
    std::filesystem::create_directory(box.writable() + "/folder.json");
    // The two bare names go through the asset source and the rest by full path, so both routes
    // need the check. The folder is refused like the others.
    for (const std::string& name :
         {std::string("fifo.png"), std::string("zero.json"), box.writable() + "/fifo.xml",
          box.writable() + "/zero.json", box.writable() + "/folder.json"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(loader.isFileExist(name));
        EXPECT_EQ(loader.getFileSize(name), -1);
        EXPECT_TRUE(loader.getData(name, true).isNull());
        EXPECT_TRUE(loader.getStringFromFile(name).empty());
    }
}

TEST_F(FileLoaderTest, ContentFilterSeesFullPathAndDataOnly) {
    box.write("assets/f.txt", "abc");
    std::vector<std::string> seen;
    // The filter changes the bytes in place: 'a' is 97 and becomes 65, 'A'. It is told size 3 for
    // text too, so the closing zero stays out of its reach; changed as well, it would no longer
    // end the string.
    loader.setContentFilter([&](const std::string& fullPath, unsigned char* bytes, size_t size) {
        seen.push_back(fullPath + ":" + std::to_string(size));
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(bytes[i] - 32);
    });
    tb::Data text = loader.getData("f.txt", true);
    ASSERT_EQ(text.size(), 3u);
    EXPECT_STREQ(reinterpret_cast<char*>(text.bytes()), "ABC");
    EXPECT_EQ(loader.getStringFromFile("f.txt"), "ABC");
    // One call per read, with the resolved path and not the name asked for.
    EXPECT_EQ(seen, (std::vector<std::string>{"assets/f.txt:3", "assets/f.txt:3"}));

    // A read that fails has no data to filter, so the filter must not run.
    seen.clear();
    loader.getData("missing.txt", false);
    EXPECT_TRUE(seen.empty());
}

TEST_F(FileLoaderTest, AssetDirectoryRefusesPathsOutsideItsRoot) {
    box.write("secret.txt", "outside");
    box.write("assets/sub/in.txt", "inside");
    tb::DirectoryAssetSource source(box.assets());
    // Any ".." is refused, even in sub/../sub/in.txt, which would end up inside the root again. A
    // full path, the empty name and a folder are refused too, while a single "." further down is
    // accepted.
    for (const std::string& path :
         {std::string("../secret.txt"), std::string("sub/../../secret.txt"), std::string("sub/../sub/in.txt"),
          box.root() + "/secret.txt", std::string(""), std::string("sub")}) {
        EXPECT_FALSE(source.exists(path)) << path;
        EXPECT_FALSE(source.size(path)) << path;
        EXPECT_EQ(source.read(path, false).bytes(), nullptr) << path;
    }
    EXPECT_EQ(source.read("sub/./in.txt", false).toString(), "inside");
    // The same refusal must hold when the name comes in through the loader.
    EXPECT_EQ(loader.getStringFromFile("../secret.txt"), "");
}

TEST_F(FileLoaderTest, WriteFileAtomicallyReplacesAndCleansUp) {
    const std::string path = box.writable() + "/out.txt";
    // The first round creates the file without sync, the second replaces it with sync, so both
    // modes and both starting states are covered.
    for (bool sync : {false, true}) {
        EXPECT_TRUE(FileLoader::writeFileAtomically(path, sync ? "second" : "first", sync));
        EXPECT_EQ(box.read("writable/out.txt"), sync ? "second" : "first");
    }
    EXPECT_FALSE(FileLoader::writeFileAtomically(box.root() + "/no/such/dir/out.txt", "x", false));
    EXPECT_FALSE(FileLoader::writeFileAtomically(box.writable(), "x", false)); // a directory in the way
    // Of everything written to this folder only out.txt may be left; a second entry would be a
    // temporary file not cleaned up.
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(box.writable()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(FileLoaderTest, WritablePathKeepsATrailingSlash) {
    // The slash is added when missing and not doubled when present, so callers can append a file
    // name directly.
    loader.setWritablePath("/tmp/x");
    EXPECT_EQ(loader.getWritablePath(), "/tmp/x/");
    loader.setWritablePath("/tmp/y/");
    EXPECT_EQ(loader.getWritablePath(), "/tmp/y/");
}

// Sizes past 4 GB (a sparse file) are seen as they are, never cut to a size_t of 32 bits.
TEST(LocalFileTest, AFilePast4GbIsTooLargeAndNeverCutShort) {
    std::optional<TempDir> dir = TempDir::create("tambre-local-file-");
    ASSERT_TRUE(dir);
    const std::string path = dir->path() + "/huge.bin";
    std::ofstream(path) << "tail!";
    // This is 4294967301. Cut to 32 bits it would be 5, the length of "tail!", which would pass
    // the cap of 1024 and look like a sound short file.
    const uintmax_t huge = (uintmax_t(1) << 32) + 5;
    std::error_code ec;
    std::filesystem::resize_file(path, huge, ec);
    // A file system without room or support for such a size says nothing about the reader, so the
    // test is skipped and not failed.
    if (ec) GTEST_SKIP() << "no sparse file of 4 GB here: " << ec.message();

    // Cleared first, so that EFBIG below can only come from this read.
    errno = 0;
    tb::Data data = tb::LocalFile::read(path, false, 1024);
    EXPECT_EQ(data.bytes(), nullptr);
    EXPECT_EQ(errno, EFBIG);
    // A 64-bit size_t holds the size exactly; a 32-bit one cannot, and then no size is given
    // rather than a wrong one.
    if (sizeof(size_t) == 8)
        EXPECT_EQ(tb::LocalFile::size(path), std::optional<size_t>(size_t(huge)));
    else
        EXPECT_EQ(tb::LocalFile::size(path), std::nullopt);
}

} // namespace
