// Fruit, vegetables and sweets for the memory cards.
#include "memory_objects.h"

#include <cmath>
#include <numbers>

namespace assetgen::memory {

namespace {

// Paints one of seventeen foods, chosen by number through the table at the end. Each painter works
// in fixed coordinates of the 300 x 300 box and builds its picture from back to front: stalks and
// leaves mostly first, then the body with its dark outline, then seeds, highlights or sprinkles on
// top. Curved bodies are built directly as cairo paths, so they begin with newPath() to drop
// leftover points. Scattered details come from fixed arithmetic, not random numbers, so their
// layout is the same on each run.
constexpr double kPi = std::numbers::pi;

Color rgb(uint32_t hex) {
    return Color::hex(hex);
}

void shine(Canvas& c, double x, double y, double rx, double ry) {
    c.ellipse(x, y, rx, ry);
    c.fill(Fill::solid(Color::hex(0xffffff, 0.6)));
    c.newPath();
}

// x and y are the point where the leaf is attached: the ellipse starts at the origin of the moved
// axes and runs length along the angle, where -90 points straight up. keep restores the transform
// at the end, so the caller's next shape is back in its own coordinates.
void leaf(Canvas& c, double x, double y, double angleDegrees, double length = 50) {
    auto keep = c.saved();
    cairo_translate(c.cr(), x, y);
    cairo_rotate(c.cr(), angleDegrees * kPi / 180);
    c.ellipse(length / 2, 0, length / 2, length / 5);
    ink(c, rgb(0x5bb84a));
}

void stalk(Canvas& c, double x0, double y0, double x1, double y1) {
    cairo_move_to(c.cr(), x0, y0);
    cairo_line_to(c.cr(), x1, y1);
    c.stroke(rgb(0x6b4226), 9);
}

void apple(Canvas& c) {
    stalk(c, 150, 85, 160, 50);
    leaf(c, 160, 62, -25);
    c.newPath();
    cairo_move_to(c.cr(), 150, 90);
    // The last two curves mirror the first two around x = 150, so each x on the left has a partner
    // at 300 - x, such as 20 and 280. Edit both sides together.
    cairo_curve_to(c.cr(), 60, 40, 20, 170, 90, 250);
    cairo_curve_to(c.cr(), 120, 280, 135, 260, 150, 258);
    cairo_curve_to(c.cr(), 165, 260, 180, 280, 210, 250);
    cairo_curve_to(c.cr(), 280, 170, 240, 40, 150, 90);
    ink(c, rgb(0xe8383d));
    shine(c, 100, 130, 16, 28);
}

void banana(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 60, 80);
    cairo_curve_to(c.cr(), 40, 220, 180, 280, 260, 190);
    cairo_curve_to(c.cr(), 190, 220, 100, 190, 90, 80);
    cairo_close_path(c.cr());
    ink(c, rgb(0xffdd3c));
    c.roundedRect(55, 62, 34, 24, 6);
    ink(c, rgb(0x7a5a2a));
}

void strawberry(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 150, 265);
    cairo_curve_to(c.cr(), 40, 180, 50, 80, 150, 90);
    cairo_curve_to(c.cr(), 250, 80, 260, 180, 150, 265);
    ink(c, rgb(0xee2f4a));
    for (int i = 0; i < 12; ++i) {
        // i % 4 is the column and i / 4 the row, with the middle row shifted by 16 to stagger the
        // seeds: i = 5 lands on (149, 170).
        c.ellipse(100 + (i % 4) * 33 + (i / 4 % 2) * 16, 130 + (i / 4) * 40, 4, 6);
        c.fill(Fill::solid(rgb(0xffe98a)));
        c.newPath();
    }
    c.star(150, 92, 50, 18, 5, 180);
    ink(c, rgb(0x4fae3c));
}

void orange(Canvas& c) {
    c.circle(150, 165, 100);
    ink(c, rgb(0xff9a1f));
    for (int i = 0; i < 10; ++i) {
        // The remainders scatter the pores in a fixed pattern: i = 3 gives 111 % 90 = 21 and 159 %
        // 90 = 69, so (131, 199). Offsets stay within 0 to 89, which keeps each pore inside the
        // circle of radius 100.
        c.circle(110 + (i * 37) % 90, 130 + (i * 53) % 90, 3);
        c.fill(Fill::solid(rgb(0xe07a10)));
        c.newPath();
    }
    leaf(c, 150, 68, -30);
    shine(c, 105, 120, 18, 26);
}

void pear(Canvas& c) {
    stalk(c, 150, 75, 145, 40);
    c.newPath();
    cairo_move_to(c.cr(), 150, 70);
    cairo_curve_to(c.cr(), 110, 70, 115, 140, 85, 175);
    cairo_curve_to(c.cr(), 40, 240, 100, 275, 150, 272);
    cairo_curve_to(c.cr(), 200, 275, 260, 240, 215, 175);
    cairo_curve_to(c.cr(), 185, 140, 190, 70, 150, 70);
    ink(c, rgb(0xb5d94a));
    shine(c, 115, 200, 14, 26);
}

void cherries(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 95, 210);
    cairo_curve_to(c.cr(), 110, 120, 150, 80, 175, 55);
    cairo_move_to(c.cr(), 205, 200);
    cairo_curve_to(c.cr(), 200, 130, 185, 90, 175, 55);
    c.stroke(rgb(0x5a8a2a), 8);
    leaf(c, 175, 55, -20, 60);
    for (double x : {95.0, 205.0}) {
        c.circle(x, 220, 50);
        ink(c, rgb(0xc8102e));
        shine(c, x - 18, 205, 9, 14);
    }
}

void grapes(Canvas& c) {
    stalk(c, 150, 70, 160, 35);
    leaf(c, 158, 55, 10, 60);
    const int rows[] = {4, 3, 2, 1};
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < rows[r]; ++i) {
            // Subtracting half of the last index centres each row on x = 150: the row of four sits
            // at 78, 126, 174 and 222. The 2.0 matters, as integer division would turn 1.5 into 1
            // and shift the even rows.
            c.circle(150 + (i - (rows[r] - 1) / 2.0) * 48, 100 + r * 44, 28);
            ink(c, rgb(0x8e44ad));
        }
}

void watermelon(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 30, 110);
    // Going backwards from pi to 0 passes through pi / 2, which points down on screen, so this is
    // the lower half. The flesh repeats it with radius 104 and leaves 16 of rind.
    cairo_arc_negative(c.cr(), 150, 110, 120, kPi, 0);
    cairo_close_path(c.cr());
    ink(c, rgb(0x3f9b3a));
    c.newPath();
    cairo_move_to(c.cr(), 46, 110);
    cairo_arc_negative(c.cr(), 150, 110, 104, kPi, 0);
    cairo_close_path(c.cr());
    c.fill(Fill::solid(rgb(0xff4f5e)));
    c.newPath();
    for (int i = 0; i < 7; ++i) {
        const double a = kPi * (0.15 + i * 0.1);
        c.ellipse(150 + std::cos(a) * 60, 110 + std::sin(a) * 55, 5, 8);
    }
    c.fill(Fill::solid(kInk));
    c.newPath();
}

void lemon(Canvas& c) {
    c.ellipse(150, 160, 115, 80);
    c.ellipse(40, 160, 18, 14);
    c.ellipse(260, 160, 18, 14);
    ink(c, rgb(0xfff04a));
    shine(c, 110, 130, 28, 14);
}

void pineapple(Canvas& c) {
    for (double a : {-40.0, -15.0, 15.0, 40.0})
        leaf(c, 150, 100, -90 + a, 80);
    c.ellipse(150, 185, 75, 95);
    ink(c, rgb(0xf2b632));
    auto keep = c.saved();
    // This clip ellipse is 3 smaller than the body on each side, half the outline's width, so the
    // crossing lines stop short of the outline. The clip lasts until keep restores the state at
    // the end of the function, so the stroke below must stay within its lifetime.
    c.ellipse(150, 185, 72, 92);
    cairo_clip(c.cr());
    c.newPath();
    for (int i = -4; i <= 4; ++i) {
        cairo_move_to(c.cr(), 150 + i * 35 - 100, 90);
        cairo_line_to(c.cr(), 150 + i * 35 + 100, 290);
        cairo_move_to(c.cr(), 150 + i * 35 + 100, 90);
        cairo_line_to(c.cr(), 150 + i * 35 - 100, 290);
    }
    c.stroke(rgb(0xb07a1a), 4);
}

void carrot(Canvas& c) {
    for (double a : {-30.0, 0.0, 30.0})
        leaf(c, 190, 95, -60 + a, 70);
    c.newPath();
    cairo_move_to(c.cr(), 160, 70);
    cairo_curve_to(c.cr(), 230, 80, 240, 130, 220, 140);
    cairo_line_to(c.cr(), 60, 260);
    cairo_curve_to(c.cr(), 50, 265, 45, 255, 55, 245);
    cairo_close_path(c.cr());
    ink(c, rgb(0xff8a1c));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(c.cr(), 160 - i * 35, 130 + i * 30);
        cairo_line_to(c.cr(), 185 - i * 35, 140 + i * 30);
    }
    c.stroke(rgb(0xd0661a), 4);
}

void mushroom(Canvas& c) {
    c.roundedRect(115, 150, 70, 110, 25);
    ink(c, rgb(0xfff3dc));
    c.newPath();
    cairo_move_to(c.cr(), 30, 170);
    // A curve with both control points at y 40 climbs only three quarters of the way to them: 170
    // - 0.75 * 130 = 72.5. The highest spot reaches y 75, so a flatter cap would no longer hold
    // it.
    cairo_curve_to(c.cr(), 30, 40, 270, 40, 270, 170);
    cairo_close_path(c.cr());
    ink(c, rgb(0xe53935));
    for (const Point p : {Point{95, 120}, Point{160, 90}, Point{215, 135}, Point{140, 145}})
        c.circle(p.x, p.y, 15);
    c.fill(Fill::solid(rgb(0xffffff)));
    c.newPath();
}

void iceCream(Canvas& c) {
    c.polygon({{95, 150}, {205, 150}, {150, 285}});
    ink(c, rgb(0xe3a857));
    c.circle(120, 125, 45);
    ink(c, rgb(0xffc0d6));
    c.circle(180, 125, 45);
    ink(c, rgb(0x9be3c8));
    c.circle(150, 80, 45);
    ink(c, rgb(0x8b5a3c));
    c.circle(150, 35, 14);
    ink(c, rgb(0xe8263a));
}

void cupcake(Canvas& c) {
    c.polygon({{80, 170}, {220, 170}, {200, 270}, {100, 270}});
    ink(c, rgb(0x4fc3f7));
    c.newPath();
    cairo_move_to(c.cr(), 65, 175);
    cairo_curve_to(c.cr(), 40, 110, 110, 60, 150, 70);
    cairo_curve_to(c.cr(), 190, 60, 260, 110, 235, 175);
    cairo_close_path(c.cr());
    ink(c, rgb(0xfff0f5));
    for (int i = 0; i < 8; ++i) {
        c.roundedRect(90 + (i * 41) % 120, 95 + (i * 29) % 60, 14, 6, 3);
        c.fill(Fill::solid(i % 2 ? rgb(0xff5fa2) : rgb(0x7ed957)));
        c.newPath();
    }
    c.circle(150, 55, 18);
    ink(c, rgb(0xe8263a));
}

void lollipop(Canvas& c) {
    c.roundedRect(142, 150, 16, 130, 8);
    ink(c, rgb(0xfafafa));
    c.circle(150, 115, 90);
    ink(c, rgb(0xff6fb5));
    c.newPath();
    // Three turns of short straight pieces. The radius grows to about 84.6, and half the stroke
    // width adds 5, so the spiral just stays within the sweet's radius of 90. On an empty path the
    // first cairo_line_to acts as a move, which is why newPath() comes before the loop.
    for (double t = 0; t < 6 * kPi; t += 0.2) {
        const double r = t * 4.5;
        cairo_line_to(c.cr(), 150 + std::cos(t) * r, 115 + std::sin(t) * r);
    }
    c.stroke(rgb(0xfff27a), 10);
}

// A ring: the inner circle runs the other way, so the winding rule leaves a hole.
void ring(Canvas& c, double cx, double cy, double outer, double inner) {
    c.newPath();
    cairo_arc(c.cr(), cx, cy, outer, 0, 2 * kPi);
    cairo_new_sub_path(c.cr());
    cairo_arc_negative(c.cr(), cx, cy, inner, 2 * kPi, 0);
}

void donut(Canvas& c) {
    ring(c, 150, 160, 110, 35);
    ink(c, rgb(0xe0a05a));
    ring(c, 150, 155, 90, 45);
    c.fill(Fill::solid(rgb(0xff7fbf)));
    c.newPath();
    for (int i = 0; i < 10; ++i) {
        // 0.63 is close to 2 * pi / 10, so ten sprinkles go once around, at radius 68 about midway
        // between the icing's edges of 45 and 90.
        const double a = i * 0.63;
        c.roundedRect(150 + std::cos(a) * 68 - 6, 155 + std::sin(a) * 68 - 3, 12, 6, 3);
        c.fill(Fill::solid(i % 2 ? rgb(0xffffff) : rgb(0x4fc3f7)));
        c.newPath();
    }
}

void cheese(Canvas& c) {
    c.polygon({{40, 220}, {260, 220}, {260, 140}, {60, 120}});
    ink(c, rgb(0xffc93c));
    c.polygon({{40, 220}, {60, 120}, {260, 140}, {200, 80}});
    ink(c, rgb(0xffe07a));
    for (const Point p : {Point{100, 175}, Point{170, 190}, Point{220, 165}})
        c.circle(p.x, p.y, 14);
    c.fill(Fill::solid(rgb(0xe0a020)));
    c.newPath();
}

using Painter = void (*)(Canvas&);
// Order is meaning here too: object 7 is item 7 / 3 = 2 with remainder 1, the strawberry.
constexpr Painter kFood[kKindSize] = {apple,    banana,     strawberry, orange,    pear,   cherries,
                                      grapes,   watermelon, lemon,      pineapple, carrot, mushroom,
                                      iceCream, cupcake,    lollipop,   donut,     cheese};

} // namespace

// Wraps at kKindSize; the index must not be negative, since the remainder would be negative too.
void drawFood(Canvas& canvas, int index) {
    kFood[index % kKindSize](canvas);
}

} // namespace assetgen::memory
