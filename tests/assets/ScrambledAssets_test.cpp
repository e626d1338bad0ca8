/*
 * Checks that files stored scrambled come back plain when read through FileLoader. The fixture
 * calls ScrambledAssets::install before each test; the tests then write scrambled bytes into a
 * sandbox and read them by relative name or by absolute writable path. The end of the path
 * decides: where it does not match, the scrambled bytes must come back unchanged.
 */
#include "assets/Scramble.h"
#include "assets/ScrambledAssets.h"
#include "engine/base/Log.h"
#include "engine/io/FileLoader.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tb::FileLoader;

// A picture-like payload that contains every byte value, zeros included.
std::string plainBytes() {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The 600 values run through 0 to 255 twice and then 0 to 87, which with the 8 bytes above
    // makes 608.
    for (int i = 0; i < 600; ++i)
        s += static_cast<char>(i % 256);
    return s;
}

// Takes its argument by value, so the caller's text stays plain and can serve as the expected
// result.
std::string scrambled(std::string s) {
    scrambleInPlace(reinterpret_cast<unsigned char*>(s.data()), s.size(), ScrambledAssets::offset());
    return s;
}

class ScrambledAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override { ScrambledAssets::install(); }

    iostate::Sandbox box;
    FileLoader& loader = FileLoader::instance();
    const std::string plain = plainBytes();
};

TEST_F(ScrambledAssetsTest, RestoresOnlyTheTwoExactExtensions) {
    struct Case {
        std::string name;
        bool restored;
    };
    const std::string disk = box.writable() + "/";
    for (const Case& c : std::vector<Case>{{"comm/a.kvrnt", true},
                                           {"images/puzzlebg1.kvjpg", true},
                                           {"comm/a.KVRNT", false},
                                           {"x.kvjpg.png", false},
                                           {disk + "a.kvrnt", true},
                                           {disk + "b.kvjpg", true},
                                           {disk + "a.KVRNT", false}}) {
        // The sandbox writes by paths relative to its root, so an absolute name loses the root and
        // the slash after it: with root /tmp/b, /tmp/b/writable/a.kvrnt becomes writable/a.kvrnt.
        const std::string where =
            c.name.front() == '/' ? c.name.substr(box.root().size() + 1) : "assets/" + c.name;
        box.write(where, scrambled(plain));
        tb::Data raw = loader.getDataFromFile(c.name);
        ASSERT_EQ(raw.size(), plain.size()) << c.name;
        EXPECT_EQ(raw.toString(), c.restored ? plain : scrambled(plain)) << c.name;
    }
}

TEST_F(ScrambledAssetsTest, TextReadIsRestoredAndKeepsItsZeroTerminator) {
    box.write("assets/layout.kvrnt", scrambled("{\"widget\":1}"));
    // The two copies differ in one digit, so the checks show which of them was read.
    box.write("writable/layout.kvrnt", scrambled("{\"widget\":2}"));
    for (const std::string& name : {std::string("layout.kvrnt"), box.writable() + "/layout.kvrnt"}) {
        tb::Data text = loader.getData(name, true);
        ASSERT_EQ(text.size(), 12u) << name;
        // Index 12 lies just past the 12 counted bytes; the terminator must still be zero after
        // the bytes before it were shifted back.
        EXPECT_EQ(text.bytes()[12], 0) << name;
    }
    EXPECT_EQ(loader.getStringFromFile("layout.kvrnt"), "{\"widget\":1}");
    EXPECT_EQ(loader.getStringFromFile(box.writable() + "/layout.kvrnt"), "{\"widget\":2}");
}

TEST_F(ScrambledAssetsTest, EmptyScrambledFileLogsAndGivesAnEmptyBlock) {
    box.write("assets/empty.kvrnt", "");
    box.write("writable/empty.kvjpg", "");
    for (const std::string& name : {std::string("empty.kvrnt"), box.writable() + "/empty.kvjpg"}) {
        for (bool asText : {false, true}) {
            // Emptied for each round, or the message of the binary read would satisfy the check of
            // the text read.
            tb::LogCapture::instance().clear();
            tb::Data data = loader.getData(name, asText);
            EXPECT_TRUE(data.isNull()) << name;
            EXPECT_EQ(data.size(), 0u) << name;
            EXPECT_TRUE(tb::LogCapture::instance().contains("Get data from file(" + name + ") failed!"))
                << name;
        }
    }
}

TEST_F(ScrambledAssetsTest, AFullPathShorterThanSixCharactersIsLeftAlone) {
    loader.setSearchPaths({""}); // names resolve to themselves inside the asset root
    box.write("assets/kvrnt", scrambled("abc"));
    // Six characters in all, the shortest full path that can match; this one is restored while the
    // five of kvrnt are not.
    box.write("assets/.kvrnt", scrambled("abc"));
    EXPECT_EQ(loader.fullPathForFilename("kvrnt"), "kvrnt");
    EXPECT_EQ(loader.getStringFromFile("kvrnt"), scrambled("abc"));
    EXPECT_EQ(loader.getStringFromFile(".kvrnt"), "abc");
}

} // namespace
