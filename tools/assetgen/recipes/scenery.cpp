/*
 * Paints an outdoor background that scales with the canvas, and offers its cloud and flower for
 * use on their own. The scene is built from back to front: sky, sun, clouds, far hills, near
 * hills, flowers, so the order of the calls decides what hides what. Positions come from fixed
 * formulas and not from random numbers, so a given canvas size gives the same layout each time.
 */
#include "scenery.h"

#include "art.h"

#include <cmath>
#include <numbers>

namespace assetgen::scenery {

namespace {

using art::rgb;
constexpr double kPi = std::numbers::pi;

void sun(Canvas& c, double cx, double cy, double r) {
    // Twelve rays 30 degrees apart, each a thin triangle from 1.15 r out to 1.6 r, which leaves a
    // gap around the disc.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        c.polygon({{cx + std::cos(a - 0.12) * r * 1.15, cy + std::sin(a - 0.12) * r * 1.15},
                   {cx + std::cos(a) * r * 1.6, cy + std::sin(a) * r * 1.6},
                   {cx + std::cos(a + 0.12) * r * 1.15, cy + std::sin(a + 0.12) * r * 1.15}});
    }
    c.fill(Fill::solid(rgb(0xffd54f)));
    c.newPath();
    c.circle(cx, cy, r);
    c.shape(Fill::radial({cx - r * 0.3, cy - r * 0.3}, r * 1.3, rgb(0xfff59d), rgb(0xffb300)), rgb(0xe08600),
            4);
    for (double side : {-1.0, 1.0}) {
        c.circle(cx + side * r * 0.32, cy - r * 0.12, r * 0.09);
        c.fill(Fill::solid(art::kInk));
        c.newPath();
    }
    // Angles grow clockwise on screen, so 0.2 pi to 0.8 pi runs through the bottom of the circle
    // and gives a smile.
    cairo_arc(c.cr(), cx, cy + r * 0.05, r * 0.42, 0.2 * kPi, 0.8 * kPi);
    c.stroke(art::kInk, 4);
}

// A hill row: a wavy top edge between y - amp and y + amp, filled down to the bottom.
void hills(Canvas& c, double y, double amp, double waves, double phase, Color top, Color bottom) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    c.newPath();
    cairo_move_to(cr, 0, h);
    // The curve is made of short straight lines, one for every 8 units. `waves` is the number of
    // full periods across the canvas, so 2.5 gives two and a half.
    for (int x = 0; x <= c.width(); x += 8)
        cairo_line_to(cr, x, y + amp * std::sin(phase + x / w * waves * 2 * kPi));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    c.shape(Fill::vertical(y - amp, h, top, bottom), top.darker(0.35), 3);
}

} // namespace

void cloud(Canvas& c, double cx, double cy, double w) {
    const double r = w / 4;
    auto bumps = [&] {
        c.circle(cx - r * 1.1, cy + r * 0.2, r * 0.8);
        c.circle(cx, cy - r * 0.2, r * 1.1);
        c.circle(cx + r * 1.1, cy + r * 0.15, r * 0.85);
        c.roundedRect(cx - r * 1.8, cy, r * 3.6, r * 0.95, r * 0.45);
    };
    cairo_t* cr = c.cr();
    // The outline is stroked first and the same shapes are filled over it. The fill hides the
    // inner half of the 6-wide line and the arcs where the bumps overlap, leaving one 3-wide edge
    // around the whole cloud.
    bumps();
    cairo_set_source_rgba(cr, 0.55, 0.7, 0.85, 1);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    bumps();
    // With the winding rule overlapping bumps merge; the even-odd rule would cut holes where two
    // of them meet.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    c.fill(Fill::vertical(cy - r * 1.3, cy + r, rgb(0xffffff), rgb(0xe3f0fb)));
    c.newPath();
}

// `petals` is the colour; the number of petals is fixed at five, 72 degrees apart. The middle is
// drawn last to cover their inner ends.
void flower(Canvas& c, double cx, double cy, double r, Color petals) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5;
        c.circle(cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.45);
        c.shape(Fill::solid(petals), petals.darker(0.4), 1.5);
    }
    c.circle(cx, cy, r * 0.35);
    c.shape(Fill::solid(rgb(0xffe14d)), rgb(0xb8860b), 1.5);
}

void meadow(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.paint(Fill::vertical(0, h * 0.7, rgb(0x6ec8ff), rgb(0xd6f1ff)));
    sun(c, w * 0.16, h * 0.2, h * 0.1);
    cloud(c, w * 0.42, h * 0.14, 170);
    cloud(c, w * 0.7, h * 0.24, 130);
    cloud(c, w * 0.9, h * 0.1, 150);
    hills(c, h * 0.68, 26, 2.5, 0.6, rgb(0x9be36b), rgb(0x5fbf3a));
    hills(c, h * 0.82, 20, 3.5, 2.1, rgb(0x7fd650), rgb(0x3f9f2a));
    const uint32_t colors[] = {0xff6f91, 0xffffff, 0xffb74d, 0xba68c8, 0x4fc3f7};
    for (int i = 0; i < 22; ++i) {
        // Stepping by 173 and wrapping at the width scatters the flowers: with `w` = 1000, flower
        // 0 is at 40, flower 1 at 213 and flower 6 at 78. The height wraps the same way within
        // 0.86 h to 0.98 h, on the near hills.
        const double x = std::fmod(i * 173.0 + 40, w);
        const double y = h * 0.86 + std::fmod(i * 37.0, h * 0.12);
        flower(c, x, y, 9 + i % 3 * 2, rgb(colors[i % 5]));
    }
}

} // namespace assetgen::scenery
