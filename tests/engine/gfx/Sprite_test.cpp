/*
 * Checks how a sprite turns a picture file, a packed frame or part of a texture into the one quad
 * it draws, and what survives a change of picture. Test pictures are written into a sandbox under
 * assets/, loaded by name and drawn into a recorder that keeps the triangles for inspection.
 * quadOf hands back the four recorded vertices, and expectCorners compares them with world
 * positions and texture coordinates worked out by hand. A picture has to be written before the
 * sprite that names it is created.
 */
#include "engine/action/Actions.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GfxTestKit.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

namespace {

using tb::Sprite;
using tb::Vec2;

// The two pictures differ in size, 8 x 4 and 20 x 10, so a sprite's content size tells which of
// them it holds.
class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        box.write("assets/pic.png", gfxtest::pngBytes(8, 4));
        box.write("assets/big.png", gfxtest::pngBytes(20, 10));
    }
    // The one quad a sprite draws: its four vertices bottom-left, bottom-right, top-left, top-right.
    std::vector<tb::Vertex> quadOf(Sprite* s) {
        gfxtest::TriangleRecorder r;
        s->draw(r, s->nodeToWorldTransform());
        EXPECT_EQ(r.batches.size(), 1u);
        // A fatal ASSERT cannot be used in a function that returns a value. A wrong batch count
        // therefore returns an empty vector, which avoids indexing a missing batch and makes
        // expectCorners stop at its size check.
        if (r.batches.size() != 1) return {};
        EXPECT_EQ(r.batches[0].vertices.size(), 4u);
        EXPECT_EQ(r.batches[0].indices.size(), 6u);
        return r.batches[0].vertices;
    }
    iostate::Sandbox box;
};

void expectCorners(const std::vector<tb::Vertex>& v, std::vector<Vec2> positions,
                   std::vector<Vec2> texCoords) {
    // Stops before the loop can index past a short vector. A fatal failure leaves this helper
    // alone; the calling test carries on.
    ASSERT_EQ(v.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        EXPECT_FLOAT_EQ(v[i].position.x, positions[i].x);
        EXPECT_FLOAT_EQ(v[i].position.y, positions[i].y);
        EXPECT_FLOAT_EQ(v[i].texCoord.x, texCoords[i].x);
        EXPECT_FLOAT_EQ(v[i].texCoord.y, texCoords[i].y);
    }
}

TEST_F(SpriteTest, WithoutAPictureItHasNoSizeAndDrawsNothing) {
    Sprite* s = Sprite::create();
    EXPECT_EQ(s->getContentSize(), tb::Size(0, 0));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_FALSE(s->dumpTexture().has_value());
    gfxtest::TriangleRecorder r;
    s->draw(r, s->nodeToWorldTransform());
    EXPECT_TRUE(r.batches.empty());

    // A creation that fails yields null, unlike create() without arguments, which gives a usable
    // sprite with no picture.
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteTest, DrawsOneTintedQuadInWorldSpace) {
    Sprite* s = Sprite::create("pic.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), tb::Size(8, 4));
    EXPECT_EQ(s->dumpTexture(), "pic.png");
    s->setPosition(100, 50);
    s->setColor({10, 20, 30});
    s->setOpacity(128);
    std::vector<tb::Vertex> v = quadOf(s);
    // With the default centre anchor, 8 x 4 around (100, 50) spans x 96..104 and y 48..52. World y
    // grows upwards but texture v grows downwards, so the bottom corners have v = 1.
    expectCorners(v, {{96, 48}, {104, 48}, {96, 52}, {104, 52}}, {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    for (const tb::Vertex& vertex : v) {
        EXPECT_EQ(vertex.r, 10);
        EXPECT_EQ(vertex.g, 20);
        EXPECT_EQ(vertex.b, 30);
        EXPECT_EQ(vertex.a, 128);
    }

    // Inside a scaled parent the quad follows the parent's transform.
    tb::Node* parent = tb::Node::create();
    parent->setPosition(10, 0);
    parent->setScale(2);
    parent->addChild(s);
    // The parent doubles the sprite's coordinates and then shifts them by (10, 0): x 96 becomes 2
    // * 96 + 10 = 202, and y 48 becomes 96.
    expectCorners(quadOf(s), {{202, 96}, {218, 96}, {202, 104}, {218, 104}},
                  {{0, 1}, {1, 1}, {0, 0}, {1, 0}});

    gfxtest::TriangleRecorder r;
    s->setBlendMode(tb::BlendMode::Additive);
    s->draw(r, s->nodeToWorldTransform());
    EXPECT_EQ(r.batches.at(0).blend, tb::BlendMode::Additive);
    EXPECT_EQ(r.batches.at(0).texture, s->getTexture());
}

TEST_F(SpriteTest, FlipsMirrorTheTextureNotTheRectangle) {
    Sprite* s = Sprite::create("pic.png");
    s->setAnchorPoint({0, 0});
    s->setFlippedX(true);
    // The left corners now sample u = 1 and the right ones u = 0, while the positions keep their
    // order.
    expectCorners(quadOf(s), {{0, 0}, {8, 0}, {0, 4}, {8, 4}}, {{1, 1}, {0, 1}, {1, 0}, {0, 0}});
    EXPECT_EQ(s->getBoundingBox().size, tb::Size(8, 4));
    EXPECT_EQ(s->getBoundingBox().origin, Vec2(0, 0));
    s->setFlippedX(false);
    s->setFlippedY(true);
    expectCorners(quadOf(s), {{0, 0}, {8, 0}, {0, 4}, {8, 4}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
}

TEST_F(SpriteTest, RotatedTrimmedFrameIsPlacedByItsOffset) {
    box.write("assets/sheet.png", gfxtest::pngBytes(64, 32));
    box.write("assets/sheet.plist",
              "<plist><dict><key>frames</key><dict><key>turned.png</key><dict>"
              "<key>frame</key><string>{{10,0},{30,8}}</string><key>offset</key><string>{1,-2}</string>"
              "<key>rotated</key><true/><key>sourceSize</key><string>{34,12}</string>"
              "</dict></dict></dict></plist>");
    ASSERT_TRUE(tb::SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    Sprite* s = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), tb::Size(34, 12));
    EXPECT_EQ(s->dumpTexture(), "turned.png");
    s->setAnchorPoint({0, 0});
    // The 30 x 8 picture sits 1 right of centre and 2 below it; in the texture it lies on its side
    // in x 10..18, y 0..30, its top-left corner at the region's top-right.
    const float l = 10.f / 64, r = 18.f / 64, b = 30.f / 32;
    // The trimmed picture starts at x = (34 - 30) / 2 + 1 = 3 and y = (12 - 8) / 2 - 2 = 0. As it
    // lies on its side, going right along the sprite runs down the texture, v 0 to 30/32, and
    // going up runs from u 10/64 to 18/64.
    expectCorners(quadOf(s), {{3, 0}, {33, 0}, {3, 8}, {33, 8}}, {{l, 0}, {l, b}, {r, 0}, {r, b}});

    s->setFlippedX(true); // mirrored within the original size, offset included
    // The margin on the right, 34 - 3 - 30 = 1, becomes the one on the left. The left and right
    // corners trade v rather than u, because the picture is stored turned.
    expectCorners(quadOf(s), {{1, 0}, {31, 0}, {1, 8}, {31, 8}}, {{l, b}, {l, 0}, {r, b}, {r, 0}});
}

TEST_F(SpriteTest, ReinitialisingWithAFileChangesOnlyThePicture) {
    tb::Scene* scene = tb::Scene::create();
    tb::Director::instance().runWithScene(scene);
    Sprite* s = Sprite::create("pic.png");
    scene->addChild(s);
    s->setPosition(30, 40);
    s->setScale(1.5f, 2);
    s->setRotation(45);
    s->setAnchorPoint({0, 1});
    s->setColor({1, 2, 3});
    s->setOpacity(99);
    s->setFlippedX(true);
    s->setTag(7);
    tb::Node* child = tb::Node::create();
    s->addChild(child);
    // No step is taken in this test, so the delay cannot finish before the running actions are
    // counted.
    s->runAction(tb::DelayTime::create(10));

    ASSERT_TRUE(s->initWithFile("big.png"));
    EXPECT_EQ(s->getContentSize(), tb::Size(20, 10));
    EXPECT_EQ(s->getTexture()->width(), 20);
    EXPECT_EQ(s->dumpTexture(), "big.png");
    EXPECT_EQ(s->getPosition(), Vec2(30, 40));
    EXPECT_EQ(s->getScaleX(), 1.5f);
    EXPECT_EQ(s->getScaleY(), 2);
    EXPECT_EQ(s->getRotation(), 45);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(s->getColor(), (tb::Color3B{1, 2, 3}));
    EXPECT_EQ(s->getOpacity(), 99);
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_EQ(s->getTag(), 7);
    EXPECT_EQ(s->getParent(), static_cast<tb::Node*>(scene));
    ASSERT_EQ(s->getChildren().size(), 1u);
    EXPECT_EQ(s->getChildren()[0], child);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);

    // A failed change of picture must leave the old one whole: texture, size and name are compared
    // with their state before the call.
    tb::Texture* before = s->getTexture();
    EXPECT_FALSE(s->initWithFile("missing.png"));
    EXPECT_EQ(s->getTexture(), before);
    EXPECT_EQ(s->getContentSize(), tb::Size(20, 10));
    EXPECT_EQ(s->dumpTexture(), "big.png");
}

TEST_F(SpriteTest, TextureAndRectangleNameTheTextureKey) {
    tb::Texture* t = tb::TextureCache::instance().addImage("big.png");
    ASSERT_NE(t, nullptr);
    Sprite* s = Sprite::createWithTexture(t);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->dumpTexture(), t->key());
    EXPECT_EQ(s->getContentSize(), tb::Size(20, 10));

    ASSERT_TRUE(s->initWithTexture(t, tb::Rect(5, 2, 10, 4)));
    EXPECT_EQ(s->getContentSize(), tb::Size(10, 4));
    s->setAnchorPoint({0, 0});
    // The rectangle counts from the texture's top-left: u runs from 5/20 to 15/20, and v from 2/10
    // at the top to 6/10 at the bottom.
    expectCorners(quadOf(s), {{0, 0}, {10, 0}, {0, 4}, {10, 4}},
                  {{0.25f, 0.6f}, {0.75f, 0.6f}, {0.25f, 0.2f}, {0.75f, 0.2f}});
    // 15 + 10 = 25 exceeds the width of 20. The call is refused and the earlier 10 x 4 rectangle
    // stays in force.
    EXPECT_FALSE(s->initWithTexture(t, tb::Rect(15, 0, 10, 4))); // past the right edge
    EXPECT_EQ(s->getContentSize(), tb::Size(10, 4));
}

} // namespace
