/*
 * Checks that a bitmap-font label measures itself from its text and font and passes its colour and
 * opacity on to the vertices it draws. Without a font it keeps the text and the size it was given.
 */
#include "engine/scene/Scene.h"
#include "engine/ui/TextBMFont.h"
#include "tests/support/UiFixture.h"

using namespace tb;

namespace {

using TextBMFontTest = UiFixture;

TEST_F(TextBMFontTest, SizeFollowsTheTextAndLookReachesEveryGlyph) {
    // Digits in this font are 10 wide and 12 high, so three of them give 30 x 12 and the five set
    // later give 50 x 12.
    TextBMFont* t = TextBMFont::create("100", writeDigitFont("fonts/digits.fnt"));
    t->setPosition(200, 100);
    scene->addChild(t);
    EXPECT_EQ(t->getContentSize(), Size(30, 12));
    EXPECT_EQ(t->dumpText(), "100");
    // Glyphs are not nodes, so code that walks the children does not meet them.
    EXPECT_TRUE(t->getChildren().empty());

    t->setString("12345");
    t->setColor({10, 20, 30});
    t->setOpacity(40);
    EXPECT_EQ(t->getString(), "12345");
    EXPECT_EQ(t->getContentSize(), Size(50, 12));

    auto draws = render();
    ASSERT_FALSE(draws.empty());
    size_t vertices = 0;
    for (const RecordedDraw& d : draws) {
        for (const Vertex& v : d.vertices) {
            EXPECT_EQ(v.r, 10);
            EXPECT_EQ(v.g, 20);
            EXPECT_EQ(v.b, 30);
            EXPECT_EQ(v.a, 40);
            // centred on the anchor: x 175..225, y 94..106
            EXPECT_GE(v.position.x, 175);
            EXPECT_LE(v.position.x, 225);
            EXPECT_GE(v.position.y, 94);
            EXPECT_LE(v.position.y, 106);
        }
        vertices += d.vertices.size();
    }
    // Four vertices for each of the five digits.
    EXPECT_EQ(vertices, 5u * 4u);
}

TEST_F(TextBMFontTest, TextWithoutAFontKeepsItsStringAndDrawsNothing) {
    TextBMFont* t = TextBMFont::create("7");
    t->setContentSize({20, 20});
    scene->addChild(t);
    t->setString("8");
    EXPECT_EQ(t->dumpText(), "8");
    EXPECT_EQ(t->getContentSize(), Size(20, 20));
    EXPECT_TRUE(render().empty());

    // A font that arrives late measures the text already set: "8" replaces the size 20 x 20 with
    // 10 x 12.
    t->setFntFile(writeDigitFont("fonts/digits.fnt"));
    EXPECT_EQ(t->getContentSize(), Size(10, 12));
}

} // namespace
