/*
 * Draws the fish game's rope, beach and bucket with cairo, each on a canvas of its own from back
 * to front, and returns the encoded picture. The three share only constants and small helpers, so
 * they can run in any order. rope() takes the animals' places from FishLayout and their frame
 * sizes from fish_animals.h, so a change to either moves the pegs. Sizes and offsets in the header
 * also serve the fish layout.
 */
#include "fish_scenery.h"

#include "Canvas.h"
#include "fish_animals.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <random>

namespace assetgen::fish {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Color kInk{0x23 / 255.0, 0x2a / 255.0, 0x3a / 255.0, 1};
constexpr double kLine = kRopeHeight / 2.0;

Color rgb(uint32_t hex) {
    return Color::hex(hex);
}

// A clothes peg hanging from the rope at x down to `bottom`.
void peg(Canvas& c, double x, double bottom, Color colour) {
    const double top = kLine - 7;
    for (double side : {-1.0, 1.0}) {
        c.roundedRect(x + (side < 0 ? -6 : 0.5), top, 5.5, bottom - top, 2.5);
        c.shape(Fill::vertical(top, bottom, colour.lighter(0.3), colour), kInk, 2);
    }
    c.circle(x, top + (bottom - top) * 0.35, 3.5);
    c.shape(Fill::solid(rgb(0xb0b6c0)), kInk, 1.5);
}

void ropeLine(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 8, kLine);
    cairo_line_to(c.cr(), kRopeWidth - 8, kLine);
    c.stroke(kInk, 9);
    c.newPath();
    cairo_move_to(c.cr(), 8, kLine);
    cairo_line_to(c.cr(), kRopeWidth - 8, kLine);
    c.stroke(rgb(0xd7a86e), 5);
    c.newPath();
    for (int x = 10; x < kRopeWidth - 10; x += 9) {
        cairo_move_to(c.cr(), x, kLine + 2.5);
        cairo_line_to(c.cr(), x + 4, kLine - 2.5);
    }
    c.stroke(rgb(0xa87b45), 1.5);
    // A tied loop at each end.
    for (double x : {10.0, kRopeWidth - 10.0}) {
        c.circle(x, kLine, 8);
        c.stroke(kInk, 6);
        c.circle(x, kLine, 8);
        c.stroke(rgb(0xd7a86e), 3);
    }
}

void cloud(Canvas& c, double x, double y, double s) {
    for (int b = 0; b < 4; ++b)
        c.circle(x + b * 28 * s, y - (b % 2) * 14 * s, (24 - (b % 3) * 3) * s);
    // One fill for all four circles: filled one by one, the 92 percent white would be denser where
    // they overlap.
    c.fill(Fill::solid(Color::hex(0xffffff, 0.92)));
    c.newPath();
}

} // namespace

// `count` runs from 1 to FishLayout::MAX_COUNT: it picks row count - 1 of the tables, so zero
// would read before their start.
Bytes rope(int count) {
    constexpr uint32_t colours[] = {0xff7043, 0x42a5f5, 0x66bb6a, 0xffca28, 0xab47bc};
    Canvas c(kRopeWidth, kRopeHeight);
    ropeLine(c);
    const FishLayout::Placement& p = FishLayout::PLACEMENTS[count - 1];
    for (int i = 0; i < count; ++i) {
        // The peg reaches a little past the animal's tail so that it seems to hold it.
        const double bottom = std::clamp(kLine + topBelowRope(count, i) + 8, kLine + 16, kRopeHeight - 2.0);
        // The peg's end stays between y = 76 and 118: an animal 5 below the rope gives 60 + 5 + 8
        // = 73, raised to 76, and one 60 below gives 128, cut to 118. Colours repeat from the
        // sixth peg on.
        peg(c, p.x[i], bottom, rgb(colours[i % std::size(colours)]));
    }
    return c.toPng();
}

Bytes beach() {
    const double w = kBeachWidth, h = kBeachHeight, horizon = 250, shore = 330;
    Canvas c(kBeachWidth, kBeachHeight);
    c.paint(Fill::vertical(0, horizon, rgb(0x6cc8ff), rgb(0xd8f2ff)));
    // The sun and clouds keep clear of the middle, where the count shows above the rope.
    const double sunX = kBeachLeft + 860;
    c.circle(sunX, 70, 44);
    c.fill(Fill::radial({sunX, 70}, 70, rgb(0xfff59d), Color::hex(0xffd54f, 0.9)));
    c.newPath();
    cloud(c, 40, 90, 0.7);
    cloud(c, kBeachLeft + 150, 70, 1.0);
    cloud(c, kBeachLeft + 640, 40, 0.8);
    cloud(c, kBeachLeft + 300, 140, 0.6);
    cloud(c, w - 120, 110, 0.8);
    c.newPath();
    // The sea runs 20 past the shore, to y = 350, because the sand's edge dips as low as 336 and
    // sky would show in the dips.
    cairo_rectangle(c.cr(), 0, horizon, w, shore - horizon + 20);
    c.fill(Fill::vertical(horizon, shore, rgb(0x29b6f6), rgb(0x0288d1)));
    c.newPath();
    for (int row = 0; row < 3; ++row)
        for (double x = row * 30; x < w; x += 90) {
            cairo_arc(c.cr(), x + 20, horizon + 22 + row * 22, 14, kPi * 1.15, kPi * 1.85);
            // Without this, cairo_arc would join the end of this arc to the start of the next with
            // a line.
            cairo_new_sub_path(c.cr());
        }
    c.stroke(Color::hex(0xffffff, 0.7), 3);
    // Sand with a foamy wet edge along the shoreline only (not the picture's sides and bottom).
    auto shoreline = [&c, shore] {
        c.newPath();
        cairo_move_to(c.cr(), 0, shore);
        for (int x = 0; x <= kBeachWidth; x += 20)
            cairo_line_to(c.cr(), x, shore + std::sin(x * 0.03) * 6);
    };
    // Closed through the bottom corners, the wave line bounds the sand; the second call builds it
    // again, left open, for the foam.
    shoreline();
    cairo_line_to(c.cr(), w, h);
    cairo_line_to(c.cr(), 0, h);
    cairo_close_path(c.cr());
    c.fill(Fill::vertical(shore, h, rgb(0xffe7a8), rgb(0xf4c978)));
    shoreline();
    c.stroke(Color::hex(0xffffff, 0.9), 6);
    // The fixed seed gives the same picture on every run. Each draw takes the next number, so
    // adding or removing one moves everything after it.
    std::minstd_rand rng(2024);
    for (int i = 0; i < 10; ++i) {
        const double x = 20 + rng() % (kBeachWidth - 40), y = shore + 40 + rng() % 170;
        if (i % 3 == 0)
            c.star(x, y, 12, 5, 5, rng() % 72);
        else
            c.ellipse(x, y, 7, 5);
        c.shape(Fill::solid(rgb(i % 3 == 0 ? 0xff8a65 : 0xfff3e0)), Color::hex(0xc08a4a, 0.8), 1.5);
    }
    return c.toJpeg(88);
}

Bytes bucket() {
    // Drawn on a 170 x 150 design, scaled to the picture.
    const double w = 170, h = 150, cx = w / 2;
    Canvas c(kBucketWidth, kBucketHeight);
    cairo_scale(c.cr(), kBucketWidth / w, kBucketHeight / h);
    // The handle: an arc squashed flat; the path outlives the transform it was built in.
    for (int pass = 0; pass < 2; ++pass) {
        {
            // The transform ends with this block, before the stroke, so the arc is flattened to 30
            // high while its line keeps an even width.
            auto keep = c.saved();
            c.newPath();
            cairo_translate(c.cr(), cx, 34);
            cairo_scale(c.cr(), 1, 30.0 / 68);
            cairo_arc(c.cr(), 0, 0, 68, kPi, 2 * kPi);
        }
        if (pass == 0)
            c.stroke(kInk, 8);
        else
            c.stroke(rgb(0xffd54f), 4);
    }
    c.polygon({{12, 34}, {w - 12, 34}, {w - 30, h - 4}, {30, h - 4}});
    c.shape(Fill::linear({12, 0}, {w - 12, 0}, rgb(0xff6f61), rgb(0xe53935)), kInk, 4);
    c.roundedRect(6, 26, w - 12, 18, 8);
    c.shape(Fill::solid(rgb(0xffca28)), kInk, 4);
    // The light disc behind the number picture.
    const double design = w / kBucketWidth;
    c.circle(cx, h / 2 + kNumberDrop * design, kNumberSize * 0.4 * design);
    c.shape(Fill::solid(Color::hex(0xffffff, 0.92)), rgb(0xffca28), 4);
    return c.toPng();
}

} // namespace assetgen::fish
