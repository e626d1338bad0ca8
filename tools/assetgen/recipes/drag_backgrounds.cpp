/*
 * Paints an outdoor scene from back to front, so that each nearer layer covers the lower part of
 * the one behind: sky, sun, clouds, far skyline or hills, near hills, ground and road. The picture
 * number picks a colour theme and seeds one random generator, which the helpers share by
 * reference. Adding, removing or moving a random draw therefore changes whatever is drawn from it
 * afterwards.
 */
#include "drag_backgrounds.h"

#include "Canvas.h"
#include "assets/DesignSize.h"

#include <cmath>
#include <iterator>
#include <random>

namespace assetgen::drag {

namespace {

constexpr int kW = DesignSize::WIDTH, kH = DesignSize::HEIGHT;

struct Theme {
    uint32_t skyTop, skyBottom, far, near, ground;
};

// Row order matters: background() tests for index 1 to draw a skyline and for index 3 to add
// clouds and leave out the road.
constexpr Theme kThemes[] = {
    {0x8fd3ff, 0xe4f6ff, 0xa5d98a, 0x7cc35e, 0xa4d67a}, // meadow
    {0x9ccfff, 0xf0f8ff, 0xb8c4d6, 0x98a6bd, 0xc9ccd4}, // town
    {0xffd9a0, 0xfff4dc, 0xe6b980, 0xd49a5a, 0xe8c48f}, // building site
    {0x7ec8ff, 0xdff2ff, 0xd4ecb8, 0xc1e3a0, 0xb5dd92}, // airfield under clouds
    {0xa8e6ff, 0xf2fcff, 0x7fd4e6, 0x5bc0d8, 0xf3dfa6}, // seaside
    {0xc7b8ff, 0xf4efff, 0xb3a2e8, 0x9a86de, 0xc8e6a8}, // evening hills
};

void skyline(Canvas& c, uint32_t colour, std::minstd_rand& rng) {
    for (double x = 0; x < kW;) {
        const double w = 50 + rng() % 60, h = 80 + rng() % 120;
        c.roundedRect(x, kH * 0.52 - h, w, h + 10, 6);
        c.fill(Fill::solid(Color::hex(colour)));
        c.newPath();
        x += w + 6;
    }
}

// The ridge stays between base - height and base, because the sine is mapped to 0..1. The random
// phase, 0 to 6.27, covers about one full turn, so ridges differ in where they start.
void hills(Canvas& c, uint32_t colour, double base, double height, std::minstd_rand& rng) {
    c.newPath();
    cairo_move_to(c.cr(), 0, kH);
    const double phase = rng() % 628 / 100.0;
    for (int x = 0; x <= kW; x += 12)
        cairo_line_to(c.cr(), x, base - height * (0.5 + 0.5 * std::sin(phase + x * 0.008)));
    cairo_line_to(c.cr(), kW, kH);
    cairo_close_path(c.cr());
    c.fill(Fill::solid(Color::hex(colour)));
    c.newPath();
}

void clouds(Canvas& c, std::minstd_rand& rng, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rng() % kW, y = 90 + rng() % 80, s = 0.7 + (rng() % 60) / 100.0;
        for (int b = 0; b < 4; ++b)
            c.circle(x + b * 30 * s, y - (b % 2) * 14 * s, (26 - (b % 3) * 4) * s);
        // The four puffs are filled as one path, so the translucent white does not build up where
        // they overlap.
        c.fill(Fill::solid(Color::hex(0xffffff, 0.9)));
        c.newPath();
    }
}

void road(Canvas& c, double y) {
    c.newPath();
    cairo_rectangle(c.cr(), 0, y, kW, 56);
    c.fill(Fill::solid(Color::hex(0x6b6f7a)));
    c.newPath();
    // Dashes of 44 with gaps of 36; 25 pixels above and below the 6-pixel line centre it on the
    // 56-pixel road.
    for (int x = 20; x < kW; x += 80)
        cairo_rectangle(c.cr(), x, y + 25, 44, 6);
    c.fill(Fill::solid(Color::hex(0xffffff, 0.9)));
    c.newPath();
}

void sun(Canvas& c, double x, double y) {
    c.circle(x, y, 46);
    c.fill(Fill::radial({x, y}, 70, Color::hex(0xfff59d), Color::hex(0xffd54f, 0.9)));
    c.newPath();
}

} // namespace

Bytes background(int n) {
    // Numbers start at 1 and wrap round the six themes: 7 uses the first one again, with another
    // seed.
    const int themeIndex = (n - 1) % std::size(kThemes);
    const Theme& t = kThemes[themeIndex];
    std::minstd_rand rng(static_cast<unsigned>(n) * 48271u);
    Canvas c(kW, kH);
    c.paint(Fill::vertical(0, kH * 0.7, Color::hex(t.skyTop), Color::hex(t.skyBottom)));
    // Integer division gives the round of themes: 1 to 6 give 0 and 7 to 12 give 1, so only that
    // second round has no sun.
    if ((n - 1) / std::size(kThemes) != 1) sun(c, 260 + rng() % 440, 110 + rng() % 30);
    clouds(c, rng, themeIndex == 3 ? 7 : 3);
    if (themeIndex == 1)
        skyline(c, t.far, rng);
    else
        hills(c, t.far, kH * 0.6, 70, rng);
    hills(c, t.near, kH * 0.72, 40, rng);
    c.newPath();
    cairo_rectangle(c.cr(), 0, kH * 0.78, kW, kH * 0.22);
    c.fill(Fill::solid(Color::hex(t.ground)));
    c.newPath();
    if (themeIndex != 3) road(c, kH * 0.86);
    return c.toJpeg(88);
}

} // namespace assetgen::drag
