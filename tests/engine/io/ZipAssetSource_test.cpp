// The zip asset source: the build's archive gives the folder's bytes for every packaged asset, and a
// damaged archive or entry is refused with a reason, never a crash.
#include "assets/Scramble.h"
#include "desktop/driver/TempDir.h"
#include "engine/base/Log.h"
#include "engine/io/AssetSource.h"
#include "engine/io/StoredEntry.h"
#include "engine/io/ZipAssetSource.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Binary mode keeps every byte, line ends included. A file that cannot be opened gives an empty
// string instead of a failure, so callers need a check of their own that something was read.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares only the start of each line, so an expected reason may leave out whatever detail
// follows it.
bool loggedWith(const std::string& prefix) {
    const auto& lines = tb::LogCapture::instance().lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.starts_with(prefix); });
}

// Each test works in its own temporary directory with a log capture emptied beforehand. The
// capture is one instance shared by the process, so what a test changes on it must be put back in
// TearDown.
class ZipAssetSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = TempDir::create("tambre-zip-");
        // file() dereferences dir_, so a test must not go on without it: a fatal failure in SetUp
        // makes GoogleTest skip the test body.
        ASSERT_TRUE(dir_);
        tb::LogCapture::instance().clear();
        tb::LogCapture::instance().setEchoToStderr(false);
    }
    void TearDown() override { tb::LogCapture::instance().setEchoToStderr(true); }
    std::string file(const std::string& name) const { return dir_->path() + "/" + name; }

    // An archive of the entries (a name ending in "/" is a directory entry), every entry but
    // `compressed` stored as it is so a test can find and damage its bytes.
    std::string makeZip(const std::string& name, const std::map<std::string, std::string>& entries,
                        const std::string& compressed = {}) {
        const std::string path = file(name);
        int code = 0;
        // Truncating drops an archive already at this path, so no old entries mix with the new
        // ones.
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_NE(archive, nullptr);
        for (const auto& [entry, bytes] : entries) {
            if (entry.ends_with("/")) {
                // libzip adds the closing slash of a directory name itself, so "pictures/" is
                // handed over as "pictures" and stored as "pictures/" again.
                zip_dir_add(archive, entry.substr(0, entry.size() - 1).c_str(), 0);
                continue;
            }
            // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
            // zip_close. The bytes therefore have to outlive the loop, which they do because the
            // loop refers to the caller's map and copies nothing.
            zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            zip_int64_t index = zip_file_add(archive, entry.c_str(), data, 0);
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                     entry == compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        }
        // Nothing is written to the file before this call, so the path is useful to a reader only
        // after it succeeded.
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }

    // Empty until SetUp has run; file() and makeZip() depend on it.
    std::optional<TempDir> dir_;
};

TEST_F(ZipAssetSourceTest, TheBuildsArchiveHoldsTheFoldersBytesForEveryAsset) {
    const char* folder = std::getenv("TAMBRE_ASSETS");
    const char* archive = std::getenv("TAMBRE_ASSETS_ZIP");
    ASSERT_TRUE(folder && archive) << "TAMBRE_ASSETS and TAMBRE_ASSETS_ZIP name the build's assets";
    std::string problem;
    auto zip = tb::ZipAssetSource::open(archive, &problem);
    ASSERT_NE(zip, nullptr) << problem;
    tb::DirectoryAssetSource dir(folder);

    // The manifest drives the comparison: what it does not list is not compared. An unreadable
    // manifest reads as empty text, which the count after the loop turns into a failure.
    std::istringstream manifest(readFile(std::string(folder) + "/manifest.txt"));
    int assets = 0, scrambled = 0;
    for (std::string line; std::getline(manifest, line); ++assets) {
        // The path is the text before the first tab. On a line without a tab, find gives npos and
        // the whole line is the path.
        const std::string path = line.substr(0, line.find('\t'));
        SCOPED_TRACE(path);
        ASSERT_TRUE(zip->exists(path));
        EXPECT_EQ(zip->size(path), dir.size(path));
        tb::Data fromZip = zip->read(path, true), fromDir = dir.read(path, true);
        ASSERT_NE(fromZip.bytes(), nullptr);
        // The sizes must agree before the bytes are compared, because the comparison below reads
        // size + 1 bytes from both buffers.
        ASSERT_EQ(fromZip.size(), fromDir.size());
        // The extra byte is the zero that a read with true as its second argument puts after the
        // data without counting it in size().
        EXPECT_TRUE(std::equal(fromZip.bytes(), fromZip.bytes() + fromZip.size() + 1, fromDir.bytes()))
            << "the bytes and the text read's closing zero";
        if (isScrambledName(path)) ++scrambled;
    }
    // Without these two counts, a short manifest or one with no scrambled name would let the loop
    // pass having proved little.
    EXPECT_GT(assets, 100);
    EXPECT_GT(scrambled, 0) << "the scrambled assets are among them";
    // The log was emptied in SetUp, so this shows that opening and reading sound assets from both
    // sources writes no line.
    EXPECT_TRUE(tb::LogCapture::instance().lines().empty());
}

TEST_F(ZipAssetSourceTest, ArchivesThatCannotBeReadAreRefusedWithTheReason) {
    const std::string whole = readFile(makeZip("whole.zip", {{"a.txt", "hello"}}));
    // A zip is found through the end record in its last bytes, so the first half has lost the way
    // to its entries.
    TestFiles::write(file("truncated.zip"), whole.substr(0, whole.size() / 2));
    TestFiles::write(file("garbage.zip"), std::string(4096, '\x5a'));
    TestFiles::write(file("empty.zip"), "");
    // missing.zip is never written, so a path with no file goes through the same check as the
    // damaged ones. The reason string is new in each round and cannot be left over from the round
    // before.
    for (const char* name : {"truncated.zip", "garbage.zip", "empty.zip", "missing.zip"}) {
        SCOPED_TRACE(name);
        std::string problem;
        EXPECT_EQ(tb::ZipAssetSource::open(file(name), &problem), nullptr);
        EXPECT_FALSE(problem.empty());
    }
}

TEST_F(ZipAssetSourceTest, EntriesThatCannotBeReadGiveNoBytesAndOneLogLine) {
    // The run of 300 equal letters occurs once in the archive, which lets the test find the
    // entry's data by searching for it.
    const std::string payload(300, 'p');
    std::string path = makeZip("a.zip", {{"ok.txt", "hello"},
                                         {"empty.txt", ""},
                                         {"pictures/", ""},
                                         {"big.bin", std::string(2000, 'b')},
                                         {"damaged.bin", payload}});
    // Flip one stored byte of damaged.bin: its checksum no longer matches.
    std::string bytes = readFile(path);
    // Position 10 lies well inside the 300 bytes, so headers and sizes stay intact and the archive
    // still opens; only reading this entry can notice the change.
    bytes[bytes.find(payload) + 10] = 'q';
    TestFiles::write(path, bytes);

    std::string problem;
    // The limit of 1000 bytes applies to a single entry when it is read: big.bin with 2000 bytes
    // does not stop the archive from opening.
    auto zip = tb::ZipAssetSource::open(path, &problem, 1000);
    ASSERT_NE(zip, nullptr) << problem;
    EXPECT_EQ(zip->read("ok.txt", false).toString(), "hello");
    // Null bytes mean a failed read, so an empty asset must give a pointer that is not null, or
    // callers could not tell the two apart.
    tb::Data empty = zip->read("empty.txt", true);
    EXPECT_TRUE(empty.bytes() && empty.size() == 0) << "an empty asset has bytes and size 0";

    // exists tells whether the name is a file entry, not whether it can be read: big.bin and
    // damaged.bin exist and still give no bytes. Directory entries count as no file with or
    // without the slash, and names are not normalised, so "../ok.txt" does not reach ok.txt.
    const struct {
        std::string entry;
        bool exists;
        std::string reason;
    } cases[] = {
        {"missing.txt", false, "no such file in the archive"},
        {"pictures", false, "no such file in the archive"},
        {"pictures/", false, "no such file in the archive"},
        {"../ok.txt", false, "no such file in the archive"},
        {"/ok.txt", false, "no such file in the archive"},
        {"big.bin", true, "larger than 1000 bytes"},
        {"damaged.bin", true, "CRC error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Emptied for each case, so the single line counted below covers exists and read together:
        // exists adds none, even for a missing name.
        tb::LogCapture::instance().clear();
        EXPECT_EQ(zip->exists(c.entry), c.exists);
        EXPECT_EQ(zip->read(c.entry, false).bytes(), nullptr);
        ASSERT_EQ(tb::LogCapture::instance().lines().size(), 1u);
        EXPECT_TRUE(loggedWith("zip assets: cannot read " + c.entry + " from " + path + ": " + c.reason))
            << tb::LogCapture::instance().lines()[0];
    }
}

TEST_F(ZipAssetSourceTest, APackagesAssetsAreReadUnderTheirFolderOrFromAZipStoredThere) {
    // The same inner archive goes in twice, stored as inner.zip and deflated as packed.zip, so the
    // two differ only in whether it can be read in place.
    const std::string inner = readFile(makeZip("inner.zip", {{"c.txt", "from the inner zip"}}));
    const std::string package = makeZip("app.apk",
                                        {{"AndroidManifest.xml", "<manifest/>"},
                                         {"assets/a.txt", "under assets"},
                                         {"assets/pics/b.txt", "deeper"},
                                         {"assets/inner.zip", inner},
                                         {"assets/packed.zip", inner},
                                         {"zips/only.zip", inner}},
                                        "assets/packed.zip");
    std::string problem;
    // The folder acts as a prefix to each name: "a.txt" is looked up as "assets/a.txt". Asking for
    // "assets/a.txt" would therefore mean "assets/assets/a.txt", which is why it counts as outside
    // below.
    auto folder = tb::ZipAssetSource::open(package, &problem, 1000, "assets/");
    ASSERT_NE(folder, nullptr) << problem;
    EXPECT_EQ(folder->read("a.txt", true).toString(), "under assets");
    EXPECT_EQ(folder->read("pics/b.txt", false).toString(), "deeper");
    EXPECT_EQ(folder->size("pics/b.txt"), 6u);
    for (const char* outside : {"AndroidManifest.xml", "../AndroidManifest.xml", "assets/a.txt"})
        EXPECT_FALSE(folder->exists(outside)) << outside;

    auto nested = tb::ZipAssetSource::open(package, &problem, 1000, "assets/inner.zip");
    ASSERT_NE(nested, nullptr) << problem;
    EXPECT_EQ(nested->read("c.txt", false).toString(), "from the inner zip");
    // The path of a nested source joins the package and the entry with "!/", so messages can name
    // both.
    EXPECT_EQ(nested->path(), package + "!/assets/inner.zip");
    // In place: the inner archive is the package's bytes at the entry's offset.
    std::optional<tb::StoredEntry> entry = tb::StoredEntry::find(package, "assets/inner.zip", &problem);
    ASSERT_TRUE(entry) << problem;
    // The offset points at the entry's data, past its local header; otherwise the slice would
    // begin with header bytes and differ from inner.
    EXPECT_EQ(readFile(package).substr(entry->offset, entry->size), inner);

    // "zips/" is refused because nothing but archives lies under it, while "assets/" opens
    // although it holds two archives beside its loose files. "assets/a.txt" is found and stored,
    // but its bytes are no archive.
    const struct {
        std::string inside, reason;
    } refused[] = {
        {"", package + " is an app's package: name the folder of the assets in it"},
        {"res/", "no assets under \"res/\" in " + package},
        {"zips/", package + " holds only zip archives under \"zips/\" (zips/only.zip...)"},
        {"assets/missing.zip", "no assets/missing.zip in " + package},
        {"assets/packed.zip", "assets/packed.zip is compressed in " + package + ": store it uncompressed"},
        {"assets/a.txt", "Not a zip archive"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.inside);
        std::string why;
        EXPECT_EQ(tb::ZipAssetSource::open(package, &why, 1000, c.inside), nullptr);
        EXPECT_TRUE(why.starts_with(c.reason)) << why;
    }
    // A damaged package is refused whatever is asked of it: cut short, its local header gone, or
    // its end record pointing past the file.
    const std::string whole = readFile(package);
    // Local headers come first: the name's first place is in the entry's own, 30 bytes in.
    std::string headless = whole, pointing = whole;
    // Only the four signature bytes of the local header are overwritten. The central directory
    // still lists the entry, so the damage shows only when the header itself is checked.
    headless.replace(whole.find("assets/inner.zip") - 30, 4, "XXXX");
    // The end record (no comment) keeps the central directory's offset 6 bytes from the end.
    pointing.replace(pointing.size() - 6, 4, std::string("\xff\xff\xff\x7f", 4));
    TestFiles::write(file("cut.apk"), whole.substr(0, whole.size() / 2));
    TestFiles::write(file("headless.apk"), headless);
    TestFiles::write(file("pointing.apk"), pointing);
    for (const char* damaged : {"cut.apk", "headless.apk", "pointing.apk"}) {
        SCOPED_TRACE(damaged);
        std::string why;
        EXPECT_EQ(tb::ZipAssetSource::open(file(damaged), &why, 1000, "assets/inner.zip"), nullptr);
        EXPECT_FALSE(why.empty());
    }
    // A folder given with a folder inside it is that folder.
    std::filesystem::create_directories(file("unpacked/assets"));
    TestFiles::write(file("unpacked/assets/a.txt"), "loose");
    // Here the general AssetSource::open gets a directory, and "assets/" is joined to it just as
    // it is to names in a package, so "a.txt" is unpacked/assets/a.txt.
    std::unique_ptr<tb::AssetSource> loose = tb::AssetSource::open(file("unpacked"), &problem, "assets/");
    ASSERT_NE(loose, nullptr) << problem;
    EXPECT_EQ(loose->read("a.txt", false).toString(), "loose");
}

} // namespace
