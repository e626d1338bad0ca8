#include "engine/base/Log.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/PageTurn.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int W = 480, H = 270;

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

class PageTurnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tb::LogCapture::instance().setEchoToStderr(false);
        target = tb::OffscreenTarget::create(W, H);
        ASSERT_TRUE(target);
    }

    static std::vector<uint32_t> picture(const std::function<uint32_t(int, int)>& pixel) {
        std::vector<uint32_t> pixels(size_t(W) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                pixels[size_t(y) * W + size_t(x)] = pixel(x, y);
        return pixels;
    }

    // Fills a target slot with a picture made of pixel(x, y).
    SDL_Texture* page(int slot, const std::function<uint32_t(int, int)>& pixel) {
        tb::SdlRenderer& r = target->renderer();
        const std::vector<uint32_t> pixels = picture(pixel);
        std::unique_ptr<SDL_Texture, TextureDeleter> source(
            SDL_CreateTexture(r.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, W, H));
        SDL_UpdateTexture(source.get(), nullptr, pixels.data(), W * 4);
        SDL_Texture* t = r.targetTexture(slot, W, H);
        r.setTarget(t);
        SDL_SetTextureBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r.sdl(), source.get(), nullptr, nullptr);
        r.setTarget(nullptr);
        return t;
    }

    std::unique_ptr<tb::OffscreenTarget> target;
};

uint32_t rgba(int r, int g, int b) {
    const uint8_t bytes[4] = {uint8_t(r), uint8_t(g), uint8_t(b), 255};
    uint32_t p;
    std::memcpy(&p, bytes, 4);
    return p;
}

// How far the colour at (x, y) of `a` is from the nearest in `b` within two columns and a row.
int offBy(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x, int y) {
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = std::max(-2, -x); dx <= std::min(2, W - 1 - x); ++dx) {
            size_t i = (size_t(y) * W + size_t(x)) * 4, j = (size_t(y + dy) * W + size_t(x + dx)) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(a[i + size_t(c)] - b[j + size_t(c)]));
            best = std::min(best, d);
        }
    return best;
}

// In software the curl is written pixel by pixel; it shows what the triangles a GPU draws show,
// within a row and two columns of where SDL's software triangles put it (those cut the page's
// back into whole-pixel rectangles, up to two columns off).
TEST_F(PageTurnTest, SoftwareTurnShowsWhatTheTrianglesShow) {
    // Cells and gradients, different on either page: a misplaced or misshaded column shows.
    SDL_Texture* under =
        page(0, [](int x, int y) { return rgba(40, ((x / 16 + y / 16) % 2) ? 200 : 90, 255 * y / H); });
    SDL_Texture* top =
        page(1, [](int x, int y) { return rgba(255 * x / W, ((x / 16 + y / 16) % 2) ? 230 : 40, 120); });
    tb::SdlRenderer& r = target->renderer();
    ASSERT_TRUE(r.software());
    for (float turned : {0.0f, 0.12f, 0.3f, 0.5f, 0.66f, 0.85f, 0.97f, 1.0f}) {
        SCOPED_TRACE(turned);
        tb::PageTurn pixels, triangles;
        pixels.draw(r, under, top, W, H, turned);
        const std::vector<uint8_t> a = r.readPixels();
        triangles.drawTriangles(r, under, top, W, H, turned);
        const std::vector<uint8_t> b = r.readPixels();
        ASSERT_EQ(a.size(), b.size());
        long total = 0;
        int apart = 0;
        for (int y = 1; y < H - 1; ++y)
            for (int x = 1; x < W - 1; ++x) {
                size_t i = (size_t(y) * W + size_t(x)) * 4;
                total +=
                    std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
                if (offBy(a, b, x, y) > 8) ++apart;
            }
        EXPECT_LT(double(total) / (3.0 * W * H), 2.0);
        EXPECT_LT(apart, W * H / 200) << "pixels of one far from the other's";
    }
}

// Turned from pages of pixels straight into the output, a turn is what the same pages in target
// textures give, pixel for pixel, at every stage of it.
TEST_F(PageTurnTest, PagesOfPixelsTurnAsTargetTexturesDo) {
    auto underPixel = [](int x, int y) { return rgba(40, ((x / 16 + y / 16) % 2) ? 200 : 90, 255 * y / H); };
    auto topPixel = [](int x, int y) { return rgba(255 * x / W, ((x / 16 + y / 16) % 2) ? 230 : 40, 120); };
    SDL_Texture* under = page(0, underPixel);
    SDL_Texture* top = page(1, topPixel);
    const std::vector<uint32_t> underPixels = picture(underPixel), topPixels = picture(topPixel);
    tb::SdlRenderer& r = target->renderer();
    for (float turned : {0.0f, 0.12f, 0.5f, 0.85f, 1.0f}) {
        SCOPED_TRACE(turned);
        tb::PageTurn textures, pixels;
        textures.draw(r, under, top, W, H, turned);
        const std::vector<uint8_t> a = r.readPixels();
        r.clear({0, 0, 0, 255});
        r.flush();
        ASSERT_TRUE(pixels.drawPages(r, reinterpret_cast<const uint8_t*>(underPixels.data()),
                                     reinterpret_cast<const uint8_t*>(topPixels.data()), W, H, turned));
        EXPECT_EQ(r.readPixels(), a);
    }
}

} // namespace
