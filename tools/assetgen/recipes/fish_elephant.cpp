/*
 * Paints one elephant picture per pose, back to front: tail and legs, body, head, trunk, ear and
 * face, and finally the water. The pose picks the trunk's curve and, from 1 up, the point and
 * strength of the spray, so the trunk's tip and the spray's start must be changed together.
 * Coordinates are in an unscaled design that is shrunk onto the lower left of the canvas. The
 * random drops are seeded by strength alone, so drawing a pose again gives the same picture.
 */
#include "fish_elephant.h"

#include <cmath>
#include <random>

namespace assetgen::fish {

namespace {

constexpr double kScale = 0.6;
constexpr Color kInk{0x23 / 255.0, 0x2a / 255.0, 0x3a / 255.0, 1};
constexpr Color kSkin{0x9f / 255.0, 0xa8 / 255.0, 0xc4 / 255.0, 1};
constexpr Color kWater{0x5e / 255.0, 0xc4 / 255.0, 0xff / 255.0, 1};

void paint(Canvas& c, Color fill) {
    c.shape(Fill::solid(fill), kInk, 3.5);
}

// The trunk from the head to `tip`, bending through `bend`.
void trunk(Canvas& c, Point bend, Point tip) {
    // The same curve is stroked twice, ink 25 wide and then skin 18 wide, leaving a rim of 3.5 on
    // each side. It starts inside the head's circle, so the skin runs into the face without a line
    // between them.
    for (int pass = 0; pass < 2; ++pass) {
        c.newPath();
        cairo_move_to(c.cr(), 166, 100);
        cairo_curve_to(c.cr(), bend.x, bend.y, bend.x, bend.y, tip.x, tip.y);
        if (pass == 0)
            c.stroke(kInk, 25);
        else
            c.stroke(kSkin, 18);
    }
}

// Water from the trunk's tip: `strength` 0..4 sets how many jets and how high they rise.
void spray(Canvas& c, Point from, int strength) {
    std::minstd_rand rng(static_cast<unsigned>(strength) * 131u + 7u);
    for (int jet = 0; jet <= strength; ++jet) {
        // Height places the curve's control points; the jet itself peaks at about 0.78 of it. The
        // strongest jet (strength 4, jet 4) has height 112 and reach 108, and from x 210 ends at
        // 318 in the design, 190.8 of the canvas's 196 pixels, so there is little room for more.
        const double height = 24 + strength * 18 + jet * 4, reach = 20 + strength * 16 + jet * 6;
        const double width = 9 - jet;
        for (int pass = 0; pass < 2; ++pass) {
            c.newPath();
            cairo_move_to(c.cr(), from.x, from.y);
            cairo_curve_to(c.cr(), from.x + reach * 0.3, from.y - height, from.x + reach * 0.9,
                           from.y - height, from.x + reach, from.y - height * 0.2);
            if (pass == 0)
                c.stroke(kWater.withAlpha(0.85), width);
            else
                c.stroke(Color::hex(0xffffff, 0.55), width / 3);
        }
    }
    for (int i = 0; i < 4 + strength * 4; ++i) {
        // Position and radius are drawn from the generator in separate statements, which fixes the
        // order of the calls and so the picture.
        const double x = from.x + 10 + rng() % (20 + strength * 22);
        const double y = from.y - 8 - rng() % (16 + strength * 22);
        c.circle(x, y, 3 + rng() % 3);
        c.shape(Fill::solid(kWater.withAlpha(0.9)), Color::hex(0xffffff, 0.8), 1);
    }
}

} // namespace

Canvas drawElephant(int pose) {
    Canvas c(kElephantWidth, kElephantHeight);
    // Drawn smaller, low on the left, to leave room above and to the right for the spray.
    cairo_translate(c.cr(), 0, kElephantHeight - 208 * kScale);
    // Must follow the translation, which is in canvas pixels: 174 - 208 * 0.6 = 49.2. Scaled
    // first, the shift would shrink to about 29.5 and the elephant would stand too high.
    cairo_scale(c.cr(), kScale, kScale);
    // Tail and legs behind the body.
    c.newPath();
    cairo_move_to(c.cr(), 22, 118);
    cairo_curve_to(c.cr(), 6, 124, 8, 140, 4, 148);
    c.stroke(kInk, 4);
    for (double x : {30.0, 60.0, 100.0, 128.0}) {
        c.roundedRect(x, 140, 26, 62, 10);
        // Two of the four legs are lighter so that they seem nearer. Comparing doubles exactly
        // works here because x holds the very literals of the loop.
        paint(c, x == 60.0 || x == 128.0 ? kSkin : kSkin.darker(0.12));
    }
    c.ellipse(82, 122, 66, 48);
    paint(c, kSkin);
    // Head, ear and face.
    c.circle(148, 94, 38);
    paint(c, kSkin);
    if (pose == 0)
        trunk(c, {176, 130}, {182, 176});
    else if (pose == 1)
        trunk(c, {196, 110}, {206, 62});
    else
        trunk(c, {200, 96}, {200 + pose * 2.0, 54 - pose * 3.0});
    c.ellipse(124, 92, 26, 34);
    paint(c, kSkin.darker(0.08));
    c.ellipse(126, 94, 16, 24);
    c.fill(Fill::solid(Color::hex(0xf7b6c8)));
    c.newPath();
    c.circle(158, 82, 5);
    c.fill(Fill::solid(kInk));
    c.newPath();
    c.circle(156, 80, 1.8);
    c.fill(Fill::solid(Color::hex(0xffffff)));
    c.newPath();
    c.ellipse(166, 104, 7, 4.5);
    c.fill(Fill::solid(Color::hex(0xff8fa8, 0.7)));
    c.newPath();
    // The water starts 4 above the trunk's tip: y 58 over 62 for pose 1, and 50 - 3 * pose over 54
    // - 3 * pose for the others. Pose 1 has strength 0, which still gives one jet and four drops.
    if (pose >= 1)
        spray(c, {pose == 1 ? 206.0 : 200 + pose * 2.0, pose == 1 ? 58.0 : 50 - pose * 3.0}, pose - 1);
    return c;
}

} // namespace assetgen::fish
