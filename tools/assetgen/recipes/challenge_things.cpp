// Vehicles, houses, toys and weather: the remaining subjects of the challenge pairs.
#include "challenge_subjects.h"

#include <cmath>
#include <numbers>

namespace assetgen::challenge {

namespace {

constexpr double kPi = std::numbers::pi;

// The hub is 0.45 of the wheel's radius, so a wheel of 11 gets a hub of just under 5.
void wheel(Canvas& c, double x, double y, double r) {
    blob(c, x, y, r, r, rgb(0x424242));
    c.circle(x, y, r * 0.45);
    ink(c, rgb(0xe0e0e0), 1.6);
}

void car(Canvas& c, bool v) {
    // The cabin takes a darker shade of the same colour, so the variant recolours the whole car
    // from this one choice.
    const Color body = v ? rgb(0x2f7de1) : rgb(0xff3b30);
    c.polygon({{-22, -8}, {-12, -28}, {16, -28}, {28, -8}});
    ink(c, body.darker(0.1));
    c.polygon({{-14, -10}, {-8, -23}, {0, -23}, {0, -10}});
    ink(c, rgb(0xbbe8ff), 1.8);
    c.polygon({{5, -10}, {5, -23}, {13, -23}, {20, -10}});
    ink(c, rgb(0xbbe8ff), 1.8);
    // The body starts at y -10 and covers the lower edges of the cabin and windows, so it has to
    // come after them. The wheels then go over the body.
    c.roundedRect(-44, -10, 88, 26, 10);
    shaded(c, body, 0, 2, 44);
    wheel(c, -24, 18, 11);
    wheel(c, 24, 18, 11);
}

void bus(Canvas& c, bool v) {
    c.roundedRect(-46, -30, 92, 50, 10);
    shaded(c, rgb(0xffc107), 0, -6, 46);
    for (int i = 0; i < 4; ++i) {
        // The windows start at x -40, -20, 0 and 20. The last one ends at 35, which leaves a blank
        // stretch at the right end of the bus.
        c.roundedRect(-40 + i * 20, -24, 15, 16, 3);
        ink(c, rgb(0xbbe8ff), 1.8);
    }
    c.roundedRect(-46, 2, 92, 6, 2);
    c.fill(Fill::solid(rgb(0xff7043)));
    c.newPath();
    wheel(c, -26, 22, 11);
    if (!v) wheel(c, 26, 22, 11);
}

void sailboat(Canvas& c, bool v) {
    // The mast goes first: its foot at y 18 disappears behind the hull, which begins at 16, and
    // the sails leave a gap of 3 on each side of it.
    cairo_move_to(c.cr(), 0, 18);
    cairo_line_to(c.cr(), 0, -44);
    c.stroke(rgb(0x6d4c41), 4);
    c.polygon({{3, -40}, {3, 12}, {36, 12}});
    shaded(c, art::kWhite, 16, -10, 30);
    c.polygon({{-3, -30}, {-3, 12}, {-26, 12}});
    shaded(c, rgb(0xff8a65), -12, -6, 24);
    cairo_t* cr = c.cr();
    c.newPath();
    cairo_move_to(cr, -44, 16);
    cairo_line_to(cr, 44, 16);
    cairo_line_to(cr, 30, 36);
    cairo_line_to(cr, -30, 36);
    cairo_close_path(cr);
    shaded(c, rgb(0x8d5a35), 0, 26, 40);
    if (v) {
        c.polygon({{0, -46}, {20, -40}, {0, -34}});
        ink(c, rgb(0x43a047), 2);
    }
    c.newPath();
    for (int i = 0; i < 4; ++i) {
        // Without a new sub-path, cairo_arc would join each wave to the previous one with a
        // straight line.
        cairo_new_sub_path(cr);
        // With y down, angles from 1.1 pi to 1.9 pi trace the top of the circle. Centres 24 apart
        // with radius 12 set the waves side by side, and their crests at y 32 overlap the hull's
        // bottom at 36.
        cairo_arc(cr, -36 + i * 24, 44, 12, kPi * 1.1, kPi * 1.9);
    }
    c.stroke(rgb(0x29b6f6), 4);
}

void rocket(Canvas& c, bool v) {
    cairo_t* cr = c.cr();
    // side mirrors the fin. Fins and flame are painted before the body so that it hides their
    // inner edges.
    for (double side : {-1.0, 1.0}) {
        c.polygon({{side * 14, 8}, {side * 30, 30}, {side * 14, 28}});
        ink(c, rgb(0xff3b30));
    }
    c.polygon({{-8, 30}, {8, 30}, {0, 48}});
    ink(c, rgb(0xffb300));
    c.newPath();
    cairo_move_to(cr, 0, -46);
    cairo_curve_to(cr, 22, -28, 18, 10, 14, 30);
    cairo_line_to(cr, -14, 30);
    cairo_curve_to(cr, -18, 10, -22, -28, 0, -46);
    shaded(c, rgb(0xeceff1), 0, -6, 30);
    if (v) return;
    c.circle(0, -10, 9);
    ink(c, rgb(0x4fc3f7), 3);
}

void airplane(Canvas& c, bool v) {
    c.polygon({{-6, -4}, {10, -4}, {-6, -40}, {-16, -40}});
    ink(c, rgb(0x1e88e5));
    c.polygon({{-6, 6}, {10, 6}, {-6, 40}, {-16, 40}});
    ink(c, rgb(0x1e88e5));
    // The fuselage covers y -9 to 9 and so hides the wing roots at -4 and 6; it must follow the
    // wings.
    c.roundedRect(-44, -9, 88, 18, 9);
    shaded(c, art::kWhite, 0, 0, 44);
    for (int i = 0; i < 4; ++i) {
        c.circle(-20 + i * 10, -1, 3);
        c.fill(Fill::solid(rgb(0x4fc3f7)));
        c.newPath();
    }
    if (v) return;
    c.polygon({{30, -6}, {36, -30}, {46, -30}, {44, -6}});
    ink(c, rgb(0xff3b30));
}

void house(Canvas& c, bool v) {
    if (!v) {
        c.roundedRect(16, -44, 12, 24, 2);
        ink(c, rgb(0xa1887f));
    }
    // The walls reach y 44, the same line as the door's bottom edge. The roof comes later,
    // overlaps the walls by 4 and juts out by 10 on each side.
    c.roundedRect(-34, -8, 68, 52, 3);
    shaded(c, rgb(0xfff3c4), 0, 18, 40);
    c.polygon({{-44, -4}, {0, -40}, {44, -4}});
    shaded(c, rgb(0xff5a4e), 0, -20, 44);
    c.roundedRect(-10, 18, 20, 26, 3);
    ink(c, rgb(0x8d5a35));
    for (double x : {-24.0, 16.0}) {
        c.roundedRect(x, 2, 9, 10, 1);
        ink(c, rgb(0x81d4fa), 1.6);
    }
}

void tree(Canvas& c, bool v) {
    c.roundedRect(-7, 10, 14, 36, 3);
    ink(c, rgb(0x8d5a35));
    // The three crowns hide the top of the trunk, and the lighter one goes last to lie in front.
    blob(c, -16, -4, 22, 20, rgb(0x4caf50));
    blob(c, 16, -4, 22, 20, rgb(0x4caf50));
    blob(c, 0, -22, 28, 24, rgb(0x66bb6a));
    if (!v) return;
    // Centres of the variant's apples, picked by hand to fall on the crowns; moving a crown may
    // leave one hanging in the air.
    const double apples[][2] = {{-18, -6}, {14, -24}, {18, 2}, {-6, -30}, {0, 0}};
    for (const auto& a : apples)
        blob(c, a[0], a[1], 5.5, 5.5, rgb(0xff3b30));
}

void sun(Canvas& c, bool v) {
    for (int i = 0; i < 10; ++i) {
        // Ten rays, 36 degrees apart. Each is a triangle with its base on radius 30 and its tip at
        // 46: the first has base corners near (29.6, -5.1) and (29.6, 5.1) and its tip at (46, 0).
        // The disc of radius 30 then covers the bases.
        const double a = i * kPi / 5;
        c.polygon({{std::cos(a - 0.17) * 30, std::sin(a - 0.17) * 30},
                   {std::cos(a) * 46, std::sin(a) * 46},
                   {std::cos(a + 0.17) * 30, std::sin(a + 0.17) * 30}});
        ink(c, rgb(0xffb300), 2);
    }
    blob(c, 0, 0, 30, 30, rgb(0xffd54f));
    smile(c, 0, 12, 12);
    cheeks(c, 8, 17, 4);
    // The variant swaps the eyes for dark glasses, so exactly one of the two is drawn.
    if (!v) {
        eye(c, -10, -6, 4);
        eye(c, 10, -6, 4);
        return;
    }
    // Both lenses go into one path and are inked together. They end at x -4 and 4, where the
    // bridge below connects them.
    c.roundedRect(-24, -14, 20, 13, 5);
    c.roundedRect(4, -14, 20, 13, 5);
    ink(c, rgb(0x263238), 2);
    cairo_move_to(c.cr(), -4, -10);
    cairo_line_to(c.cr(), 4, -10);
    c.stroke(rgb(0x263238), 3);
}

void flower(Canvas& c, bool v) {
    cairo_move_to(c.cr(), 0, 10);
    cairo_curve_to(c.cr(), -4, 26, 4, 36, 0, 48);
    c.stroke(rgb(0x43a047), 5);
    const Color petals = v ? rgb(0x42a5f5) : rgb(0xff6fae);
    for (int i = 0; i < 6; ++i) {
        // Six petals sit 60 degrees apart on a circle of radius 20 around (0, -10). Neighbouring
        // centres are also 20 apart, so petals of radius 13 overlap by 6, and the yellow centre
        // painted afterwards covers their inner ends.
        const double a = i * kPi / 3;
        blob(c, std::cos(a) * 20, -10 + std::sin(a) * 20, 13, 13, petals);
    }
    blob(c, 0, -10, 12, 12, rgb(0xffd54f));
    eye(c, -4, -12, 2);
    eye(c, 4, -12, 2);
}

void umbrella(Canvas& c, bool v) {
    cairo_t* cr = c.cr();
    c.newPath();
    cairo_move_to(cr, 0, -10);
    cairo_line_to(cr, 0, 34);
    // Going from pi down to 0 takes the arc through its lowest point at (8, 42), which forms the
    // hook. cairo_arc would go over the top instead.
    cairo_arc_negative(cr, 8, 34, 8, kPi, 0);
    c.stroke(rgb(0x6d4c41), 4.5);
    // Four wedges of 45 degrees fill the upper half circle from pi to 2 pi. They come after the
    // pole and cover its top end.
    for (int i = 0; i < 4; ++i) {
        c.newPath();
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 44, kPi + i * kPi / 4, kPi + (i + 1) * kPi / 4);
        cairo_close_path(cr);
        // The odd wedges stay yellow in both pictures; only the even ones change colour.
        const Color stripe = i % 2 ? rgb(0xffeb3b) : (v ? rgb(0x43a047) : rgb(0xff3b30));
        shaded(c, stripe, 0, -20, 44);
    }
}

void balloons(Canvas& c, bool v) {
    // tops and colors are read with the same index and must stay the same length.
    const double tops[][2] = {{-22, -20}, {0, -30}, {22, -20}};
    const uint32_t colors[] = {0xff3b30, 0x42a5f5, 0xffc107};
    for (int i = 0; i < 3; ++i) {
        if (v && i == 2) continue;
        // The string starts 20 below the balloon's centre, just under its lower edge at 19, and
        // all strings meet at (0, 46).
        cairo_move_to(c.cr(), tops[i][0], tops[i][1] + 20);
        cairo_line_to(c.cr(), 0, 46);
        c.stroke(rgb(0x757575), 1.6);
        blob(c, tops[i][0], tops[i][1], 15, 19, rgb(colors[i]));
    }
}

void robot(Canvas& c, bool v) {
    if (!v) {
        cairo_move_to(c.cr(), 0, -30);
        cairo_line_to(c.cr(), 0, -42);
        c.stroke(kInk, 3);
        blob(c, 0, -44, 5, 5, rgb(0xff3b30));
    }
    c.roundedRect(-30, -30, 60, 44, 10);
    shaded(c, rgb(0x90a4ae), 0, -8, 30);
    // side places the same eye at x -12 and 12; the white ring goes first because the pupil lies
    // on it.
    for (double side : {-1.0, 1.0}) {
        c.circle(side * 12, -12, 7);
        ink(c, art::kWhite, 2);
        eye(c, side * 12, -12, 3.5);
    }
    c.roundedRect(-14, 0, 28, 6, 2);
    ink(c, rgb(0xffca28), 1.6);
    c.roundedRect(-22, 18, 44, 28, 6);
    shaded(c, rgb(0x78909c), 0, 32, 22);
    c.circle(0, 31, 5);
    ink(c, rgb(0x66bb6a), 1.6);
}

void snowman(Canvas& c, bool v) {
    blob(c, 0, 24, 28, 24, art::kWhite);
    // The head reaches down to y 6 and the body begins at 0, so the head must come second to
    // overlap it.
    blob(c, 0, -12, 20, 18, art::kWhite);
    eye(c, -7, -15, 3);
    eye(c, 7, -15, 3);
    c.polygon({{-2, -10}, {2, -10}, {14, -6}, {-2, -5}});
    ink(c, rgb(0xff9800), 1.5);
    for (int i = 0; i < 3; ++i)
        blob(c, 0, 10 + i * 11, 3, 3, rgb(0x424242));
    if (v) return;
    c.roundedRect(-20, -30, 40, 6, 2);
    ink(c, rgb(0x37474f));
    // The crown ends at y -28, 2 below the top of the brim, so no gap shows between them.
    c.roundedRect(-12, -48, 24, 20, 3);
    ink(c, rgb(0x37474f));
}

void kite(Canvas& c, bool v) {
    cairo_t* cr = c.cr();
    c.newPath();
    cairo_move_to(cr, 0, 14);
    cairo_curve_to(cr, -16, 26, 16, 34, 4, 48);
    c.stroke(rgb(0x757575), 2);
    c.polygon({{0, -46}, {28, -16}, {0, 14}, {-28, -16}});
    shaded(c, rgb(0xab47bc), 0, -16, 30);
    // A translucent white triangle lightens the upper right quarter. It has no outline, and the
    // two spars are stroked over its edges afterwards.
    c.polygon({{0, -46}, {28, -16}, {0, -16}});
    c.fill(Fill::solid(Color::hex(0xffffff, 0.35)));
    c.newPath();
    cairo_move_to(cr, 0, -46);
    cairo_line_to(cr, 0, 14);
    cairo_move_to(cr, -28, -16);
    cairo_line_to(cr, 28, -16);
    c.stroke(kInk, 2);
    if (v) return;
    const double bows[][2] = {{-6, 24}, {8, 34}, {0, 44}};
    for (const auto& b : bows) {
        // The corner order is deliberately crossed: the edges meet at the bow's centre and leave
        // two triangles. Listing the corners around the edge would give a plain rectangle.
        c.polygon({{b[0] - 8, b[1] - 5}, {b[0] + 8, b[1] + 5}, {b[0] + 8, b[1] - 5}, {b[0] - 8, b[1] + 5}});
        ink(c, rgb(0xffca28), 1.6);
    }
}

using Painter = void (*)(Canvas&, bool);
// As in the food table, the position is the subject's index and the number of entries has to match
// kThingCount, or the last slots would hold null pointers.
constexpr Painter kThings[kThingCount] = {car, bus,    sailboat, rocket,   airplane, house,   tree,
                                          sun, flower, umbrella, balloons, robot,    snowman, kite};

} // namespace

// index counts within this table only, from 0 for the car to 13 for the kite.
void drawThing(Canvas& canvas, int index, bool variant) {
    kThings[index](canvas, variant);
}

} // namespace assetgen::challenge
