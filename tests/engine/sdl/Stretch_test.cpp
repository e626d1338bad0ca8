// ctest labels: threads
#include "engine/sdl/Stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Checks a bilinear stretch of a small synthetic picture in two independent ways. One shared table
// of cases supplies a source rectangle, an output size and a flip, and both tests run through all
// of it. The first test compares windows of the output with the whole output byte for byte; the
// second compares the whole output with a floating-point mix worked out here. So the first pins
// consistency between calls and the second pins the values themselves.
constexpr int PICTURE_W = 13, PICTURE_H = 9;

// A picture whose channels all vary, alpha included.
std::vector<uint8_t> picture() {
    std::vector<uint8_t> p(size_t(PICTURE_W) * PICTURE_H * 4);
    for (int y = 0; y < PICTURE_H; ++y)
        for (int x = 0; x < PICTURE_W; ++x) {
            uint8_t* at = p.data() + (size_t(y) * PICTURE_W + size_t(x)) * 4;
            // The largest value is 12 * 19 + 8 * 3 = 252, so this channel rises steadily without
            // wrapping; the next one falls from 255 to 39.
            at[0] = uint8_t(x * 19 + y * 3);
            at[1] = uint8_t(255 - y * 27);
            at[2] = uint8_t((x * y * 11) % 256);
            at[3] = uint8_t(x % 3 == 0 ? 255 : 40 + y * 20);
        }
    return p;
}

std::vector<uint8_t> stretched(const SDL_Rect& src, int w, int h, SDL_RendererFlip flip,
                               const SDL_Rect& window) {
    const std::vector<uint8_t> pixels = picture();
    // Filled with a non-zero byte, so that a pixel the stretch leaves unwritten does not pass for
    // transparent black.
    std::vector<uint8_t> out(size_t(window.w) * size_t(window.h) * 4, 0xEE);
    // The output holds only the window, its rows packed: the last argument is the row length in
    // bytes, not in pixels.
    tb::stretchBilinear(pixels.data(), PICTURE_W, src, w, h, flip, window, out.data(), window.w * 4);
    return out;
}

struct Case {
    const char* name;
    SDL_Rect src;
    // Size of the whole stretched picture, whatever window of it is asked for.
    int w, h;
    SDL_RendererFlip flip;
};
const Case CASES[] = {
    {"up 1.4", {0, 0, 13, 9}, 18, 13, SDL_FLIP_NONE},
    {"part, up 3", {2, 1, 7, 5}, 21, 15, SDL_FLIP_NONE},
    {"down", {0, 0, 13, 9}, 6, 4, SDL_FLIP_NONE},
    {"up and down", {1, 2, 11, 6}, 30, 3, SDL_FLIP_NONE},
    {"same size flipped both ways",
     {0, 0, 13, 9},
     13,
     9,
     SDL_RendererFlip(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)},
    {"up, flipped across", {3, 0, 8, 9}, 20, 17, SDL_FLIP_HORIZONTAL},
    {"up, flipped upside down", {0, 3, 13, 6}, 25, 14, SDL_FLIP_VERTICAL},
    // Large enough to be stretched in bands on several threads.
    {"large, in bands, flipped upside down", {1, 0, 12, 9}, 700, 400, SDL_FLIP_VERTICAL},
};

// A window of the stretched picture, made on its own, has the very pixels the whole one has there.
TEST(Stretch, AWindowHasThePixelsOfTheWholePictureThere) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> whole = stretched(c.src, c.w, c.h, c.flip, {0, 0, c.w, c.h});
        // Windows are in coordinates of the stretched picture after flipping. For the 6 x 4 case
        // they are one corner pixel, {2, 1, 3, 2}, {4, 2, 2, 2} and {1, 0, 5, 4}; a new case needs
        // at least 2 x 2 pixels for the third to stay inside.
        const SDL_Rect windows[] = {{0, 0, 1, 1},
                                    {c.w / 3, c.h / 4, c.w / 2, c.h / 2},
                                    {c.w - 2, c.h - 2, 2, 2},
                                    {1, 0, c.w - 1, c.h}};
        for (const SDL_Rect& win : windows) {
            const std::vector<uint8_t> part = stretched(c.src, c.w, c.h, c.flip, win);
            for (int y = 0; y < win.h; ++y)
                for (int x = 0; x < win.w; ++x)
                    for (int k = 0; k < 4; ++k)
                        ASSERT_EQ(
                            part[(size_t(y) * size_t(win.w) + size_t(x)) * 4 + size_t(k)],
                            whole[(size_t(win.y + y) * size_t(c.w) + size_t(win.x + x)) * 4 + size_t(k)])
                            << "window " << win.x << "," << win.y << " " << win.w << "x" << win.h << " pixel "
                            << x << "," << y << " channel " << k;
        }
    }
}

// Every pixel is the bilinear mix at its centre (edges held), within the rounding of the weights; at
// the same size the picture comes out as it is, or mirrored.
TEST(Stretch, EachPixelMixesTheFourTexelsAroundItsCentre) {
    const std::vector<uint8_t> pixels = picture();
    auto texel = [&](int x, int y, int k) {
        return float(pixels[(size_t(y) * PICTURE_W + size_t(x)) * 4 + size_t(k)]);
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> out = stretched(c.src, c.w, c.h, c.flip, {0, 0, c.w, c.h});
        const bool sameSize = c.w == c.src.w && c.h == c.src.h;
        int worst = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // A flip mirrors the output position before it is mapped to the source: at width
                // 20, column 0 is sampled as column 19.
                const int fx = c.flip & SDL_FLIP_HORIZONTAL ? c.w - 1 - x : x;
                const int fy = c.flip & SDL_FLIP_VERTICAL ? c.h - 1 - y : y;
                // Pixel centres map to pixel centres, hence the two halves. Stretching 13 to 18,
                // column 5 gives 5.5 * 13 / 18 - 0.5 = 3.47, a mix of texels 3 and 4; column 0
                // gives -0.14 and is held at 0.
                const float u = std::clamp((float(fx) + 0.5f) * float(c.src.w) / float(c.w) - 0.5f, 0.0f,
                                           float(c.src.w - 1));
                const float v = std::clamp((float(fy) + 0.5f) * float(c.src.h) / float(c.h) - 0.5f, 0.0f,
                                           float(c.src.h - 1));
                // The second neighbour is held inside the source rectangle, not the picture, so
                // texels outside the rectangle never enter the mix.
                const int u0 = int(u), v0 = int(v), u1 = std::min(u0 + 1, c.src.w - 1),
                          v1 = std::min(v0 + 1, c.src.h - 1);
                const float du = u - float(u0), dv = v - float(v0);
                for (int k = 0; k < 4; ++k) {
                    auto at = [&](int tx, int ty) { return texel(c.src.x + tx, c.src.y + ty, k); };
                    const float expected = (at(u0, v0) * (1 - du) + at(u1, v0) * du) * (1 - dv) +
                                           (at(u0, v1) * (1 - du) + at(u1, v1) * du) * dv;
                    const int got = out[(size_t(y) * size_t(c.w) + size_t(x)) * 4 + size_t(k)];
                    worst = std::max(worst, std::abs(got - int(std::lround(expected))));
                }
            }
        // At the same size u and v are whole numbers, so the weights du and dv are zero and the
        // match must be exact.
        EXPECT_LE(worst, sameSize ? 0 : 2);
    }
}

} // namespace
