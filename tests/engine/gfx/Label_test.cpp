/*
 * Builds labels from small bitmap fonts written into a sandbox and checks their size, the quads
 * they draw and what is logged about bad fonts. A recorder stands in for the renderer: draw
 * returns the batches a label emits, quadsOf turns a batch back into rectangles in points and page
 * pixels, and expectRect compares those with positions worked out by hand from the font text. The
 * font tests tell apart a font that is refused, giving an empty label, from one that is damaged,
 * giving a label with the glyphs that remain. Loaded fonts are cached by the engine, so tests that
 * rewrite a font under one name must call removeAll first.
 */
#include "engine/base/Log.h"
#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/Label.h"
#include "engine/gfx/Texture.h"
#include "tests/support/GfxTestKit.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tb::Label;
using tb::Rect;

// Digits 0 and 1, a space and a minus sign on a 64 x 16 page; "-" then "1" is kerned by -2.
const char* const FONT =
    R"(info face="Test Font" size=16 bold=0 charset="" unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=16 base=13 scaleW=64 scaleH=16 pages=1 packed=0
page id=0 file="digits page.png"
chars count=4
char id=48   x=0  y=0 width=5 height=12 xoffset=1 yoffset=2 xadvance=7 page=0 chnl=15
char id=49   x=5  y=0 width=3 height=12 xoffset=2 yoffset=2 xadvance=6 page=0 chnl=15 futureKey="a b"
char id=32   x=0  y=0 width=0 height=0  xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15
char id=45   x=50 y=0 width=4 height=2  xoffset=0 yoffset=7 xadvance=5 page=0 chnl=15
kernings count=1
kerning first=45 second=49 amount=-2
)";

// One glyph as drawn: where it lands in the label, y up, and the part of the page it is cut from.
struct Quad {
    Rect position, texture; // texture in page pixels, y down
};

// The quads of one batch: each four vertices bottom-left, bottom-right, top-left, top-right.
std::vector<Quad> quadsOf(const gfxtest::Batch& b) {
    std::vector<Quad> out;
    // Stops before an incomplete group of four, so the reads at i and i + 3 stay in range.
    for (size_t i = 0; i + 3 < b.vertices.size(); i += 4) {
        // The bottom-left and top-right corners fix an upright rectangle, so the other two
        // vertices are not read.
        const tb::Vertex &bl = b.vertices[i], &tr = b.vertices[i + 3];
        // Texture coordinates are fractions of the page, hence the factors 64 and 16, which fit
        // only pages of that size. Position y grows upwards but texture y downwards, so the top
        // edge has the smaller texture y and the two heights subtract in opposite order.
        out.push_back(
            {Rect(bl.position.x, bl.position.y, tr.position.x - bl.position.x, tr.position.y - bl.position.y),
             Rect(bl.texCoord.x * 64, tr.texCoord.y * 16, (tr.texCoord.x - bl.texCoord.x) * 64,
                  (bl.texCoord.y - tr.texCoord.y) * 16)});
    }
    return out;
}

// Compares with float tolerance, since the texture rectangles come from divided and multiplied
// coordinates.
void expectRect(const Rect& r, Rect want) {
    EXPECT_FLOAT_EQ(r.minX(), want.minX());
    EXPECT_FLOAT_EQ(r.minY(), want.minY());
    EXPECT_FLOAT_EQ(r.size.width, want.size.width);
    EXPECT_FLOAT_EQ(r.size.height, want.size.height);
}

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        box.write("assets/fonts/digits page.png", gfxtest::pngBytes(64, 16));
        box.write("assets/fonts/digits.fnt", FONT);
    }
    // Calls the label's draw directly with its own transform, without a scene; a label with
    // nothing to show gives an empty list.
    std::vector<gfxtest::Batch> draw(Label* l) {
        gfxtest::TriangleRecorder r;
        l->draw(r, l->nodeToWorldTransform());
        return r.batches;
    }
    iostate::Sandbox box;
};

TEST_F(LabelTest, LaysOutDigitsAndMinusByAdvanceAndKerning) {
    Label* l = Label::createWithBMFont("fonts/digits.fnt", "-10");
    EXPECT_EQ(l->getAnchorPoint(), tb::Vec2(0.5f, 0.5f));
    // advances 5, 6 and 7, less the kerning of "-1"
    EXPECT_EQ(l->getContentSize(), tb::Size(16, 16));
    // With the anchor at the lower left corner and the position untouched, vertex positions equal
    // layout positions. The default centre anchor would shift them by half the size.
    l->setAnchorPoint({0, 0});
    l->setColor({0, 255, 0});
    l->setOpacity(200);

    auto batches = draw(l);
    ASSERT_EQ(batches.size(), 1u);
    // Three glyphs of two triangles each, six indices a glyph.
    EXPECT_EQ(batches[0].indices.size(), 18u);
    ASSERT_NE(batches[0].texture, nullptr);
    EXPECT_EQ(batches[0].texture->width(), 64);
    auto quads = quadsOf(batches[0]);
    ASSERT_EQ(quads.size(), 3u);
    // Glyphs hang from the line top (y 16) by their yoffset.
    expectRect(quads[0].position, {0, 7, 4, 2});
    // The page rectangle is the x, y, width and height of the glyph's char line, here those of id
    // 45.
    expectRect(quads[0].texture, {50, 0, 4, 2});
    expectRect(quads[1].position, {5, 2, 3, 12}); // pen 5 - 2 + xoffset 2
    expectRect(quads[1].texture, {5, 0, 3, 12});
    expectRect(quads[2].position, {10, 2, 5, 12}); // pen 9 + xoffset 1
    for (const tb::Vertex& v : batches[0].vertices) {
        EXPECT_EQ(v.r, 0);
        EXPECT_EQ(v.g, 255);
        EXPECT_EQ(v.a, 200);
    }
}

TEST_F(LabelTest, NewLinesStackDownwardsAndUnknownCharactersAreSkipped) {
    Label* l = Label::createWithBMFont("fonts/digits.fnt", "1 x1\n-");
    EXPECT_EQ(l->getContentSize(), tb::Size(16, 32)); // 6 + 4 + 6 on the first line
    l->setAnchorPoint({0, 0});
    auto quads = quadsOf(draw(l).at(0));
    // The space moves the pen but has no area, and the x is not in the font, so neither makes a
    // quad.
    ASSERT_EQ(quads.size(), 3u);
    // The first of two lines has its top at 32, so the digit's lower edge is 32 - yoffset 2 -
    // height 12 = 18.
    expectRect(quads[0].position, {2, 18, 3, 12});
    // The pen stands at 6 + 4 = 10 after the digit and the space; the unknown x adds nothing, and
    // xoffset 2 gives 12.
    expectRect(quads[1].position, {12, 18, 3, 12});
    // The second line starts again at pen 0 with its top at 16: 16 - 7 - 2 = 7.
    expectRect(quads[2].position, {0, 7, 4, 2});

    // An empty text has no width but keeps the height of one line.
    l->setString("");
    EXPECT_EQ(l->getContentSize(), tb::Size(0, 16));
    EXPECT_TRUE(draw(l).empty());
}

TEST_F(LabelTest, MissingOrBrokenFontIsLoggedAndShowsNothing) {
    // Each of these two fonts lacks one thing a font cannot do without: a line height here, a page
    // picture that exists in the next.
    box.write("assets/fonts/nocommon.fnt", "info face=\"x\"\npage id=0 file=\"digits page.png\"\n");
    box.write("assets/fonts/nopage.fnt",
              "common lineHeight=16\npage id=0 file=\"gone.png\"\nchar id=48 width=2\n");
    struct Case {
        const char* file;
        const char* log;
    } cases[] = {
        {"fonts/none.fnt", "BitmapFont: cannot read the font fonts/none.fnt"},
        {"fonts/nocommon.fnt", "BitmapFont: fonts/nocommon.fnt refused: no common line with a line height"},
        {"fonts/nopage.fnt", "BitmapFont: fonts/nopage.fnt refused: no page picture could be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        tb::LogCapture::instance().clear();
        Label* l = Label::createWithBMFont(c.file, "10");
        EXPECT_TRUE(tb::LogCapture::instance().contains(c.log));
        // The label object is still made and keeps its text; what is missing is the size and the
        // drawing.
        EXPECT_EQ(l->getString(), "10");
        EXPECT_EQ(l->getContentSize(), tb::Size(0, 0));
        EXPECT_TRUE(draw(l).empty());
    }
}

// A font that loads with less than it declares: every label of it still shows what is there, and the
// damage is logged once, naming the file.
TEST_F(LabelTest, DamagedFontIsLoggedOnceByName) {
    const std::string font = FONT;
    // Keeps the font text up to the marker. A marker that is not in the text would keep the whole
    // font, so it must match the spacing in FONT exactly.
    const auto cutAt = [&](const char* marker) { return font.substr(0, font.find(marker)); };
    const auto replaced = [&](const char* from, const char* to) {
        std::string f = font;
        // Text that is not found makes replace throw, so a mistyped case cannot pass as an
        // undamaged font.
        f.replace(f.find(from), std::strlen(from), to);
        return f;
    };
    // A cut before id=32 keeps two of the four declared glyphs and also loses the kernings line,
    // so no kerning damage is named. A last line broken off in the middle counts as missing, while
    // a complete line with a bad number also counts as unreadable. In the last case 62 + 4 = 66
    // goes past the page width of 64.
    const std::pair<std::string, std::string> cases[] = {
        {cutAt("char id=32"), "declares 4 glyphs, holds 2"},
        {cutAt("kerning first"), "declares 1 kerning pairs, holds 0"},
        {cutAt("char id=49") + "char id=49 x=5 y=0 wid", "declares 4 glyphs, holds 2"},
        {replaced("char id=45   x=50", "char id=-45   x=50"),
         "declares 4 glyphs, holds 3; 1 unreadable lines"},
        {replaced("kerning first=45", "kerning first=x"),
         "declares 1 kerning pairs, holds 0; 1 unreadable lines"},
        {replaced("pages=1", "pages=2"), "declares 2 pages, holds 1"},
        {replaced("x=50 y=0 width=4", "x=62 y=0 width=4"),
         "1 glyphs outside their page or on a missing page"},
    };
    for (const auto& [text, damage] : cases) {
        SCOPED_TRACE(damage);
        // The cases reuse one file name, so without this the next case would get the font cached
        // by the one before.
        tb::BitmapFont::removeAll();
        box.write("assets/fonts/cut.fnt", text);
        tb::LogCapture::instance().clear();
        Label* first = Label::createWithBMFont("fonts/cut.fnt", "10");
        // A second label of the same font must add no line; the check below allows exactly one.
        Label::createWithBMFont("fonts/cut.fnt", "01");
        EXPECT_EQ(tb::LogCapture::instance().lines(),
                  std::vector<std::string>{"BitmapFont: fonts/cut.fnt is damaged: " + damage});
        EXPECT_GT(first->getContentSize().width, 0);
    }
    tb::BitmapFont::removeAll();
    tb::LogCapture::instance().clear();
    // The intact font is loaded afresh as a counterpart to the damaged ones.
    Label::createWithBMFont("fonts/digits.fnt", "10");
    EXPECT_TRUE(tb::LogCapture::instance().lines().empty()) << "a sound font logs nothing";
}

TEST_F(LabelTest, GlyphsOutsideTheirPageAreDropped) {
    box.write("assets/fonts/wide.fnt", "common lineHeight=10\npage id=0 file=\"digits page.png\"\n"
                                       "char id=48 x=60 y=0 width=8 height=8 xadvance=9\n"
                                       "char id=49 x=0 y=0 width=4 height=4 xadvance=5 page=3\n"
                                       "char id=50 x=0 y=0 width=4 height=4 xadvance=5\n");
    Label* l = Label::createWithBMFont("fonts/wide.fnt", "012");
    // Glyph 0 would reach 60 + 8 = 68 on a page 64 wide and glyph 1 names a page that does not
    // exist. Dropped glyphs give no advance either, so the width is the 5 of glyph 2 alone.
    EXPECT_EQ(l->getContentSize(), tb::Size(5, 10));
    EXPECT_EQ(quadsOf(draw(l).at(0)).size(), 1u);
}

} // namespace
