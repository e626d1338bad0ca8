// Animal faces for the memory cards: a round head with its own ears, markings and nose.
#include "memory_objects.h"

#include <cmath>
#include <numbers>

namespace assetgen::memory {

namespace {

// Paints one of seventeen animal faces, picked by number, from shared parts such as eyes, ears and
// muzzle. drawAnimal looks the painter up in a table, and the painter stacks its shapes from back
// to front, since later paint covers earlier paint. Positions are relative to the centre (kCx,
// kCy) with y growing downwards, so kCy - 70 lies above the middle. All parts share the canvas's
// current path, which a bare fill leaves in place, so newPath() has to follow before the next
// shape.
constexpr double kPi = std::numbers::pi;
constexpr double kCx = 150, kCy = 165;

Color rgb(uint32_t hex) {
    return Color::hex(hex);
}

void eyes(Canvas& c, double y, double spread, double r = 11) {
    for (double side : {-1.0, 1.0}) {
        c.circle(kCx + side * spread, y, r);
        c.fill(Fill::solid(kInk));
        c.newPath();
        // The offset is not multiplied by side, so both glints sit up and to the right. They stay
        // inside the pupil at any r, because 0.35 * sqrt(2) + 0.38 is about 0.87.
        c.circle(kCx + side * spread + r * 0.35, y - r * 0.35, r * 0.38);
        c.fill(Fill::solid(rgb(0xffffff)));
        c.newPath();
    }
}

void cheeks(Canvas& c, double y, double spread) {
    for (double side : {-1.0, 1.0}) {
        c.ellipse(kCx + side * spread, y, 14, 9);
        c.fill(Fill::solid(Color::hex(0xff7a8a, 0.55)));
        c.newPath();
    }
}

// Puts two hanging arcs side by side. w is the width of one full circle, so the mouth spans nearly
// 2 * w: w = 22 gives centres at x 139 and 161 with radius 11. Angles grow clockwise on screen,
// which makes 0.15 to 0.85 pi the lower part of each circle.
void smile(Canvas& c, double y, double w) {
    c.newPath();
    cairo_arc(c.cr(), kCx - w / 2, y, w / 2, 0.15 * kPi, 0.85 * kPi);
    // Without a new sub-path cairo_arc would draw a straight line from the end of the first arc to
    // the start of the second, across the mouth.
    cairo_new_sub_path(c.cr());
    cairo_arc(c.cr(), kCx + w / 2, y, w / 2, 0.15 * kPi, 0.85 * kPi);
    c.stroke(kInk, 5);
}

void nose(Canvas& c, double y, double r, Color color = kInk) {
    c.ellipse(kCx, y, r * 1.3, r);
    c.fill(Fill::solid(color));
    c.newPath();
}

void head(Canvas& c, Color color, double rx = 95, double ry = 88) {
    c.ellipse(kCx, kCy, rx, ry);
    ink(c, color);
}

// Bear, mouse, panda, monkey and tiger call this before head(), which then hides the inner part of
// each ear. The lion calls it afterwards, so its ears lie on top of the head.
void roundEars(Canvas& c, Color outer, Color inner, double spread, double y, double r) {
    for (double side : {-1.0, 1.0}) {
        c.circle(kCx + side * spread, y, r);
        ink(c, outer);
        c.circle(kCx + side * spread, y, r * 0.55);
        c.fill(Fill::solid(inner));
        c.newPath();
    }
}

void pointyEars(Canvas& c, Color outer, Color inner, double spread, double height) {
    for (double side : {-1.0, 1.0}) {
        const double x = kCx + side * spread;
        // Multiplying the x offsets by side mirrors the ear. For the cat (spread 55, height 70)
        // the right tip is at (215, 40) and the base corners at (160, 110) and (235, 135), where
        // the head covers them.
        c.polygon({{x - side * 45, kCy - 55}, {x + side * 10, kCy - 55 - height}, {x + side * 30, kCy - 30}});
        ink(c, outer);
        c.polygon(
            {{x - side * 25, kCy - 55}, {x + side * 6, kCy - 45 - height * 0.75}, {x + side * 17, kCy - 40}});
        c.fill(Fill::solid(inner));
        c.newPath();
    }
}

void whiskers(Canvas& c, double y) {
    for (double side : {-1.0, 1.0})
        for (double dy : {-8.0, 6.0}) {
            // The two factors make the lines fan out: dy = -8 runs from 3.2 to 12 above y, dy = 6
            // from 2.4 to 9 below it. All four gather in one path for a single stroke.
            cairo_move_to(c.cr(), kCx + side * 30, y + dy * 0.4);
            cairo_line_to(c.cr(), kCx + side * 85, y + dy * 1.5);
        }
    c.stroke(kInk, 3);
}

void muzzle(Canvas& c, Color color, double y, double rx, double ry) {
    c.ellipse(kCx, y, rx, ry);
    ink(c, color);
}

void cat(Canvas& c) {
    pointyEars(c, rgb(0xf5a442), rgb(0xffc9d0), 55, 70);
    head(c, rgb(0xf5a442));
    eyes(c, kCy - 10, 38);
    nose(c, kCy + 20, 7, rgb(0xe8647a));
    whiskers(c, kCy + 28);
    smile(c, kCy + 28, 22);
}

void dog(Canvas& c) {
    head(c, rgb(0xc98b52));
    c.ellipse(kCx + 40, kCy - 25, 30, 26);
    c.fill(Fill::solid(rgb(0x8a5a32)));
    c.newPath();
    for (double side : {-1.0, 1.0}) {
        c.ellipse(kCx + side * 92, kCy, 28, 60);
        ink(c, rgb(0x6b4226));
    }
    muzzle(c, rgb(0xf3dcc0), kCy + 40, 48, 34);
    eyes(c, kCy - 20, 36);
    nose(c, kCy + 25, 12);
    smile(c, kCy + 42, 20);
    c.ellipse(kCx, kCy + 72, 11, 14);
    ink(c, rgb(0xff6f7d));
}

void bear(Canvas& c) {
    roundEars(c, rgb(0x9b6535), rgb(0xd9a877), 72, kCy - 70, 30);
    head(c, rgb(0x9b6535));
    muzzle(c, rgb(0xe2bc8c), kCy + 32, 44, 34);
    eyes(c, kCy - 18, 38);
    nose(c, kCy + 18, 11);
    smile(c, kCy + 36, 18);
}

void pig(Canvas& c) {
    for (double side : {-1.0, 1.0}) {
        c.polygon({{kCx + side * 40, kCy - 70}, {kCx + side * 85, kCy - 100}, {kCx + side * 85, kCy - 45}});
        ink(c, rgb(0xf49ab0));
    }
    head(c, rgb(0xffb6c8), 100, 86);
    eyes(c, kCy - 25, 40);
    muzzle(c, rgb(0xf58aa6), kCy + 25, 40, 28);
    for (double side : {-1.0, 1.0}) {
        c.ellipse(kCx + side * 14, kCy + 25, 7, 11);
        c.fill(Fill::solid(rgb(0x9c3f5a)));
        c.newPath();
    }
    cheeks(c, kCy + 20, 70);
}

void rabbit(Canvas& c) {
    for (double side : {-1.0, 1.0}) {
        c.ellipse(kCx + side * 38, kCy - 100, 24, 58);
        ink(c, rgb(0xf4f1ee));
        c.ellipse(kCx + side * 38, kCy - 95, 11, 42);
        c.fill(Fill::solid(rgb(0xffb3c4)));
        c.newPath();
    }
    head(c, rgb(0xf4f1ee), 90, 80);
    eyes(c, kCy - 5, 36);
    nose(c, kCy + 25, 8, rgb(0xf06d8b));
    smile(c, kCy + 32, 18);
    cheeks(c, kCy + 25, 58);
}

void mouse(Canvas& c) {
    roundEars(c, rgb(0xa7a9b4), rgb(0xffb9c6), 82, kCy - 70, 48);
    head(c, rgb(0xa7a9b4), 85, 80);
    eyes(c, kCy - 5, 32);
    nose(c, kCy + 30, 10, rgb(0xf06d8b));
    whiskers(c, kCy + 34);
}

void lion(Canvas& c) {
    c.star(kCx, kCy, 128, 100, 14);
    ink(c, rgb(0xd9731f));
    head(c, rgb(0xf7c64b), 88, 82);
    roundEars(c, rgb(0xf7c64b), rgb(0xd99a2b), 60, kCy - 62, 20);
    muzzle(c, rgb(0xfde3a1), kCy + 32, 40, 28);
    eyes(c, kCy - 15, 34);
    nose(c, kCy + 18, 10);
    smile(c, kCy + 36, 18);
}

void panda(Canvas& c) {
    roundEars(c, rgb(0x2a2a2e), rgb(0x55555c), 72, kCy - 68, 30);
    head(c, rgb(0xffffff));
    for (double side : {-1.0, 1.0}) {
        c.ellipse(kCx + side * 38, kCy - 10, 26, 32);
        c.fill(Fill::solid(rgb(0x2a2a2e)));
        c.newPath();
        c.circle(kCx + side * 38, kCy - 12, 9);
        c.fill(Fill::solid(rgb(0xffffff)));
        c.newPath();
    }
    nose(c, kCy + 28, 10);
    smile(c, kCy + 42, 16);
}

void frog(Canvas& c) {
    head(c, rgb(0x6cc24a), 105, 78);
    for (double side : {-1.0, 1.0}) {
        c.circle(kCx + side * 50, kCy - 70, 32);
        ink(c, rgb(0x6cc24a));
        c.circle(kCx + side * 50, kCy - 70, 20);
        ink(c, rgb(0xffffff));
    }
    // Height and spread repeat those of the circles above, which centres each pupil of radius 10
    // in its white of radius 20. Change them together.
    eyes(c, kCy - 70, 50, 10);
    c.newPath();
    cairo_arc(c.cr(), kCx, kCy - 10, 70, 0.2 * kPi, 0.8 * kPi);
    c.stroke(kInk, 6);
    cheeks(c, kCy + 20, 75);
}

void monkey(Canvas& c) {
    roundEars(c, rgb(0x8b5a2b), rgb(0xf1c99b), 100, kCy, 32);
    head(c, rgb(0x8b5a2b), 92, 90);
    // Three overlapping ellipses in one path and one fill merge into a single face area; ink()
    // would also show their outlines where they cross.
    c.ellipse(kCx - 28, kCy - 15, 36, 40);
    c.ellipse(kCx + 28, kCy - 15, 36, 40);
    c.ellipse(kCx, kCy + 40, 60, 40);
    c.fill(Fill::solid(rgb(0xf1c99b)));
    c.newPath();
    eyes(c, kCy - 15, 28);
    nose(c, kCy + 25, 6);
    smile(c, kCy + 45, 24);
}

void cow(Canvas& c) {
    for (double side : {-1.0, 1.0}) {
        c.polygon({{kCx + side * 45, kCy - 70}, {kCx + side * 75, kCy - 125}, {kCx + side * 70, kCy - 60}});
        ink(c, rgb(0xf2e2b6));
        c.ellipse(kCx + side * 98, kCy - 35, 32, 16);
        ink(c, rgb(0xffffff));
    }
    head(c, rgb(0xffffff), 88, 90);
    // No clip holds the patches in, so their sizes must keep them within the 88 by 90 head: they
    // reach 45 + 28 = 73 to the left and 55 + 18 = 73 to the right.
    c.ellipse(kCx - 45, kCy - 30, 28, 24);
    c.ellipse(kCx + 55, kCy + 5, 18, 22);
    c.fill(Fill::solid(rgb(0x3a3330)));
    c.newPath();
    muzzle(c, rgb(0xffb3c1), kCy + 48, 60, 34);
    for (double side : {-1.0, 1.0}) {
        c.ellipse(kCx + side * 22, kCy + 48, 7, 10);
        c.fill(Fill::solid(rgb(0x9c3f5a)));
        c.newPath();
    }
    eyes(c, kCy - 20, 30);
}

void fox(Canvas& c) {
    pointyEars(c, rgb(0xf07a2a), rgb(0x3b2a20), 60, 80);
    c.polygon({{kCx - 100, kCy - 30},
               {kCx + 100, kCy - 30},
               {kCx + 60, kCy + 60},
               {kCx, kCy + 95},
               {kCx - 60, kCy + 60}});
    ink(c, rgb(0xf07a2a));
    c.polygon({{kCx - 70, kCy + 10}, {kCx, kCy + 20}, {kCx + 70, kCy + 10}, {kCx, kCy + 92}});
    c.fill(Fill::solid(rgb(0xfff4e6)));
    c.newPath();
    eyes(c, kCy - 10, 40);
    nose(c, kCy + 70, 10);
}

void owl(Canvas& c) {
    c.polygon({{kCx - 85, kCy - 60}, {kCx - 60, kCy - 125}, {kCx - 30, kCy - 75}});
    c.polygon({{kCx + 85, kCy - 60}, {kCx + 60, kCy - 125}, {kCx + 30, kCy - 75}});
    ink(c, rgb(0x7b5236));
    head(c, rgb(0x9a6a45), 92, 100);
    for (double side : {-1.0, 1.0}) {
        c.circle(kCx + side * 40, kCy - 20, 34);
        ink(c, rgb(0xfff7e0));
    }
    eyes(c, kCy - 20, 40, 16);
    c.polygon({{kCx - 14, kCy + 15}, {kCx + 14, kCy + 15}, {kCx, kCy + 42}});
    ink(c, rgb(0xf6a623));
    c.ellipse(kCx, kCy + 70, 52, 28);
    c.fill(Fill::solid(rgb(0xd6b48a)));
    c.newPath();
}

void chick(Canvas& c) {
    c.ellipse(kCx - 10, kCy - 95, 12, 24);
    c.ellipse(kCx + 10, kCy - 98, 10, 20);
    ink(c, rgb(0xffd93b));
    head(c, rgb(0xffd93b), 92, 92);
    eyes(c, kCy - 15, 34);
    c.polygon({{kCx - 22, kCy + 15}, {kCx + 22, kCy + 15}, {kCx, kCy + 40}});
    ink(c, rgb(0xf57f20));
    cheeks(c, kCy + 20, 60);
}

void penguin(Canvas& c) {
    head(c, rgb(0x2c3e50), 95, 92);
    c.ellipse(kCx - 30, kCy + 5, 42, 55);
    c.ellipse(kCx + 30, kCy + 5, 42, 55);
    c.fill(Fill::solid(rgb(0xffffff)));
    c.newPath();
    eyes(c, kCy - 10, 30);
    c.polygon({{kCx - 25, kCy + 25}, {kCx + 25, kCy + 25}, {kCx, kCy + 55}});
    ink(c, rgb(0xf59c1a));
    cheeks(c, kCy + 30, 55);
}

void sheep(Canvas& c) {
    for (int i = 0; i < 12; ++i) {
        // The bumps lie 30 degrees apart on an ellipse: i = 3 gives a = pi / 2 and the lowest one,
        // centred on (150, 247).
        const double a = i * kPi / 6;
        c.circle(kCx + std::cos(a) * 92, kCy + std::sin(a) * 82, 34);
    }
    // The bumps reach inwards only to 58 at the sides, so this circle fills the middle of the
    // wool. It has to join the same path before inkMerged(), whose fill then covers the inner half
    // of the wide stroke and leaves one line around the fleece.
    c.circle(kCx, kCy, 100);
    inkMerged(c, rgb(0xfafafa));
    c.ellipse(kCx, kCy + 10, 58, 70);
    ink(c, rgb(0x4b4550));
    eyes(c, kCy, 24, 9);
    c.ellipse(kCx, kCy + 45, 14, 9);
    c.fill(Fill::solid(rgb(0xf49ab0)));
    c.newPath();
}

void tiger(Canvas& c) {
    roundEars(c, rgb(0xf28c28), rgb(0xfff1dc), 70, kCy - 70, 26);
    head(c, rgb(0xf28c28), 98, 88);
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            const double y = kCy - 40 + i * 30;
            c.polygon({{kCx + side * 98, y}, {kCx + side * 60, y + 8}, {kCx + side * 96, y + 16}});
        }
    c.polygon({{kCx - 15, kCy - 88}, {kCx + 15, kCy - 88}, {kCx, kCy - 55}});
    c.fill(Fill::solid(kInk));
    c.newPath();
    muzzle(c, rgb(0xfff1dc), kCy + 35, 50, 32);
    eyes(c, kCy - 18, 38);
    nose(c, kCy + 20, 10, rgb(0xe8647a));
    smile(c, kCy + 38, 20);
}

using Painter = void (*)(Canvas&);
// The position is the animal's number, so reordering changes the cards: drawObject() turns object
// 6 into item 6 / 3 = 2, the bear. With fewer than kKindSize names the last slots would be null
// pointers.
constexpr Painter kAnimals[kKindSize] = {cat,    dog, bear, pig, rabbit, mouse,   lion,  panda, frog,
                                         monkey, cow, fox,  owl, chick,  penguin, sheep, tiger};

} // namespace

// The remainder wraps numbers past the end, so 17 gives the cat again. It keeps the sign of a
// negative index, so callers must pass 0 or more.
void drawAnimal(Canvas& canvas, int index) {
    kAnimals[index % kKindSize](canvas);
}

} // namespace assetgen::memory
