// Toys and things of a child's world for the memory cards.
#include "memory_objects.h"

#include <cmath>
#include <numbers>

namespace assetgen::memory {

namespace {

// Paints one of seventeen toys and things, chosen by number through the table at the end. The
// painters use fixed coordinates in the 300 x 300 box and put the parts that lie behind, such as
// strings, stems and fins, on the canvas first. wedge only builds a path and leaves painting to
// its caller, while face paints a complete pair of eyes and a smile over a finished shape. Curves
// go straight to cairo, where the current point decides whether an arc gets joined to what came
// before.
constexpr double kPi = std::numbers::pi;

Color rgb(uint32_t hex) {
    return Color::hex(hex);
}

void wedge(Canvas& c, double cx, double cy, double r, double from, double to) {
    c.newPath();
    cairo_move_to(c.cr(), cx, cy);
    // Because the path already has a point at the centre, cairo_arc first draws a line from there
    // to the start of the arc; closing the path adds the second straight side.
    cairo_arc(c.cr(), cx, cy, r, from, to);
    cairo_close_path(c.cr());
}

void face(Canvas& c, double cx, double cy, double scale) {
    for (double side : {-1.0, 1.0}) {
        c.circle(cx + side * 22 * scale, cy - 8 * scale, 7 * scale);
        c.fill(Fill::solid(kInk));
        c.newPath();
    }
    // The path has to be empty here, or a line would lead into the smile; the newPath() after each
    // eye sees to that. Sizes follow scale, but the stroke stays 5 wide.
    cairo_arc(c.cr(), cx, cy + 2 * scale, 22 * scale, 0.2 * kPi, 0.8 * kPi);
    c.stroke(kInk, 5);
}

void beachBall(Canvas& c) {
    const uint32_t colours[] = {0xe53935, 0xffffff, 0x1e88e5, 0xffffff, 0xfdd835, 0xffffff};
    for (int i = 0; i < 6; ++i) {
        wedge(c, 150, 155, 110, i * kPi / 3, (i + 1) * kPi / 3);
        // The six slices of 60 degrees get no outline of their own. The circle stroked afterwards
        // covers their outer edge, and the white disc hides the point where they meet.
        c.fill(Fill::solid(rgb(colours[i])));
        c.newPath();
    }
    c.circle(150, 155, 110);
    c.stroke(kInk, kInkWidth);
    c.circle(150, 155, 18);
    ink(c, rgb(0xffffff));
}

void balloon(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 150, 195);
    cairo_curve_to(c.cr(), 130, 230, 175, 250, 150, 290);
    c.stroke(kInk, 3);
    c.ellipse(150, 110, 80, 95);
    ink(c, rgb(0x9c27b0));
    c.polygon({{140, 212}, {160, 212}, {150, 198}});
    ink(c, rgb(0x9c27b0));
    c.ellipse(120, 75, 14, 26);
    c.fill(Fill::solid(Color::hex(0xffffff, 0.55)));
    c.newPath();
}

void kite(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 150, 230);
    cairo_curve_to(c.cr(), 120, 260, 190, 270, 160, 295);
    c.stroke(kInk, 3);
    c.polygon({{150, 20}, {235, 110}, {150, 230}, {65, 110}});
    ink(c, rgb(0xff7043));
    c.polygon({{150, 20}, {235, 110}, {150, 110}});
    c.polygon({{150, 110}, {150, 230}, {65, 110}});
    c.fill(Fill::solid(rgb(0xffca28)));
    c.newPath();
    for (double y : {255.0, 280.0}) {
        c.polygon({{140, y}, {160, y - 10}, {160, y + 10}});
        ink(c, rgb(0x42a5f5));
    }
}

void drum(Canvas& c) {
    c.roundedRect(60, 110, 180, 130, 10);
    ink(c, rgb(0xe53935));
    c.newPath();
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(c.cr(), 60 + i * 45, 115);
        cairo_line_to(c.cr(), 82 + i * 45, 235);
    }
    c.stroke(rgb(0xffd54f), 6);
    c.ellipse(150, 110, 90, 28);
    ink(c, rgb(0xfff8e1));
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(c.cr(), 150 + side * 30, 95);
        cairo_line_to(c.cr(), 150 + side * 100, 30);
        c.stroke(rgb(0x8d6e63), 10);
        c.circle(150 + side * 100, 30, 14);
        ink(c, rgb(0xfff8e1));
    }
}

void sun(Canvas& c) {
    c.star(150, 150, 140, 95, 12);
    ink(c, rgb(0xffb300));
    c.circle(150, 150, 85);
    ink(c, rgb(0xffe14d));
    face(c, 150, 150, 1.3);
}

void star(Canvas& c) {
    c.star(150, 160, 135, 60, 5);
    ink(c, rgb(0xffd600));
    face(c, 150, 170, 1.0);
}

void heart(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 150, 270);
    // Starts and ends at the lower tip. The right half mirrors the left with x replaced by 300 -
    // x, as in 95 and 205, so change both halves alike.
    cairo_curve_to(c.cr(), 20, 180, 20, 60, 95, 55);
    cairo_curve_to(c.cr(), 130, 52, 145, 75, 150, 95);
    cairo_curve_to(c.cr(), 155, 75, 170, 52, 205, 55);
    cairo_curve_to(c.cr(), 280, 60, 280, 180, 150, 270);
    ink(c, rgb(0xff4081));
    c.ellipse(90, 110, 16, 26);
    c.fill(Fill::solid(Color::hex(0xffffff, 0.55)));
    c.newPath();
}

void moon(Canvas& c) {
    c.newPath();
    cairo_arc(c.cr(), 150, 150, 115, 0.35 * kPi, 1.65 * kPi);
    // The first arc runs clockwise along the outside, from lower right over the left to upper
    // right. This one comes back counter-clockwise around a centre further right and so cuts out
    // the hollow of the crescent. There is deliberately no new sub-path between them, because the
    // two must form one closed outline.
    cairo_arc_negative(c.cr(), 200, 140, 95, 1.5 * kPi, 0.52 * kPi);
    cairo_close_path(c.cr());
    ink(c, rgb(0xfff176));
    c.circle(90, 140, 8);
    c.fill(Fill::solid(kInk));
    c.newPath();
    for (const Point p : {Point{245, 60}, Point{265, 230}})
        c.star(p.x, p.y, 22, 9);
    ink(c, rgb(0xffd54f));
}

void flower(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 150, 150);
    cairo_line_to(c.cr(), 150, 290);
    c.stroke(rgb(0x43a047), 12);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        c.circle(150 + std::cos(a) * 60, 120 + std::sin(a) * 60, 42);
        ink(c, rgb(0xf06292));
    }
    // The petals reach inwards to 60 - 42 = 18 from the centre, so this disc of radius 40 has to
    // come last to cover their inner ends.
    c.circle(150, 120, 40);
    ink(c, rgb(0xffd54f));
}

void tree(Canvas& c) {
    c.roundedRect(128, 170, 44, 110, 8);
    ink(c, rgb(0x8d5a3b));
    for (const Point p : {Point{150, 70}, Point{95, 130}, Point{205, 130}, Point{150, 150}})
        c.circle(p.x, p.y, 62);
    // The four circles must still be one path here; inked one by one, each would keep its full
    // outline inside the crown.
    inkMerged(c, rgb(0x4caf50));
    for (const Point p : {Point{110, 110}, Point{190, 150}, Point{160, 80}})
        c.circle(p.x, p.y, 10);
    ink(c, rgb(0xe53935));
}

void house(Canvas& c) {
    c.roundedRect(70, 140, 160, 130, 6);
    ink(c, rgb(0xffe0b2));
    c.polygon({{45, 150}, {150, 45}, {255, 150}});
    ink(c, rgb(0xe53935));
    c.roundedRect(130, 195, 45, 75, 6);
    ink(c, rgb(0x8d5a3b));
    c.roundedRect(88, 165, 32, 32, 4);
    ink(c, rgb(0x81d4fa));
    c.roundedRect(190, 165, 28, 32, 4);
    ink(c, rgb(0x81d4fa));
}

void umbrella(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 150, 130);
    cairo_line_to(c.cr(), 150, 250);
    // Begins at (170 - 20, 250), exactly where the shaft ends, and swings below to (190, 250), so
    // shaft and hook are one unbroken stroke.
    cairo_arc_negative(c.cr(), 170, 250, 20, kPi, 0);
    c.stroke(kInk, 9);
    c.newPath();
    cairo_arc(c.cr(), 150, 140, 120, kPi, 2 * kPi);
    // Five scallops of width 48 fill the canopy's 240. They run from right to left because the big
    // arc ended at x 270: i = 4 leads from 270 to 222, and i = 0 ends at 30, where the canopy
    // began. The negative direction from 0 to pi passes over the top, so each scallop cuts upwards
    // into the canopy.
    for (int i = 4; i >= 0; --i)
        cairo_arc_negative(c.cr(), 54 + i * 48, 140, 24, 0, kPi);
    cairo_close_path(c.cr());
    ink(c, rgb(0x29b6f6));
    c.newPath();
    cairo_move_to(c.cr(), 150, 20);
    cairo_curve_to(c.cr(), 110, 60, 100, 110, 102, 140);
    cairo_move_to(c.cr(), 150, 20);
    cairo_curve_to(c.cr(), 190, 60, 200, 110, 198, 140);
    c.stroke(rgb(0x0277bd), 4);
}

void sailboat(Canvas& c) {
    c.polygon({{40, 200}, {260, 200}, {220, 255}, {80, 255}});
    ink(c, rgb(0xef6c00));
    c.roundedRect(146, 40, 10, 165, 4);
    ink(c, rgb(0x8d5a3b));
    c.polygon({{162, 45}, {250, 185}, {162, 185}});
    ink(c, rgb(0xffffff));
    c.polygon({{140, 70}, {140, 185}, {70, 185}});
    ink(c, rgb(0xe53935));
    c.newPath();
    // Centres are 64 apart, twice the radius, so each wave starts where the last one ended: the
    // first ends at 55 + 32 = 87 and the second starts at 119 - 32 = 87.
    for (int i = 0; i < 4; ++i)
        cairo_arc_negative(c.cr(), 55 + i * 64, 280, 32, kPi, 0);
    c.stroke(rgb(0x1e88e5), 6);
}

void rocket(Canvas& c) {
    for (double side : {-1.0, 1.0}) {
        c.polygon({{150 + side * 40, 170}, {150 + side * 85, 250}, {150 + side * 40, 235}});
        ink(c, rgb(0xe53935));
    }
    c.polygon({{130, 240}, {170, 240}, {150, 295}});
    ink(c, rgb(0xffb300));
    // The hull comes after the fins and the flame to cover their inner edges: its base spans x 110
    // to 190 at y 245, while the flame starts at y 240.
    c.newPath();
    cairo_move_to(c.cr(), 150, 20);
    cairo_curve_to(c.cr(), 215, 80, 200, 190, 190, 245);
    cairo_line_to(c.cr(), 110, 245);
    cairo_curve_to(c.cr(), 100, 190, 85, 80, 150, 20);
    ink(c, rgb(0xeceff1));
    c.circle(150, 120, 26);
    ink(c, rgb(0x4fc3f7));
}

void butterfly(Canvas& c) {
    for (double side : {-1.0, 1.0}) {
        c.ellipse(150 + side * 65, 105, 62, 58);
        ink(c, rgb(0xab47bc));
        c.ellipse(150 + side * 55, 205, 45, 48);
        ink(c, rgb(0xffa726));
        c.circle(150 + side * 68, 105, 20);
        c.fill(Fill::solid(rgb(0xffee58)));
        c.newPath();
        cairo_move_to(c.cr(), 150 + side * 6, 70);
        cairo_line_to(c.cr(), 150 + side * 35, 25);
        c.stroke(kInk, 4);
    }
    c.ellipse(150, 155, 16, 85);
    ink(c, rgb(0x5d4037));
}

void bell(Canvas& c) {
    c.newPath();
    cairo_move_to(c.cr(), 45, 235);
    cairo_curve_to(c.cr(), 80, 210, 75, 150, 85, 110);
    cairo_curve_to(c.cr(), 100, 40, 200, 40, 215, 110);
    cairo_curve_to(c.cr(), 225, 150, 220, 210, 255, 235);
    cairo_close_path(c.cr());
    ink(c, rgb(0xffc107));
    c.circle(150, 250, 24);
    ink(c, rgb(0xffa000));
    c.roundedRect(125, 30, 50, 30, 12);
    ink(c, rgb(0xe53935));
}

void rainbow(Canvas& c) {
    const uint32_t bands[] = {0xe53935, 0xfb8c00, 0xfdd835, 0x43a047, 0x1e88e5, 0x8e24aa};
    for (int i = 0; i < 6; ++i) {
        c.newPath();
        // Radii shrink by 16 from 130 to 50 while the stroke is 17 wide, so neighbouring bands
        // overlap by 1 and no gap shows between them.
        cairo_arc(c.cr(), 150, 210, 130 - i * 16, kPi, 2 * kPi);
        c.stroke(rgb(bands[i]), 17);
    }
    for (double x : {45.0, 255.0}) {
        c.circle(x - 22, 220, 26);
        c.circle(x + 22, 220, 26);
        c.circle(x, 200, 30);
        inkMerged(c, rgb(0xffffff));
    }
}

using Painter = void (*)(Canvas&);
// Object 8 is item 8 / 3 = 2 with remainder 2, the kite; moving a name gives its number to another
// thing.
constexpr Painter kThings[kKindSize] = {beachBall, balloon, kite,      drum, sun,    star,
                                        heart,     moon,    flower,    tree, house,  umbrella,
                                        sailboat,  rocket,  butterfly, bell, rainbow};

} // namespace

// As the index is only reduced by a remainder, it has to be 0 or more.
void drawThing(Canvas& canvas, int index) {
    kThings[index % kKindSize](canvas);
}

} // namespace assetgen::memory
