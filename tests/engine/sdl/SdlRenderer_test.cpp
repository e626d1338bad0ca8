#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/support/SdlTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

constexpr int FRAME_W = 480, FRAME_H = 270; // half the design size: one pixel is two points
constexpr float PX = 0.5f;
constexpr Rgb BACKGROUND{0, 160, 0};

class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tb::EngineRuntime::reset();
        tb::LogCapture::instance().setEchoToStderr(false);
        tb::Director& d = tb::Director::instance();
        d.setFrameSize({FRAME_W, FRAME_H});
        d.setDesignResolutionSize(960, 540);
        target = tb::OffscreenTarget::create(FRAME_W, FRAME_H);
        ASSERT_TRUE(target);
    }
    void TearDown() override { tb::EngineRuntime::reset(); }

    std::vector<uint8_t> render(tb::Scene* scene) {
        tb::SceneRenderer(target->renderer()).drawScene(scene);
        return target->renderer().readPixels();
    }

    std::unique_ptr<tb::OffscreenTarget> target;
};

// Quadrants of a picture (top row first): top-left white, top-right blue, bottom-left red,
// bottom-right cyan.
Rgba quadrant(bool right, bool bottom) {
    if (!bottom) return right ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255};
    return right ? Rgba{0, 255, 255, 255} : Rgba{255, 0, 0, 255};
}

Rgb over(Rgb src, Rgb dst, float alpha) {
    auto mix = [&](int s, int d) { return int(std::lround(s * alpha + d * (1 - alpha))); };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b)};
}

TEST_F(SdlRendererTest, TransformedSpriteMatchesTheExpectedPixels) {
    const int texW = 40, texH = 20;
    const tb::Vec2 pos{400, 300}, scale{3, 2};
    const float degrees = 30, alpha = 128 / 255.0f;
    const tb::Color3B tint{255, 128, 0};

    tb::Scene* scene = tb::Scene::create();
    scene->addChild(FlatQuad::create({960, 540}, {0, 160, 0}));
    tb::Sprite* sprite = tb::Sprite::createWithTexture(makeTexture(
        texW, texH, [&](int x, int y) { return quadrant(x >= texW / 2, y >= texH / 2); }, "quadrants"));
    ASSERT_TRUE(sprite);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(pos);
    sprite->setScale(scale.x, scale.y);
    sprite->setRotation(degrees);
    sprite->setFlippedX(true);
    sprite->setOpacity(128);
    sprite->setColor(tint);
    scene->addChild(sprite);
    tb::Sprite* glow = tb::Sprite::createWithTexture(makeTexture(
        10, 10,
        [](int, int) {
            return Rgba{100, 0, 40, 255};
        },
        "glow"));
    glow->setBlendMode(tb::BlendMode::Additive);
    glow->setAnchorPoint({0.5f, 0.5f});
    glow->setPosition(800, 100);
    glow->setScale(4);
    scene->addChild(glow);

    std::vector<uint8_t> pixels = render(scene);
    ASSERT_EQ(pixels.size(), size_t(FRAME_W * FRAME_H * 4));

    // Design point of a place on the sprite (fractions of its box, y up), from the known transform.
    const float rad = degrees * 3.14159265f / 180;
    auto onSprite = [&](float fu, float fv) {
        float x = (fu - 0.5f) * texW * scale.x, y = (fv - 0.5f) * texH * scale.y;
        return tb::Vec2{pos.x + x * std::cos(rad) + y * std::sin(rad),
                        pos.y - x * std::sin(rad) + y * std::cos(rad)};
    };
    auto expectedOnSprite = [&](float fu, float fv) {
        Rgba t = quadrant(1 - fu > 0.5f, 1 - fv > 0.5f); // flipped; picture rows run downwards
        Rgb tinted{t.r * tint.r / 255, t.g * tint.g / 255, t.b * tint.b / 255};
        return over(tinted, BACKGROUND, alpha);
    };
    struct Sample {
        const char* what;
        tb::Vec2 point;
        Rgb expected;
    };
    std::vector<Sample> samples = {
        {"background", {100, 500}, BACKGROUND},
        {"background beside the sprite", onSprite(1.3f, 0.5f), BACKGROUND},
        {"additive glow", {800, 100}, {100, 160, 40}},
    };
    for (float fu : {0.25f, 0.75f}) {
        for (float fv : {0.25f, 0.75f})
            samples.push_back({"sprite", onSprite(fu, fv), expectedOnSprite(fu, fv)});
    }
    for (const Sample& s : samples) {
        int x = int(s.point.x * PX), y = int(FRAME_H - s.point.y * PX);
        EXPECT_TRUE(near(pixelAt(pixels, FRAME_W, x, y), s.expected, 6))
            << s.what << " at pixel " << x << "," << y << ": got " << pixelAt(pixels, FRAME_W, x, y)
            << ", expected " << s.expected;
    }
}

TEST_F(SdlRendererTest, SpritesSideBySideAtFractionalPixelsLeaveNoGap) {
    // Eight tiles 15 points (7.5 pixels) wide, starting off the pixel grid.
    tb::Scene* scene = tb::Scene::create();
    scene->addChild(FlatQuad::create({960, 540}, {0, 160, 0}));
    tb::Texture* white = makeTexture(
        15, 20,
        [](int, int) {
            return Rgba{255, 255, 255, 255};
        },
        "white");
    for (int i = 0; i < 8; ++i) {
        tb::Sprite* tile = tb::Sprite::createWithTexture(white);
        tile->setAnchorPoint({0, 0});
        tile->setPosition(15 * i + 0.7f, 101);
        scene->addChild(tile);
    }
    std::vector<uint8_t> pixels = render(scene);
    for (int x = 1; x < 60; ++x)
        ASSERT_TRUE(near(pixelAt(pixels, FRAME_W, x, FRAME_H - 56), {255, 255, 255}, 2)) << "column " << x;
}

// Sprites far off the frame (a piece dragged to the end of the float range) leave it as it was: no
// place of theirs is converted to int unchecked.
TEST_F(SdlRendererTest, SpritesFarOffTheFrameLeaveItAsItWas) {
    tb::Scene* scene = tb::Scene::create();
    scene->addChild(FlatQuad::create({960, 540}, {0, 160, 0}));
    tb::Texture* white = makeTexture(
        16, 16,
        [](int, int) {
            return Rgba{255, 255, 255, 255};
        },
        "white");
    for (tb::Vec2 at :
         {tb::Vec2{3e38f, 3e38f}, tb::Vec2{-3e38f, 100}, tb::Vec2{100, -3e38f}, tb::Vec2{5e9f, -5e9f}}) {
        tb::Sprite* far = tb::Sprite::createWithTexture(white);
        far->setPosition(at);
        scene->addChild(far);
    }
    std::vector<uint8_t> pixels = render(scene);
    ASSERT_EQ(pixels.size(), size_t(FRAME_W * FRAME_H * 4));
    for (int y = 0; y < FRAME_H; y += 9)
        for (int x = 0; x < FRAME_W; x += 9)
            ASSERT_EQ(pixelAt(pixels, FRAME_W, x, y), BACKGROUND) << x << "," << y;
}

TEST_F(SdlRendererTest, PicturesOutliveRenderersAndRenderersOutlivePendingPictures) {
    tb::RefPtr<tb::Texture> red(makeTexture(
        4, 4,
        [](int, int) {
            return Rgba{200, 30, 30, 255};
        },
        "red"));
    tb::AutoreleasePool::instance().drain();
    const tb::Vertex quad[4] = {
        {{0, 0}, {0, 0}}, {{960, 0}, {1, 0}}, {{960, 540}, {1, 1}}, {{0, 540}, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    auto drawOn = [&](tb::OffscreenTarget& t, tb::RefPtr<tb::Texture>& texture) {
        t.renderer().setView({960, 540}, {FRAME_W, FRAME_H});
        t.renderer().clear({0, 0, 0, 255});
        t.renderer().drawTriangles(texture.get(), quad, 4, indices, 6, tb::BlendMode::Alpha);
    };

    drawOn(*target, red);
    target.reset(); // the picture's SDL copy goes with its renderer
    auto second = tb::OffscreenTarget::create(FRAME_W, FRAME_H);
    drawOn(*second, red);
    red.reset(); // released with its triangles still pending: they are drawn first
    EXPECT_TRUE(near(pixelAt(second->renderer().readPixels(), FRAME_W, 10, 10), {200, 30, 30}, 2));
}

TEST_F(SdlRendererTest, StretchedCopiesOfPicturesDrawLikeSdlStretchingThem) {
    // The first frame leaves the stretching of a small picture to SDL (a large one is stretched at
    // once); from the second on a picture drawn at the same size again comes from its stretched copy,
    // and opaque ones are copied without blending.
    struct Case {
        const char* name;
        float scale;
        uint8_t alpha;   // of the picture's right half
        uint8_t opacity; // of the sprite
        bool cover;      // stretched over the whole frame: nothing under it is drawn
    };
    const Case cases[] = {{"opaque", 3, 255, 255, false},
                          {"translucent half", 3, 90, 255, false},
                          {"faded sprite", 2.5f, 255, 140, false},
                          {"covering the frame", 40, 255, 255, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tb::RefPtr<tb::Texture> picture(makeTexture(
            24, 16,
            [&](int x, int y) {
                return Rgba{uint8_t(x * 10), uint8_t(y * 15), 120, x < 12 ? uint8_t(255) : c.alpha};
            },
            std::string("stretch-") + c.name));
        tb::RefPtr<tb::Scene> scene(tb::Scene::create());
        scene->addChild(FlatQuad::create({960, 540}, {0, 160, 0}));
        tb::Sprite* sprite = tb::Sprite::createWithTexture(picture.get());
        sprite->setPosition({480, 270});
        sprite->setScale(c.scale);
        sprite->setOpacity(c.opacity);
        scene->addChild(sprite);
        tb::AutoreleasePool::instance().drain();

        tb::SceneRenderer frames(target->renderer());
        std::vector<std::vector<uint8_t>> shots;
        for (int i = 0; i < 3; ++i) {
            frames.drawScene(scene.get());
            shots.push_back(target->renderer().readPixels());
        }
        ASSERT_EQ(shots[0].size(), shots[2].size());
        int worst = 0;
        double total = 0;
        for (size_t i = 0; i < shots[0].size(); ++i) {
            int d = std::abs(int(shots[0][i]) - int(shots[2][i]));
            worst = std::max(worst, d);
            total += d;
        }
        EXPECT_LE(worst, 12);
        EXPECT_LT(total / double(shots[0].size()), 0.5);
        EXPECT_EQ(shots[1], shots[2]);
        if (c.cover) {
            EXPECT_FALSE(near(pixelAt(shots[2], FRAME_W, 0, 0), BACKGROUND, 2));
        }
    }
}

// A gradient with transparent parts, large enough on screen to be stretched on its first frame.
tb::Texture* largePicture(const std::string& key) {
    return makeTexture(
        120, 80,
        [](int x, int y) {
            return Rgba{uint8_t(x * 2), uint8_t(y * 3), uint8_t(255 - x),
                        x % 40 < 30 ? uint8_t(255) : uint8_t(90)};
        },
        key);
}

tb::Scene* sceneWith(tb::Texture* picture, tb::Vec2 position, float scale) {
    tb::Scene* scene = tb::Scene::create();
    scene->addChild(FlatQuad::create({960, 540}, {0, 160, 0}));
    tb::Sprite* sprite = tb::Sprite::createWithTexture(picture);
    sprite->setPosition(position);
    sprite->setScale(scale);
    scene->addChild(sprite);
    return scene;
}

// Stretched on its first frame only where it shows (it reaches past the frame), the picture must still
// be drawn as a renderer seeing it for the first time draws it when it moves to show another part, is
// shown at its own size (its plain copy made only then), and is stretched again.
TEST_F(SdlRendererTest, ALargePictureStretchedWhereItShowsIsDrawnRightWhereverItMoves) {
    tb::RefPtr<tb::Texture> kept(largePicture("large-kept"));
    struct Step {
        const char* name;
        tb::Vec2 position;
        float scale;
    };
    const Step steps[] = {{"past the right edge", {900, 270}, 3},
                          {"moved wholly into the frame", {300, 200}, 3},
                          {"at its own size", {480, 270}, 1},
                          {"back past the edge", {900, 270}, 3}};
    tb::SceneRenderer frames(target->renderer());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        tb::RefPtr<tb::Scene> scene(sceneWith(kept.get(), step.position, step.scale));
        frames.drawScene(scene.get());
        const std::vector<uint8_t> drawn = target->renderer().readPixels();
        // Another picture of the same pixels: a picture's copies belong to one renderer.
        auto fresh = tb::OffscreenTarget::create(FRAME_W, FRAME_H);
        ASSERT_TRUE(fresh);
        tb::RefPtr<tb::Scene> first(
            sceneWith(largePicture(std::string("large-") + step.name), step.position, step.scale));
        tb::SceneRenderer(fresh->renderer()).drawScene(first.get());
        EXPECT_EQ(drawn, fresh->renderer().readPixels());
        tb::AutoreleasePool::instance().drain();
    }
}

// A page of a turn is drawn only in the columns the turn shows of it, more of them frame by frame,
// from what it kept of the frames before, its stretched pictures stretched only where they are
// drawn. The columns asked for must be what a page drawn whole shows there, while a picture moves
// (inside those columns and outside them) and another one is drawn over it.
TEST_F(SdlRendererTest, APageDrawnColumnByColumnMatchesOneDrawnWhole) {
    tb::RefPtr<tb::Texture> kept(largePicture("page-kept"));
    struct Step {
        int from, to; // the columns asked for
        tb::Vec2 position;
    };
    const Step steps[] = {{0, 0, {600, 270}},     {470, 480, {600, 270}}, {400, 480, {600, 270}},
                          {300, 480, {620, 250}}, {300, 480, {880, 250}}, {200, 480, {880, 250}},
                          {0, 480, {200, 300}}};
    auto draw = [](tb::OffscreenTarget& to, tb::Texture* picture, const Step& step) {
        tb::SdlRenderer& r = to.renderer();
        EXPECT_TRUE(r.beginPage(0, FRAME_W, FRAME_H));
        r.setView({960, 540}, {FRAME_W, FRAME_H});
        r.clear({24, 26, 38, 255});
        tb::RefPtr<tb::Scene> scene(sceneWith(picture, step.position, 3));
        tb::Sprite* over = tb::Sprite::createWithTexture(picture);
        over->setPosition({820, 200});
        over->setScale(1.5f);
        scene->addChild(over);
        scene->visit(r, tb::Affine::identity());
        r.flushIntoPage(step.from, step.to);
        r.endPage();
        const uint8_t* pixels = r.pagePixels(0);
        return std::vector<uint8_t>(pixels, pixels + size_t(FRAME_W) * FRAME_H * 4);
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "columns " << step.from << ".." << step.to);
        const std::vector<uint8_t> page = draw(*target, kept.get(), step);
        auto fresh = tb::OffscreenTarget::create(FRAME_W, FRAME_H);
        ASSERT_TRUE(fresh);
        tb::RefPtr<tb::Texture> other(largePicture("page-fresh"));
        const std::vector<uint8_t> whole = draw(*fresh, other.get(), {0, FRAME_W, step.position});
        int differing = 0;
        for (int y = 0; y < FRAME_H; ++y)
            for (int x = step.from; x < step.to; ++x)
                differing += pixelAt(page, FRAME_W, x, y) != pixelAt(whole, FRAME_W, x, y);
        EXPECT_EQ(differing, 0);
        tb::AutoreleasePool::instance().drain();
    }
}

// Each size of a picture zooming in is asked for once; its copies do not pile up.
TEST_F(SdlRendererTest, APictureZoomingEveryFrameKeepsNoCopyOfEachSize) {
    tb::RefPtr<tb::Texture> picture(largePicture("zooming"));
    tb::RefPtr<tb::Scene> scene(sceneWith(picture.get(), {480, 270}, 3));
    tb::AutoreleasePool::instance().drain();
    auto* sprite = static_cast<tb::Sprite*>(scene->getChildren().back());
    tb::SceneRenderer frames(target->renderer());
    for (int i = 0; i <= 40; ++i) {
        sprite->setScale(3 + float(i) / 40);
        frames.drawScene(scene.get());
    }
    const size_t largest = size_t(120 * 4 / 2) * size_t(80 * 4 / 2) * 4; // at scale 4, two points a pixel
    EXPECT_GT(target->renderer().stretchedCopyBytes(), 0u);
    EXPECT_LE(target->renderer().stretchedCopyBytes(), 3 * largest);
}

TEST_F(SdlRendererTest, WhatOpaquePicturesHideIsLeftOutWithoutChangingAPixel) {
    // Translucent gradients under an opaque card: one as a plain copy (cut into the pieces around
    // the card), one turned (triangles), one wholly under the card. Beside the card the frame is the
    // same as without it, under it only the card shows.
    auto gradient = [](int x, int y) {
        return Rgba{uint8_t(x * 4), uint8_t(y * 5), uint8_t(200 - x), uint8_t(60 + x + y)};
    };
    tb::RefPtr<tb::Texture> shade(makeTexture(60, 40, gradient, "hidden-shade"));
    tb::RefPtr<tb::Texture> card(makeTexture(
        30, 20,
        [](int x, int y) {
            return Rgba{uint8_t(250 - x), 40, uint8_t(y * 9), 255};
        },
        "hidden-card"));
    auto frame = [&](bool withCard) {
        tb::RefPtr<tb::Scene> scene(tb::Scene::create());
        scene->addChild(FlatQuad::create({960, 540}, {0, 160, 0}));
        for (auto [x, y, scale, turn] :
             {std::tuple{480.f, 270.f, 4.f, 0.f}, std::tuple{560.f, 300.f, 2.f, 30.f},
              std::tuple{480.f, 270.f, 1.f, 0.f}}) {
            tb::Sprite* s = tb::Sprite::createWithTexture(shade.get());
            s->setPosition({x, y});
            s->setScale(scale);
            s->setRotation(turn);
            scene->addChild(s);
        }
        if (withCard) {
            tb::Sprite* c = tb::Sprite::createWithTexture(card.get());
            c->setPosition({480, 270});
            c->setScale(4);
            scene->addChild(c);
        }
        tb::AutoreleasePool::instance().drain();
        // The second frame draws from the stretched copies.
        render(scene.get());
        return render(scene.get());
    };
    const std::vector<uint8_t> without = frame(false), with = frame(true);
    ASSERT_EQ(without.size(), with.size());
    // The card: 120 x 80 points, 60 x 40 pixels around the centre.
    const int left = FRAME_W / 2 - 30, top = FRAME_H / 2 - 20;
    int differing = 0;
    for (int y = 0; y < FRAME_H; ++y) {
        for (int x = 0; x < FRAME_W; ++x) {
            bool underCard = x >= left && x < left + 60 && y >= top && y < top + 40;
            Rgb a = pixelAt(without, FRAME_W, x, y), b = pixelAt(with, FRAME_W, x, y);
            if (underCard) {
                Rgb expected{250 - (x - left) / 2, 40, (y - top) / 2 * 9};
                differing += !near(b, expected, 8);
            } else {
                differing += !near(a, b, 0);
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

// A target slot keeps its picture: in software a frame is drawn into it again only where it changed,
// to the same pixels as the whole frame, over the clear or a picture over everything.
TEST_F(SdlRendererTest, SlotsDrawnOnlyWhereTheFrameChangedMatchWholeFrames) {
    tb::RefPtr<tb::Texture> backdrop(makeTexture(
        96, 54,
        [](int x, int y) {
            return Rgba{uint8_t(x * 2), uint8_t(y * 4), 90, 255};
        },
        "slot-backdrop"));
    tb::RefPtr<tb::Texture> ball(makeTexture(
        20, 20,
        [](int x, int y) {
            return Rgba{250, uint8_t(x * 10), uint8_t(y * 10), uint8_t(40 + x * 10)};
        },
        "slot-ball"));
    // Two faces side by side in one picture, shown in turn at one place and size.
    tb::RefPtr<tb::Texture> faces(makeTexture(
        20, 10,
        [](int x, int) {
            return x < 10 ? Rgba{250, 250, 0, 255} : Rgba{120, 0, 160, 255};
        },
        "slot-faces"));
    tb::RefPtr<tb::SpriteFrame> face[2] = {
        tb::SpriteFrame::create(faces.get(), {0, 0, 10, 10}, false, {}, {10, 10}, "face-a"),
        tb::SpriteFrame::create(faces.get(), {10, 0, 10, 10}, false, {}, {10, 10}, "face-b")};
    tb::SdlRenderer& r = target->renderer();
    for (bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "a picture over everything" : "the clear");
        tb::RefPtr<tb::Scene> scene(tb::Scene::create());
        if (covered) {
            tb::Sprite* back = tb::Sprite::createWithTexture(backdrop.get());
            back->setPosition({480, 270});
            back->setScale(10);
            scene->addChild(back);
        }
        tb::Sprite* moving = tb::Sprite::createWithTexture(ball.get());
        scene->addChild(moving);
        FlatQuad* box = FlatQuad::create({100, 80}, {0, 0, 220});
        scene->addChild(box);
        tb::Sprite* shown = tb::Sprite::create();
        shown->setPosition({300, 400});
        shown->setScale(6);
        scene->addChild(shown);
        tb::AutoreleasePool::instance().drain();
        auto draw = [&](int slot) {
            r.setTarget(r.targetTexture(slot, FRAME_W, FRAME_H));
            r.setView({960, 540}, {FRAME_W, FRAME_H});
            r.clear({24, 26, 38, 255});
            scene->visit(r, tb::Affine::identity());
            bool drawn = true;
            if (slot == 0) {
                drawn = r.flushIntoSlot(0);
            } else {
                r.flush();
            }
            std::pair<bool, std::vector<uint8_t>> result{drawn, r.readPixels()};
            r.setTarget(nullptr);
            return result;
        };
        // Moving over each other, apart and off the edge, the faces taking turns: after the first
        // frames (pictures are stretched by SDL once, then copied) each is drawn only where it changed.
        int frame = 0;
        for (auto [ball, quad] : {std::pair{tb::Vec2{100, 100}, tb::Vec2{600, 300}},
                                  std::pair{tb::Vec2{120, 110}, tb::Vec2{600, 300}},
                                  std::pair{tb::Vec2{130, 110}, tb::Vec2{610, 320}},
                                  std::pair{tb::Vec2{600, 310}, tb::Vec2{620, 320}},
                                  std::pair{tb::Vec2{950, 20}, tb::Vec2{-40, 500}}}) {
            moving->setPosition(ball);
            box->setPosition(quad);
            shown->setSpriteFrame(face[frame++ % 2].get());
            auto [drawn, partial] = draw(0);
            EXPECT_TRUE(drawn);
            EXPECT_EQ(partial, draw(1).second) << ball.x << "," << ball.y;
        }
        EXPECT_FALSE(draw(0).first) << "the same frame again draws nothing";
    }
}

} // namespace
