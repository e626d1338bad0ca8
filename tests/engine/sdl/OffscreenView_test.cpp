#include "engine/sdl/OffscreenView.h"

#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/support/SdlTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int VIEW_W = 480, VIEW_H = 270;
constexpr size_t PAD = 24; // bytes past each row of the host's buffer
constexpr uint8_t UNTOUCHED = 0xCD;

class OffscreenViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tb::EngineRuntime::reset();
        tb::LogCapture::instance().setEchoToStderr(false);
        tb::Director& d = tb::Director::instance();
        d.setFrameSize({VIEW_W, VIEW_H});
        d.setDesignResolutionSize(960, 540);
        tb::Scene* scene = tb::Scene::create();
        scene->addChild(FlatQuad::create({960, 540}, {30, 140, 60}));
        // Half transparent over the background, so a wrong blend or byte order shows.
        tb::Sprite* glass = tb::Sprite::createWithTexture(makeTexture(
            64, 32,
            [](int x, int y) {
                return Rgba{uint8_t(x * 4), 90, uint8_t(y * 8), uint8_t(60 + x * 2)};
            },
            "glass"));
        glass->setPosition({300, 300});
        glass->setScale(2); // a pixel a texel: copied, not stretched
        scene->addChild(glass);
        ball = tb::Sprite::createWithTexture(makeTexture(
            20, 20,
            [](int, int) {
                return Rgba{250, 220, 10, 255};
            },
            "ball"));
        ball->setPosition({100, 100});
        ball->setScale(2);
        scene->addChild(ball);
        d.runWithScene(scene);
        d.step(1.0 / 60);
    }
    void TearDown() override {
        view.release();
        reference.release();
        tb::EngineRuntime::reset();
    }

    // The frame as a whole render draws it, RGBA.
    std::vector<uint8_t> whole() { return reference.render(VIEW_W, VIEW_H)->renderer().readPixels(); }

    // The host's pixels at (x, y) as RGBA bytes.
    static void hostPixel(const std::vector<uint8_t>& buffer, tb::OffscreenView::Layout layout, int x, int y,
                          uint8_t* rgba) {
        const uint8_t* p = buffer.data() + size_t(y) * (VIEW_W * 4 + PAD) + size_t(x) * 4;
        if (layout == tb::OffscreenView::Layout::Rgba) {
            std::memcpy(rgba, p, 4);
            return;
        }
        uint32_t argb;
        std::memcpy(&argb, p, 4);
        const uint8_t bytes[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb),
                                  uint8_t(argb >> 24)};
        std::memcpy(rgba, bytes, 4);
    }

    // Whether the host's pixels show `frame` (RGBA) within `tolerance` a channel, their padding
    // untouched.
    static ::testing::AssertionResult shows(const std::vector<uint8_t>& buffer,
                                            tb::OffscreenView::Layout layout,
                                            const std::vector<uint8_t>& frame, int tolerance) {
        for (int y = 0; y < VIEW_H; ++y) {
            for (int x = 0; x < VIEW_W; ++x) {
                uint8_t rgba[4];
                hostPixel(buffer, layout, x, y, rgba);
                for (size_t c = 0; c < 4; ++c)
                    if (std::abs(rgba[c] - frame[(size_t(y) * VIEW_W + size_t(x)) * 4 + c]) > tolerance)
                        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
            }
            const uint8_t* pad = buffer.data() + size_t(y) * (VIEW_W * 4 + PAD) + VIEW_W * 4;
            for (size_t i = 0; i < PAD; ++i)
                if (pad[i] != UNTOUCHED)
                    return ::testing::AssertionFailure() << "row " << y << "'s padding written";
        }
        return ::testing::AssertionSuccess();
    }

    tb::OffscreenView::HostPixels host(std::vector<uint8_t>& buffer, tb::OffscreenView::Layout layout) {
        return {buffer.data(), buffer.size(), VIEW_W, VIEW_H, VIEW_W * 4 + PAD, layout, true};
    }

    tb::OffscreenView view, reference;
    tb::Sprite* ball = nullptr;
};

// Into a host's buffer with a stride, in either layout: the whole frame first (what a render into
// RGBA draws; SDL rounds blends into the other byte order up to 2 apart), then nothing while
// nothing changes (the buffer left as it is), then only the rectangle of what moved, which leaves
// the buffer as a whole frame drawn afresh.
TEST_F(OffscreenViewTest, DrawsOnlyWhatChangedStraightIntoTheHostsLayout) {
    for (auto layout : {tb::OffscreenView::Layout::Rgba, tb::OffscreenView::Layout::Argb}) {
        SCOPED_TRACE(layout == tb::OffscreenView::Layout::Rgba ? "RGBA bytes" : "ARGB ints");
        const std::vector<uint8_t> expected = whole();
        reference.release();
        std::vector<uint8_t> buffer((VIEW_W * 4 + PAD) * VIEW_H, UNTOUCHED);
        std::optional<tb::PixelRect> drawn = view.drawInto(host(buffer, layout));
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->width * drawn->height, VIEW_W * VIEW_H) << "the first frame is drawn whole";
        EXPECT_TRUE(shows(buffer, layout, expected, layout == tb::OffscreenView::Layout::Rgba ? 0 : 2));

        const std::vector<uint8_t> before = buffer;
        drawn = view.drawInto(host(buffer, layout));
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(drawn->empty());
        EXPECT_EQ(buffer, before);

        ball->setPosition({140, 110});
        drawn = view.drawInto(host(buffer, layout));
        ASSERT_TRUE(drawn);
        EXPECT_LT(drawn->width * drawn->height, VIEW_W * VIEW_H / 100) << "only around the ball";
        // The ball's old and new places (pixels, y down) lie inside.
        EXPECT_LE(drawn->x, 45);
        EXPECT_GE(drawn->x + drawn->width, 75);
        EXPECT_LE(drawn->y, 210);
        EXPECT_GE(drawn->y + drawn->height, 225);
        std::vector<uint8_t> afresh(buffer.size(), UNTOUCHED);
        tb::OffscreenView::HostPixels pixels = host(afresh, layout);
        pixels.kept = false;
        ASSERT_TRUE(view.drawInto(pixels));
        EXPECT_EQ(buffer, afresh);
        ball->setPosition({100, 100});
        view.release();
    }
}

// Pixels that do not hold the last frame are drawn whole; too few bytes are refused untouched.
TEST_F(OffscreenViewTest, PixelsNotKeptAreDrawnWholeAndTooFewAreRefused) {
    const std::vector<uint8_t> expected = whole();
    reference.release();
    std::vector<uint8_t> buffer((VIEW_W * 4 + PAD) * VIEW_H, UNTOUCHED);
    ASSERT_TRUE(view.drawInto(host(buffer, tb::OffscreenView::Layout::Rgba)));
    std::vector<uint8_t> fresh((VIEW_W * 4 + PAD) * VIEW_H, UNTOUCHED);
    tb::OffscreenView::HostPixels pixels = host(fresh, tb::OffscreenView::Layout::Rgba);
    pixels.kept = false;
    std::optional<tb::PixelRect> drawn = view.drawInto(pixels);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width * drawn->height, VIEW_W * VIEW_H);
    EXPECT_TRUE(shows(fresh, tb::OffscreenView::Layout::Rgba, expected, 0));

    std::vector<uint8_t> small((VIEW_W * 4 + PAD) * VIEW_H - PAD - 1, UNTOUCHED);
    EXPECT_FALSE(view.drawInto(host(small, tb::OffscreenView::Layout::Rgba)));
    EXPECT_EQ(small, std::vector<uint8_t>(small.size(), UNTOUCHED));
    const std::vector<std::string> lines = tb::LogCapture::instance().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("does not fit") != std::string::npos;
    }));
}

} // namespace
