#include "engine/gfx/Texture.h"
#include "engine/gl/GlSceneRenderer.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/EglContext.h"
#include "tests/support/FrameCompare.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr int SCREEN_W = 960, SCREEN_H = 540;

class GlSceneRendererTest : public DriverFixture {
  protected:
    void SetUp() override {
        std::string why;
        egl = EglContext::create(SCREEN_W, SCREEN_H, &why);
        ASSERT_TRUE(egl) << why;
        gl = std::make_unique<tb::GlSceneRenderer>();
    }
    void TearDown() override {
        gl.reset();
        DriverFixture::TearDown();
        egl.reset();
    }
    void startRun() {
        RunOptions options;
        options.seed = 1;
        options.clock = "2026-01-01T10:00:00";
        ASSERT_TRUE(start(options));
        run("wait 1");
    }
    std::vector<uint8_t> glFrame() {
        gl->renderFrame(SCREEN_W, SCREEN_H);
        return gl->renderer().readPixels();
    }
    std::vector<uint8_t> softwareFrame() { return driver().renderFrame()->renderer().readPixels(); }
    // Off by more than 24 levels is more than filtering gives; a picture left out or blended wrong
    // shows as a larger mean, or as pixels off with no near match.
    void expectSame(const std::string& what) {
        const FrameDifference d = compareFrames(softwareFrame(), glFrame(), SCREEN_W, SCREEN_H, 24);
        EXPECT_LE(d.mean, 2.0) << what;
        EXPECT_LE(d.off, 0.001) << what;
    }

    std::unique_ptr<EglContext> egl;
    std::unique_ptr<tb::GlSceneRenderer> gl;
};

TEST_F(GlSceneRendererTest, EveryScreenTurnAndTheLobbyLookAsInSoftware) {
    startRun();
    expectSame("the menu");
    for (int tag : {6, 7, 8, 9, 10}) {
        const std::string game = "game " + std::to_string(tag);
        // Moments of a turn: the curl just lifted, the page half over, most of it turned.
        run("tap-tag " + std::to_string(tag));
        int at = 0;
        for (int frame : {3, 16, 36}) {
            driver().stepFrames(frame - std::exchange(at, frame));
            ASSERT_TRUE(tb::Director::instance().isInTransition()) << game;
            expectSame("the turn into " + game + " at frame " + std::to_string(frame));
        }
        run("wait 1");
        expectSame(game);
        run("key back");
        at = 0;
        for (int frame : {12, 30}) {
            driver().stepFrames(frame - std::exchange(at, frame));
            expectSame("the turn back from " + game + " at frame " + std::to_string(frame));
        }
        run("wait 1");
    }
    run("tap 900 270\nwait 1");
    expectSame("the lobby");
}

// Each picture goes to the GPU once; what the frame draws of one picture in a row is one draw call.
TEST_F(GlSceneRendererTest, PicturesAreUploadedOnceAndDrawnInBatches) {
    startRun();
    glFrame();
    const tb::GlRenderer::Stats first = gl->renderer().stats();
    ASSERT_GT(first.uploads, 0);
    for (int i = 0; i < 3; ++i) {
        driver().stepFrames(1);
        glFrame();
    }
    const tb::GlRenderer::Stats later = gl->renderer().stats();
    EXPECT_EQ(later.uploads, first.uploads);
    EXPECT_LT(later.drawCalls, later.textures + 4);
    EXPECT_GT(later.drawCalls, 0);
}

// When the host's context goes (Android calls onSurfaceCreated again), every picture and page is
// made again in the new one and the frame looks the same.
TEST_F(GlSceneRendererTest, ALostContextIsMadeAgain) {
    startRun();
    run("tap-tag 6");
    driver().stepFrames(10);
    const std::vector<uint8_t> before = glFrame();
    const int uploads = gl->renderer().stats().uploads;
    ASSERT_TRUE(egl->remake());
    gl->contextLost();
    EXPECT_EQ(gl->renderer().stats().textures, 0);
    const std::vector<uint8_t> after = glFrame();
    EXPECT_GT(gl->renderer().stats().uploads, uploads);
    EXPECT_EQ(compareFrames(before, after, SCREEN_W, SCREEN_H, 0).off, 0);
}

// The GPU holds what the texture cache holds: the pictures of the screens left behind go with them,
// beyond the cache's limit.
TEST_F(GlSceneRendererTest, PicturesOfScreensLeftBehindLeaveTheGpu) {
    startRun();
    glFrame();
    const size_t menu = gl->renderer().stats().textureBytes;
    size_t visited = 0;
    for (int tag : {6, 7, 8, 9, 10}) {
        run("tap-tag " + std::to_string(tag) + "\nwait 1");
        glFrame();
        visited += gl->renderer().stats().textureBytes;
        run("key back\nwait 1");
        glFrame();
    }
    const size_t limit = tb::TextureCache::instance().limit(), kept = gl->renderer().stats().textureBytes;
    ASSERT_GT(visited, menu + limit) << "the games' pictures together are more than the cache keeps";
    EXPECT_LE(kept, menu + limit);
}

} // namespace
