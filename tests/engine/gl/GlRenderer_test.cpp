/*
 * Draws one scene with the software renderer and with the GL renderer and compares the pixels read
 * back from both. Each test builds a scene, runs it in the shared director and steps it; both
 * renderers then draw the director's current state with no step in between, so they show the same
 * moment. The GL renderer needs the fixture's EGL context, so it is made after the context and
 * destroyed before it. Small tolerances allow for filtering and rounding.
 */
#include "engine/base/Log.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gl/GlSceneRenderer.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/support/EglContext.h"
#include "tests/support/FrameCompare.h"
#include "tests/support/SdlTestKit.h"

#include <gtest/gtest.h>

namespace {

// Half the 960 x 540 design in each direction, so one pixel spans two points.
constexpr int SMALL_W = 480, SMALL_H = 270;

class GlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tb::EngineRuntime::reset();
        tb::LogCapture::instance().setEchoToStderr(false);
        std::string why;
        egl = EglContext::create(SMALL_W, SMALL_H, &why);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // context.
        ASSERT_TRUE(egl) << why;
        tb::Director& d = tb::Director::instance();
        d.setFrameSize({SMALL_W, SMALL_H});
        d.setDesignResolutionSize(960, 540);
        target = tb::OffscreenTarget::create(SMALL_W, SMALL_H);
        ASSERT_TRUE(target);
    }
    void TearDown() override {
        // The renderer goes first, while the context its GL objects belong to is still there.
        gl.reset();
        tb::EngineRuntime::reset();
    }
    std::vector<uint8_t> software() {
        tb::SceneRenderer(target->renderer()).renderFrame();
        return target->renderer().readPixels();
    }
    std::vector<uint8_t> gpu() {
        // Made at the first call, when the context exists, and kept for the later frames of the
        // same test.
        if (!gl) gl = std::make_unique<tb::GlSceneRenderer>();
        gl->renderFrame(SMALL_W, SMALL_H);
        return gl->renderer().readPixels();
    }

    // Declared before gl because members are destroyed in reverse order, which also keeps the
    // context alive until the renderer is gone.
    std::unique_ptr<EglContext> egl;
    std::unique_ptr<tb::OffscreenTarget> target;
    std::unique_ptr<tb::GlSceneRenderer> gl;
};

// Over a grey ground, a picture half opaque red, half translucent green, drawn with each way of
// colouring it: the GPU's pixels are the software renderer's within filtering's rounding.
TEST_F(GlRendererTest, TintOpacityAndBlendsAsInSoftware) {
    struct Case {
        const char* name;
        tb::Color3B tint;
        uint8_t opacity;
        tb::BlendMode blend;
    };
    const Case cases[] = {
        {"plain", tb::Color3B::WHITE, 255, tb::BlendMode::Alpha},
        {"tinted", {255, 128, 0}, 255, tb::BlendMode::Alpha},
        {"half opacity", tb::Color3B::WHITE, 128, tb::BlendMode::Alpha},
        {"additive", tb::Color3B::WHITE, 255, tb::BlendMode::Additive},
        {"additive, tinted and faded", {64, 255, 128}, 96, tb::BlendMode::Additive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tb::Texture* picture = makeTexture(
            40, 20,
            [](int x, int) {
                return x < 20 ? Rgba{220, 30, 30, 255} : Rgba{30, 200, 60, 120};
            },
            std::string("two-halves-") + c.name);
        tb::Scene* scene = tb::Scene::create();
        scene->addChild(FlatQuad::create({960, 540}, {120, 120, 120}));
        tb::Sprite* sprite = tb::Sprite::createWithTexture(picture);
        sprite->setScale(10); // 400 x 200 points, 200 x 100 pixels
        sprite->setPosition({480, 270});
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        sprite->setBlendMode(c.blend);
        scene->addChild(sprite);
        tb::Director::instance().runWithScene(scene);
        // A step of zero seconds, so no scene time passes before the two frames are drawn.
        tb::Director::instance().step(0);
        const std::vector<uint8_t> soft = software(), hard = gpu();
        // The sprite covers 200 pixels around x 240, that is 140 to 340. The samples at 180 and
        // 300 fall in its red and its green half, 60 pixels from the seam and 40 from the edges,
        // where filtering does not mix colours.
        for (int x : {SMALL_W / 2 - 60, SMALL_W / 2 + 60}) {
            const Rgb a = pixelAt(soft, SMALL_W, x, SMALL_H / 2), b = pixelAt(hard, SMALL_W, x, SMALL_H / 2);
            EXPECT_TRUE(near(a, b, 2)) << "at x " << x << ": software " << a << ", GL " << b;
        }
    }
}

// A burst of particles, blended and additive, over the ground: the frames agree but for filtering.
TEST_F(GlRendererTest, ParticlesAsInSoftware) {
    for (tb::BlendMode blend : {tb::BlendMode::Alpha, tb::BlendMode::Additive}) {
        SCOPED_TRACE(blend == tb::BlendMode::Alpha ? "blended" : "additive");
        const std::string key = "/particle-dot.png";
        // Cached under the key beforehand, so that setTextureFile below can find the picture by
        // that name.
        tb::TextureCache::instance().addTexture(makeTexture(
            16, 16,
            [](int x, int y) {
                // A disc around (8, 8) with a radius just under 7, as 7 squared is 49. Outside it
                // just the alpha drops to 0 and the colour stays, so filtering at the rim brings
                // in no other colour.
                return Rgba{255, 220, 120, uint8_t((x - 8) * (x - 8) + (y - 8) * (y - 8) < 49 ? 200 : 0)};
            },
            key));
        tb::Scene* scene = tb::Scene::create();
        scene->addChild(FlatQuad::create({960, 540}, {60, 80, 120}));
        tb::ParticleSystem* burst = tb::ParticleSystem::createFlower();
        ASSERT_TRUE(burst->setTextureFile(key));
        burst->setBlendMode(blend);
        burst->setPosition({480, 270});
        scene->addChild(burst);
        tb::Director& d = tb::Director::instance();
        d.runWithScene(scene);
        // A third of a second, which gives the burst time to put out particles.
        for (int i = 0; i < 20; ++i)
            d.step(1.0 / 60);
        const std::vector<uint8_t> soft = software();
        int shown = 0;
        // Adds 1 for each pixel that differs from the ground colour in red, green or blue.
        for (size_t p = 0; p < soft.size(); p += 4)
            shown += soft[p] != 60 || soft[p + 1] != 80 || soft[p + 2] != 120;
        // Without this, two frames that both lack the burst would agree and pass.
        ASSERT_GT(shown, 500) << "the burst shows";
        const FrameDifference diff = compareFrames(soft, gpu(), SMALL_W, SMALL_H, 24);
        EXPECT_LE(diff.mean, 2.0);
        EXPECT_LE(diff.off, 0.001);
    }
}

// A scene of another shape is letterboxed: nothing of it reaches into the bars, on either path.
TEST_F(GlRendererTest, TheClipKeepsTheBarsClear) {
    tb::Director& d = tb::Director::instance();
    tb::Scene* scene = tb::Scene::create();
    scene->addChild(FlatQuad::create({960, 540}, {200, 0, 0}));
    // At this position the quad spans x -220 to 1180 and y -430 to 970, past the design by 220
    // points on the left and right and by 430 above and below.
    auto* overhang = FlatQuad::create({1400, 1400}, {0, 0, 220});
    overhang->setPosition({-220, -430});
    scene->addChild(overhang);
    d.runWithScene(scene);
    // The frame is 480 x 540 and the scene takes 480 x 270 in its middle, which leaves bars of 135
    // pixels.
    target = tb::OffscreenTarget::create(SMALL_W,
                                         2 * SMALL_H); // 960 x 540 points at half size, bars above and below
    ASSERT_TRUE(target);
    tb::SceneRenderer(target->renderer()).renderFrame();
    const std::vector<uint8_t> soft = target->renderer().readPixels();
    std::string why;
    // The old context is 270 pixels high, too low for this frame. gl has not been made yet in this
    // test, so nothing of it depends on the context dropped here.
    egl.reset();
    egl = EglContext::create(SMALL_W, 2 * SMALL_H, &why);
    ASSERT_TRUE(egl) << why;
    gl = std::make_unique<tb::GlSceneRenderer>();
    // Called directly because gpu() draws at the fixture's smaller height.
    gl->renderFrame(SMALL_W, 2 * SMALL_H);
    const std::vector<uint8_t> hard = gl->renderer().readPixels();
    // Rows 10 and 530 lie in the bars, row 270 in the middle of the scene.
    for (int y : {10, SMALL_H, 2 * SMALL_H - 10}) {
        const Rgb a = pixelAt(soft, SMALL_W, SMALL_W / 2, y), b = pixelAt(hard, SMALL_W, SMALL_W / 2, y);
        EXPECT_TRUE(near(a, b, 2)) << "at y " << y << ": software " << a << ", GL " << b;
    }
    // Agreement alone would also hold for two blank frames, so the middle must show the overhang's
    // blue, which was added after the red and covers it.
    EXPECT_TRUE(near(pixelAt(hard, SMALL_W, SMALL_W / 2, SMALL_H), {0, 0, 220}, 2));
}

} // namespace
