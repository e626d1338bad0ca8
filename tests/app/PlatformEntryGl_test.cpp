/*
 * Checks that a game frame drawn into the current GLES context matches the one drawn into plain
 * memory, and that drawing recovers when the context is replaced. The entry is started first, then
 * stepped, and frames of zero time let both ways of drawing show the same moment. Framebuffer
 * pixels are read back, turned top row first and compared within a tolerance. After a new context
 * is made, contextLost() has to come before the next frame.
 */
#include "app/PlatformEntry.h"
#include "desktop/driver/RunOptions.h"
#include "desktop/driver/TempDir.h"
#include "tests/support/EglContext.h"
#include "tests/support/FrameCompare.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// One size serves the context, both kinds of frame and the read-back, so the buffers compare pixel
// for pixel.
constexpr int ENTRY_W = 960, ENTRY_H = 540;

// Needs a current context that already holds the drawn frame.
std::vector<uint8_t> glFramebufferPixels() {
    std::vector<uint8_t> pixels(size_t(ENTRY_W) * ENTRY_H * 4), row(size_t(ENTRY_W) * 4);
    glReadPixels(0, 0, ENTRY_W, ENTRY_H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL hands back the bottom row first, so rows are swapped in pairs: 0 with 539, up to 269 with
    // 270. Stopping at half the height matters, as going on would swap them all back.
    for (int y = 0; y < ENTRY_H / 2; ++y) {
        std::memcpy(row.data(), &pixels[size_t(y) * ENTRY_W * 4], row.size());
        std::memcpy(&pixels[size_t(y) * ENTRY_W * 4], &pixels[size_t(ENTRY_H - 1 - y) * ENTRY_W * 4],
                    row.size());
        std::memcpy(&pixels[size_t(ENTRY_H - 1 - y) * ENTRY_W * 4], row.data(), row.size());
    }
    return pixels;
}

// Seed and clock are fixed so that runs play the same game.
PlatformEntry::Config glEntryConfig(const TempDir& dir) {
    PlatformEntry::Config config;
    config.assets = RunOptions().assetsDir();
    config.writable = dir.path() + "/files";
    config.logToStderr = false;
    config.seed = 1;
    config.clock = "2026-01-01T10:00:00";
    return config;
}

// The host's onDrawFrame draws the frame that frame() draws into pixels, in its own context, and
// again after onSurfaceCreated gives it a new one; a size with no pixels is refused as by frame().
TEST(PlatformEntryGl, DrawsIntoTheCurrentContextAndSurvivesANewOne) {
    std::string why;
    std::unique_ptr<EglContext> egl = EglContext::create(ENTRY_W, ENTRY_H, &why);
    ASSERT_TRUE(egl) << why;
    std::optional<TempDir> dir = TempDir::create("entry-gl");
    ASSERT_TRUE(dir);
    PlatformEntry entry;
    ASSERT_TRUE(entry.start(glEntryConfig(*dir), &why)) << why;
    // Thirty frames of 1/60 s bring the menu half a second on before anything is compared.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(entry.frameInContext(1.0 / 60, ENTRY_W, ENTRY_H).isDrawn());
    std::vector<uint8_t> software(size_t(ENTRY_W) * ENTRY_H * 4);
    ASSERT_TRUE(
        entry.frame(0, ENTRY_W, ENTRY_H, software.data(), software.size(), tb::OffscreenView::Layout::Rgba)
            .isDrawn());
    ASSERT_TRUE(entry.frameInContext(0, ENTRY_W, ENTRY_H).isDrawn());
    const FrameDifference d = compareFrames(software, glFramebufferPixels(), ENTRY_W, ENTRY_H, 24);
    // Two renderers may round edges and blends differently, so small limits are used instead of
    // equality.
    EXPECT_LE(d.mean, 2.0);
    EXPECT_LE(d.off, 0.001);

    ASSERT_TRUE(egl->remake());
    // GL objects die with their context, so the entry must forget the old ones before it draws in
    // the new one.
    entry.contextLost();
    ASSERT_TRUE(entry.frameInContext(0, ENTRY_W, ENTRY_H).isDrawn());
    EXPECT_LE(compareFrames(software, glFramebufferPixels(), ENTRY_W, ENTRY_H, 24).off, 0.001);
    // The entry is running and a context is current, so the size alone can be the reason.
    EXPECT_EQ(entry.frameInContext(0, 0, ENTRY_H), FrameResult::notDrawn(FrameResult::Reason::BadSize));
    entry.stop();
    EXPECT_EQ(entry.frameInContext(0, ENTRY_W, ENTRY_H),
              FrameResult::notDrawn(FrameResult::Reason::NotStarted));
}

// Called where no context is current, the frame steps the game and says it could not draw; a new
// context (onSurfaceCreated) draws again.
TEST(PlatformEntryGl, WithoutAContextTheFrameIsNotDrawn) {
    std::optional<TempDir> dir = TempDir::create("entry-gl");
    ASSERT_TRUE(dir);
    PlatformEntry entry;
    std::string why;
    ASSERT_TRUE(entry.start(glEntryConfig(*dir), &why)) << why;
    EXPECT_EQ(entry.frameInContext(1.0 / 60, ENTRY_W, ENTRY_H),
              FrameResult::notDrawn(FrameResult::Reason::DrawFailed));
    // The second try shows that a failed draw neither stops the entry nor changes its answer.
    EXPECT_EQ(entry.frameInContext(1.0 / 60, ENTRY_W, ENTRY_H),
              FrameResult::notDrawn(FrameResult::Reason::DrawFailed));
    std::unique_ptr<EglContext> egl = EglContext::create(ENTRY_W, ENTRY_H, &why);
    ASSERT_TRUE(egl) << why;
    // The entry has been running since before this context existed, and needs no second start to
    // draw in it.
    entry.contextLost();
    EXPECT_TRUE(entry.frameInContext(1.0 / 60, ENTRY_W, ENTRY_H).isDrawn());
}

} // namespace
