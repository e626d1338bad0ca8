#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/gfx/Sprite.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/support/SdlTestKit.h"

#include <gtest/gtest.h>

namespace {

constexpr int TARGET_W = 480, TARGET_H = 270;
constexpr Rgb RED{220, 0, 0}, BLUE{0, 0, 220};

class SceneRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tb::EngineRuntime::reset();
        tb::LogCapture::instance().setEchoToStderr(false);
        tb::Director& d = tb::Director::instance();
        d.setFrameSize({TARGET_W, TARGET_H});
        d.setDesignResolutionSize(960, 540);
        target = tb::OffscreenTarget::create(TARGET_W, TARGET_H);
        ASSERT_TRUE(target);
        renderer = std::make_unique<tb::SceneRenderer>(target->renderer());
    }
    void TearDown() override {
        renderer.reset();
        tb::EngineRuntime::reset();
    }

    static tb::Scene* filled(Rgb c) {
        tb::Scene* scene = tb::Scene::create();
        scene->addChild(FlatQuad::create({960, 540}, {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)}));
        return scene;
    }
    Rgb at(int x, int y) {
        renderer->renderFrame();
        return pixelAt(target->renderer().readPixels(), TARGET_W, x, y);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            tb::Director::instance().step(1.0 / 60);
    }

    std::unique_ptr<tb::OffscreenTarget> target;
    std::unique_ptr<tb::SceneRenderer> renderer;
};

// A scene made for 960 x 540 in a frame of another shape is drawn fitted and centred; what its nodes
// draw past its edges stays out of the bars.
TEST_F(SceneRendererTest, NothingOfALetterboxedSceneReachesItsBars) {
    tb::Director& d = tb::Director::instance();
    tb::Scene* scene = filled(RED);
    auto* overhang = FlatQuad::create({1400, 1400}, {0, 0, 220}); // 430 points past each edge
    overhang->setPosition({-220, -430});
    scene->addChild(overhang);
    d.runWithScene(scene);
    target = tb::OffscreenTarget::create(TARGET_W,
                                         2 * TARGET_H); // 480 x 540 pixels: 960 x 540 points at half size
    ASSERT_TRUE(target);
    renderer = std::make_unique<tb::SceneRenderer>(target->renderer());
    renderer->renderFrame();
    const std::vector<uint8_t> pixels = target->renderer().readPixels();
    const Rgb bar = pixelAt(pixels, TARGET_W, TARGET_W / 2, 10),
              below = pixelAt(pixels, TARGET_W, TARGET_W / 2, 2 * TARGET_H - 10);
    EXPECT_TRUE(near(pixelAt(pixels, TARGET_W, TARGET_W / 2, TARGET_H), BLUE, 4));
    EXPECT_FALSE(near(bar, BLUE, 40)) << bar;
    EXPECT_EQ(bar, below);
    EXPECT_TRUE(near(pixelAt(pixels, TARGET_W, TARGET_W / 2, TARGET_H / 2 + 2), BLUE, 4))
        << "the scene starts below the bar";
}

TEST_F(SceneRendererTest, PageTurnShowsBothScenesMidway) {
    struct Case {
        bool backwards;
        Rgb left, right; // outgoing red, incoming blue
    };
    // Forwards the red page has folded over from the right, uncovering blue there; backwards the
    // blue page comes down from the left over the red one.
    for (Case c : {Case{false, RED, BLUE}, Case{true, BLUE, RED}}) {
        SCOPED_TRACE(c.backwards ? "backwards" : "forwards");
        tb::Director& d = tb::Director::instance();
        d.reset();
        d.setFrameSize({TARGET_W, TARGET_H});
        d.runWithScene(filled(RED));
        d.replaceSceneWithPageTurn(filled(BLUE), 1.0f, c.backwards);
        EXPECT_TRUE(near(at(TARGET_W / 2, TARGET_H / 2), RED, 4)) << "before the first frame only red shows";
        frames(30);
        ASSERT_TRUE(d.isInTransition());
        EXPECT_TRUE(near(at(4, TARGET_H / 2), c.left, 4)) << at(4, TARGET_H / 2);
        EXPECT_TRUE(near(at(TARGET_W - 4, TARGET_H / 2), c.right, 4)) << at(TARGET_W - 4, TARGET_H / 2);
        // The back of the turning page is light paper, neither scene's colour.
        Rgb back = at(TARGET_W / 3, TARGET_H / 2);
        EXPECT_GT(back.g, 120) << back;
        frames(31);
        EXPECT_FALSE(d.isInTransition());
        EXPECT_TRUE(near(at(4, TARGET_H / 2), BLUE, 4));
        EXPECT_TRUE(near(at(TARGET_W - 4, TARGET_H / 2), BLUE, 4));
    }
}

TEST_F(SceneRendererTest, FlatPartOfTheTurningPageHasNoSeams) {
    // 480 pixels do not split into whole-pixel strips; the page still covers every column.
    tb::Director& d = tb::Director::instance();
    d.runWithScene(filled(RED));
    d.replaceSceneWithPageTurn(filled(BLUE), 1.0f, false);
    frames(30);
    renderer->renderFrame();
    std::vector<uint8_t> pixels = target->renderer().readPixels();
    for (int x = 0; x < TARGET_W / 8; ++x)
        ASSERT_TRUE(near(pixelAt(pixels, TARGET_W, x, TARGET_H / 2), RED, 4)) << "column " << x;
}

TEST_F(SceneRendererTest, FramesDrawnOnlyWhereTheyChangedMatchWholeFrames) {
    tb::Director& d = tb::Director::instance();
    tb::Scene* scene = filled(RED);
    FlatQuad* box = FlatQuad::create({100, 80}, {0, 0, 220});
    box->setPosition({100, 100});
    scene->addChild(box);
    FlatQuad* still = FlatQuad::create({60, 60}, {0, 200, 0});
    still->setPosition({700, 300});
    scene->addChild(still);
    d.runWithScene(scene);
    auto whole = tb::OffscreenTarget::create(TARGET_W, TARGET_H);
    ASSERT_TRUE(whole);
    tb::SceneRenderer wholeFrames(whole->renderer());

    EXPECT_TRUE(renderer->renderFrameIfChanged());
    EXPECT_FALSE(renderer->renderFrameIfChanged()) << "the same frame again draws nothing";
    // The box moves, over the still one and back out: each frame drawn only where it changed.
    for (tb::Vec2 at : {tb::Vec2{400, 250}, tb::Vec2{680, 290}, tb::Vec2{820, 40}}) {
        box->setPosition(at);
        EXPECT_TRUE(renderer->renderFrameIfChanged());
        wholeFrames.renderFrame();
        EXPECT_EQ(target->renderer().readPixels(), whole->renderer().readPixels()) << at.x << "," << at.y;
    }
    still->setVisible(false); // one command fewer: the whole frame again
    EXPECT_TRUE(renderer->renderFrameIfChanged());
    wholeFrames.renderFrame();
    EXPECT_EQ(target->renderer().readPixels(), whole->renderer().readPixels());
}

// Most screens lie on an opaque picture that fills the frame. A frame where only a box moved is drawn
// again only around the box: a mark on the output away from it stays.
TEST_F(SceneRendererTest, AFrameOnAPictureFillingTheOutputIsDrawnAgainOnlyWhereItChanged) {
    tb::Scene* scene = tb::Scene::create();
    tb::Sprite* background = tb::Sprite::createWithTexture(makeTexture(
        960, 540,
        [](int, int) {
            return Rgba{220, 0, 0, 255};
        },
        "opaque background"));
    ASSERT_TRUE(background);
    background->setAnchorPoint({0, 0});
    scene->addChild(background);
    FlatQuad* box = FlatQuad::create({100, 80}, {0, 0, 220});
    box->setPosition({500, 300});
    scene->addChild(box);
    tb::Director::instance().runWithScene(scene);
    for (float x : {500.0f, 520.0f}) { // the second frame draws from the background's scaled copy
        box->setPosition({x, 300});
        EXPECT_TRUE(renderer->renderFrameIfChanged());
    }
    SDL_Renderer* output = target->renderer().sdl();
    const SDL_Rect mark{4, 4, 12, 12};
    SDL_SetRenderDrawColor(output, 255, 255, 0, 255);
    SDL_RenderFillRect(output, &mark);

    box->setPosition({540, 300});
    EXPECT_TRUE(renderer->renderFrameIfChanged());
    const std::vector<uint8_t> pixels = target->renderer().readPixels();
    EXPECT_EQ(pixelAt(pixels, TARGET_W, 10, 10), (Rgb{255, 255, 0})) << "the frame was drawn again in whole";
    // Half-size output, y up: the box spans design x 540..640, y 300..380; it was at 520..620.
    EXPECT_EQ(pixelAt(pixels, TARGET_W, 530 / 2, (540 - 340) / 2), RED) << "the box's old place";
    EXPECT_EQ(pixelAt(pixels, TARGET_W, 630 / 2, (540 - 340) / 2), BLUE) << "the box's new place";
}

// A turn's pages are kept for the next one, where the scene it brought in goes out from the page that
// holds it, drawn again only where it changed. Every frame must match a renderer turning for the
// first time.
TEST_F(SceneRendererTest, AnotherTurnFromTheKeptPagesDrawsLikeAFirstTurn) {
    tb::Director& d = tb::Director::instance();
    d.runWithScene(filled(RED));
    tb::Scene* game = filled(BLUE);
    FlatQuad* box = FlatQuad::create({100, 80}, {240, 240, 0});
    box->setPosition({100, 100});
    game->addChild(box);
    d.replaceSceneWithPageTurn(game, 0.5f, false);
    for (int i = 0; i < 40 && d.isInTransition(); ++i) {
        renderer->renderFrame();
        frames(1);
    }
    ASSERT_FALSE(d.isInTransition());
    renderer->renderFrame();
    box->setPosition({600, 300}); // the outgoing page differs from the one the first turn left
    tb::Scene* next = filled(RED);
    next->addChild(FlatQuad::create({200, 200}, {0, 200, 200}));
    d.replaceSceneWithPageTurn(next, 0.5f, true);
    auto first = tb::OffscreenTarget::create(TARGET_W, TARGET_H);
    ASSERT_TRUE(first);
    tb::SceneRenderer firstTurn(first->renderer());
    for (int i = 0; i < 40 && d.isInTransition(); ++i) {
        renderer->renderFrame();
        firstTurn.renderFrame();
        ASSERT_EQ(target->renderer().readPixels(), first->renderer().readPixels()) << "frame " << i;
        frames(1);
    }
}

} // namespace
