/*
 * Writes sprite sheets as plist files beside a 64 x 32 picture and checks which frames the cache
 * holds after loading them. The helpers plist and frame build the XML, so a test states just the
 * keys it is about. Loading is all or nothing: addSpriteFramesWithFile returns true and makes the
 * frames available by name, or returns false, logs a reason and adds none of them. The cache is
 * one shared instance, so frames wrongly kept from one bad sheet would be seen in the cases after
 * it.
 */
#include "engine/base/Log.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "tests/support/GfxTestKit.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

namespace {

using tb::SpriteFrameCache;

// Wraps frame entries in a complete document with the metadata after them. Cases that need a
// broken outer structure write their text by hand instead.
std::string plist(const std::string& frames) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
}

std::string frame(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

// A 4 x 4 frame in the corner of the sheet, correct in itself. Bad sheets put it first, so a
// loader that added frames as it read them would leave it behind.
const std::string GOOD = frame("good.png", "<key>frame</key><string>{{0,0},{4,4}}</string>");

class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { box.write("assets/sheet.png", gfxtest::pngBytes(64, 32)); }
    // Looks a frame up by name; an unknown name gives null, which tests rely on to show that
    // nothing was added.
    tb::SpriteFrame* get(const std::string& name) {
        return SpriteFrameCache::instance().getSpriteFrameByName(name);
    }
    iostate::Sandbox box;
};

TEST_F(SpriteFrameCacheTest, SheetGivesFramesWithTheirRectangles) {
    // The third entry spells its keys differently from the others (textureRect, spriteOffset,
    // spriteSourceSize), although the metadata names the same format. The loader must therefore go
    // by the keys present. The space inside {34, 12} checks that blanks between numbers are
    // accepted.
    box.write(
        "assets/sheet.plist",
        plist(frame("plain.png", "<key>frame</key><string>{{0,0},{10,20}}</string>"
                                 "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                                 "<key>sourceSize</key><string>{10,20}</string>") +
              frame("turned.png", "<key>frame</key><string>{{10,0},{30,8}}</string>"
                                  "<key>offset</key><string>{1,-2}</string><key>rotated</key><true/>"
                                  "<key>sourceColorRect</key><string>{{3,0},{30,8}}</string>"
                                  "<key>sourceSize</key><string>{34, 12}</string>") +
              frame("three.png", "<key>aliases</key><array/><key>spriteOffset</key><string>{0,1}</string>"
                                 "<key>spriteSize</key><string>{6,6}</string>"
                                 "<key>spriteSourceSize</key><string>{8,8}</string>"
                                 "<key>textureRect</key><string>{{20,0},{6,6}}</string>"
                                 "<key>textureRotated</key><false/>")));
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist", "sheet.png"));

    // For the turned frame the sheet gives 30 x 8, the upright size, but the expected rectangle is
    // 8 x 30, the area it covers in the texture. Offset and original size stay as written.
    struct Expect {
        const char* name;
        tb::Rect rect;
        bool rotated;
        tb::Vec2 offset;
        tb::Size original;
    } expects[] = {
        {"plain.png", {0, 0, 10, 20}, false, {0, 0}, {10, 20}},
        {"turned.png", {10, 0, 8, 30}, true, {1, -2}, {34, 12}}, // lies on its side in the texture
        {"three.png", {20, 0, 6, 6}, false, {0, 1}, {8, 8}},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.name);
        tb::SpriteFrame* f = get(e.name);
        // Stops the test here on a missing frame, since the lines below would follow a null
        // pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getName(), e.name);
        EXPECT_EQ(f->getRect().origin, e.rect.origin);
        EXPECT_EQ(f->getRect().size, e.rect.size);
        EXPECT_EQ(f->isRotated(), e.rotated);
        EXPECT_EQ(f->getOffset(), e.offset);
        EXPECT_EQ(f->getOriginalSize(), e.original);
        ASSERT_NE(f->getTexture(), nullptr);
        EXPECT_EQ(f->getTexture()->width(), 64);
    }
    EXPECT_EQ(get("absent.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingOffsetAndSourceSizeDefaultToTheFrame) {
    box.write("assets/min.plist", plist(GOOD));
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("min.plist", "sheet.png"));
    tb::SpriteFrame* f = get("good.png");
    ASSERT_NE(f, nullptr);
    // Without an offset key the frame counts as centred, without a source size it counts as
    // untrimmed, so the original size is that of the rectangle.
    EXPECT_EQ(f->getOffset(), tb::Vec2(0, 0));
    EXPECT_EQ(f->getOriginalSize(), tb::Size(4, 4));
    EXPECT_FALSE(f->isRotated());
}

TEST_F(SpriteFrameCacheTest, MalformedSheetsAreLoggedAndAddNothing) {
    // The texture defaults to the sheet that exists, so the cases fail by their text; the last one
    // names a missing picture instead. The limits come from 64 x 32: 60 + 10 = 70 is too wide, and
    // a 40 x 20 frame would fit as it stands but covers 20 x 40 when rotated, which is too tall.
    struct Case {
        const char* what;
        std::string text;
        std::string texture = "sheet.png";
    } cases[] = {
        {"not XML", "<plist><dict><key>frames"},
        {"no plist", "<dict><key>frames</key><dict/></dict>"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames not a dictionary", "<plist><dict><key>frames</key><array/></dict></plist>"},
        {"frame not a dictionary", plist(GOOD + "<key>odd.png</key><string>x</string>")},
        {"rectangle short of numbers",
         plist(GOOD + frame("bad.png", "<key>frame</key><string>{{0,0},{10}}</string>"))},
        {"rectangle not numbers",
         plist(GOOD + frame("bad.png", "<key>frame</key><string>{{a,0},{1,1}}</string>"))},
        {"no rectangle", plist(GOOD + frame("bad.png", "<key>offset</key><string>{0,0}</string>"))},
        {"empty rectangle", plist(GOOD + frame("bad.png", "<key>frame</key><string>{{0,0},{0,5}}</string>"))},
        {"rotated not a boolean",
         plist(GOOD + frame("bad.png", "<key>frame</key><string>{{0,0},{1,1}}</string><key>rotated</key>"
                                       "<string>yes</string>"))},
        {"outside the texture",
         plist(GOOD + frame("bad.png", "<key>frame</key><string>{{60,0},{10,10}}</string>"))},
        {"rotated outside the texture",
         plist(GOOD + frame("bad.png",
                            "<key>frame</key><string>{{0,0},{40,20}}</string><key>rotated</key><true/>"))},
        {"texture missing", plist(GOOD), "nowhere.png"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file name for each case, so no result can come from a sheet loaded earlier under
        // the same name.
        std::string name = "bad" + std::to_string(n++) + ".plist";
        box.write("assets/" + name, c.text);
        // Emptied before each load, so the line found below belongs to this case.
        tb::LogCapture::instance().clear();
        EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(name, c.texture));
        EXPECT_FALSE(tb::LogCapture::instance().lines().empty());
        // The sound frame in the same sheet must not have been added either.
        EXPECT_EQ(get("good.png"), nullptr);
    }
    // A plist that does not exist is refused through the same return value.
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("missing.plist", "sheet.png"));
}

} // namespace
