/*
 * Checks how an ImageView takes on pictures after creation: a good load sets its size, path and
 * drawing, and a failed load changes none of them.
 */
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "tests/support/UiFixture.h"

using namespace tb;
using Strings = std::vector<std::string>;

namespace {

using ImageViewTest = UiFixture;

// Colour, opacity and flip are set while there is no picture, so they must be stored and applied
// to whatever is loaded later. Two loads of different sizes show that the size follows the latest.
TEST_F(ImageViewTest, PictureSetLaterGivesTheSizeAndKeepsTheLook) {
    writePicture("pics/a.png", 30, 10);
    writePicture("pics/b.png", 64, 32);
    ImageView* v = ImageView::create();
    v->setPosition(100, 100);
    v->setColor({0, 0, 255});
    v->setOpacity(1);
    v->setFlippedX(true);
    scene->addChild(v);
    EXPECT_EQ(v->getContentSize(), Size(0, 0));
    EXPECT_EQ(v->dumpTexture(), std::nullopt);
    EXPECT_TRUE(render().empty());

    v->loadTexture("pics/a.png");
    EXPECT_EQ(v->getContentSize(), Size(30, 10));
    v->loadTexture("pics/b.png");
    EXPECT_EQ(v->getContentSize(), Size(64, 32));
    EXPECT_EQ(v->dumpTexture(), "pics/b.png");
    EXPECT_TRUE(v->getChildren().empty());

    auto draws = render();
    ASSERT_EQ(draws.size(), 1u);
    // Centred on (100, 100), a 64 x 32 picture starts at (100 - 32, 100 - 16) = (68, 84).
    EXPECT_EQ(draws[0].bounds().origin, Vec2(68, 84));
    EXPECT_EQ(draws[0].bounds().size, Size(64, 32));
    for (const Vertex& v : draws[0].vertices) {
        EXPECT_EQ(v.r, 0);
        EXPECT_EQ(v.b, 255);
        EXPECT_EQ(v.a, 1);
        // mirrored: the left edge samples the right side of the picture
        EXPECT_FLOAT_EQ(v.texCoord.x, v.position.x < 100 ? 1 : 0);
    }
}

TEST_F(ImageViewTest, PictureThatCannotLoadKeepsTheCurrentOne) {
    writePicture("pics/a.png", 30, 10);
    writeFile("pics/broken.png", "not a picture");
    ImageView* v = ImageView::create("pics/a.png");
    scene->addChild(v);
    // One path does not exist, the other exists but cannot be decoded. The second load runs on the
    // state the first failure left.
    for (const char* bad : {"pics/missing.png", "pics/broken.png"}) {
        v->loadTexture(bad);
        EXPECT_EQ(v->getContentSize(), Size(30, 10)) << bad;
        EXPECT_EQ(v->dumpTexture(), "pics/a.png") << bad;
    }
    EXPECT_EQ(drawnPictures(), Strings{"a.png"});
}

} // namespace
