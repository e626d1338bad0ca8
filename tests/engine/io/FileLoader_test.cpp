/*
 * Checks how the loader finds, measures, reads and writes files by laying real files into a
 * sandbox and asking the loader singleton about them. A relative name is joined to the search
 * paths in order and read through the asset source, while an absolute path goes straight to disk.
 * Reads then pass through the optional content filter. Search paths, asset source, filter and
 * writable path belong to the one shared loader, so what a test sets there holds for its later
 * calls. Failures are judged by both the returned null data and the captured log.
 */
#include "engine/base/Log.h"
#include "engine/io/FileLoader.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace {

using tb::FileLoader;

class FileLoaderTest : public ::testing::Test {
  protected:
    // Googletest builds a new fixture for each test, so every test begins with its own sandbox.
    iostate::Sandbox box;
    FileLoader& loader = FileLoader::instance();
    std::vector<std::string> logs() const { return tb::LogCapture::instance().lines(); }
};

TEST_F(FileLoaderTest, ResolvesThroughSearchPathsInOrder) {
    box.write("assets/comm/a.png", "packaged");
    box.write("extra/comm/a.png", "on disk");
    box.write("extra/only.txt", "x");
    const std::string extra = box.root() + "/extra";

    EXPECT_EQ(loader.getSearchPaths(), std::vector<std::string>{"assets/"});
    EXPECT_EQ(loader.fullPathForFilename("comm/a.png"), "assets/comm/a.png");
    // A name found nowhere comes back unchanged, so a returned path is no proof that the file
    // exists.
    EXPECT_EQ(loader.fullPathForFilename("missing.png"), "missing.png");
    EXPECT_EQ(loader.fullPathForFilename("/abs/elsewhere.png"), "/abs/elsewhere.png");
    EXPECT_EQ(loader.fullPathForFilename(""), "");

    loader.addSearchPath(extra);
    // The slash is added on entry, so a lookup can join directory and name directly: root/extra
    // becomes root/extra/.
    EXPECT_EQ(loader.getSearchPaths().back(), extra + "/");
    // The new path went to the end, so the packaged copy still wins although both directories hold
    // comm/a.png.
    EXPECT_EQ(loader.fullPathForFilename("comm/a.png"), "assets/comm/a.png");
    EXPECT_EQ(loader.fullPathForFilename("only.txt"), extra + "/only.txt");

    // The second argument puts the directory in front. The same name was resolved just before, so
    // an answer remembered from then would fail here.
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
    // Size 0 means an existing empty file and -1 means no file, so callers must not treat the two
    // alike. An asset may be named with or without its assets/ prefix.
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
    // The explicit length 4 keeps the embedded zero and the c behind it; built from the literal
    // alone, the string would end after ab.
    box.write("assets/t.txt", std::string("ab\0c", 4));
    box.write("writable/t.txt", "disk");

    tb::Data raw = loader.getData("t.txt", false);
    ASSERT_EQ(raw.size(), 4u);
    EXPECT_EQ(std::memcmp(raw.bytes(), "ab\0c", 4), 0);

    tb::Data text = loader.getData("t.txt", true);
    ASSERT_EQ(text.size(), 4u);
    // Index 4 lies one past the reported size: a text read adds a closing zero that size() does
    // not count.
    EXPECT_EQ(text.bytes()[4], 0);

    tb::Data disk = loader.getData(box.writable() + "/t.txt", true);
    ASSERT_EQ(disk.size(), 4u);
    EXPECT_STREQ(reinterpret_cast<char*>(disk.bytes()), "disk");
    EXPECT_EQ(loader.getStringFromFile(box.writable() + "/t.txt"), "disk");
}

TEST_F(FileLoaderTest, FailedReadsGiveNullDataAndTheirLogLine) {
    box.write("assets/empty.txt", "");
    box.write("writable/empty.txt", "");
    struct Case {
        std::string name;
        std::string line;
    };
    for (const Case& c : std::vector<Case>{
             {"missing.png", "asset is nullptr"},
             {"empty.txt", "Get data from file(empty.txt) failed!"},
             {box.writable() + "/empty.txt", "Get data from file(" + box.writable() + "/empty.txt) failed!"},
             {box.writable() + "/missing", "Get data from file(" + box.writable() + "/missing) failed!"},
         }) {
        // The raw and the text read must log the same single line. The log is cleared before each
        // read because the whole log is compared.
        for (bool asText : {false, true}) {
            tb::LogCapture::instance().clear();
            EXPECT_TRUE(loader.getData(c.name, asText).isNull()) << c.name;
            EXPECT_EQ(logs(), std::vector<std::string>{c.line}) << c.name;
        }
    }
    // An empty name is the one failure here that stays silent.
    tb::LogCapture::instance().clear();
    EXPECT_TRUE(loader.getData("", false).isNull());
    EXPECT_TRUE(logs().empty());

    loader.setAssetSource(nullptr);
    EXPECT_TRUE(loader.getData("anything.png", false).isNull());
    EXPECT_FALSE(logs().empty());
}

// Only regular files are opened: a FIFO would block open() for ever and a device would never end,
// whether named by full path, found through the asset source, or reached through a link.
TEST_F(FileLoaderTest, EntriesThatAreNotRegularFilesAreNeverOpened) {
    // Without this assertion a failed mkfifo would leave the name simply missing, and the checks
    // below would pass for the wrong reason.
    ASSERT_EQ(mkfifo((box.assets() + "/fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((box.writable() + "/fifo.xml").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", box.assets() + "/zero.json");
    std::filesystem::create_symlink("/dev/zero", box.writable() + "/zero.json");
    std::filesystem::create_directory(box.writable() + "/folder.json");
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
    // The filter changes the bytes in place and cannot change their number: a is 97, and 97 - 32
    // gives 65, which is A.
    loader.setContentFilter([&](const std::string& fullPath, unsigned char* bytes, size_t size) {
        seen.push_back(fullPath + ":" + std::to_string(size));
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(bytes[i] - 32);
    });
    tb::Data text = loader.getData("f.txt", true);
    ASSERT_EQ(text.size(), 3u);
    EXPECT_STREQ(reinterpret_cast<char*>(text.bytes()), "ABC");
    EXPECT_EQ(loader.getStringFromFile("f.txt"), "ABC");
    // Each of the two reads ran the filter once, with the resolved path and with size 3, which
    // leaves out the closing zero.
    EXPECT_EQ(seen, (std::vector<std::string>{"assets/f.txt:3", "assets/f.txt:3"}));

    seen.clear();
    loader.getData("missing.txt", false);
    EXPECT_TRUE(seen.empty());
}

TEST_F(FileLoaderTest, AssetDirectoryRefusesPathsOutsideItsRoot) {
    box.write("secret.txt", "outside");
    box.write("assets/sub/in.txt", "inside");
    tb::DirectoryAssetSource source(box.assets());
    // The path sub/../sub/in.txt would end inside the root and is refused all the same, while
    // sub/./in.txt below is accepted.
    for (const std::string& path :
         {std::string("../secret.txt"), std::string("sub/../../secret.txt"), std::string("sub/../sub/in.txt"),
          box.root() + "/secret.txt", std::string(""), std::string("sub")}) {
        EXPECT_FALSE(source.exists(path)) << path;
        EXPECT_FALSE(source.size(path)) << path;
        EXPECT_EQ(source.read(path, false).bytes(), nullptr) << path;
    }
    EXPECT_EQ(source.read("sub/./in.txt", false).toString(), "inside");
    EXPECT_EQ(loader.getStringFromFile("../secret.txt"), "");
}

TEST_F(FileLoaderTest, WriteFileAtomicallyReplacesAndCleansUp) {
    const std::string path = box.writable() + "/out.txt";
    // The first pass creates the file and the second replaces it, so both values of sync are
    // covered.
    for (bool sync : {false, true}) {
        EXPECT_TRUE(FileLoader::writeFileAtomically(path, sync ? "second" : "first", sync));
        EXPECT_EQ(box.read("writable/out.txt"), sync ? "second" : "first");
    }
    EXPECT_FALSE(FileLoader::writeFileAtomically(box.root() + "/no/such/dir/out.txt", "x", false));
    EXPECT_FALSE(FileLoader::writeFileAtomically(box.writable(), "x", false)); // a directory in the way
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(box.writable()))
        ++entries;
    // Only out.txt may remain; a temporary file left by a successful or a failed write would raise
    // the count.
    EXPECT_EQ(entries, 1u);
}

TEST_F(FileLoaderTest, WritablePathKeepsATrailingSlash) {
    loader.setWritablePath("/tmp/x");
    EXPECT_EQ(loader.getWritablePath(), "/tmp/x/");
    loader.setWritablePath("/tmp/y/");
    EXPECT_EQ(loader.getWritablePath(), "/tmp/y/");
}

} // namespace
