// Cars of the drag game: everyday cars in eight shapes, the police car and the racing cars.
#include "drag_vehicles.h"

#include <iterator>

namespace assetgen::drag {

namespace {

Color rgb(uint32_t hex) {
    return Color::hex(hex);
}

void headlight(Canvas& c, double x, double y) {
    lamp(c, x, y, 6, rgb(0xffe066));
}
void taillight(Canvas& c, double x, double y) {
    lamp(c, x, y, 5, rgb(0xff4040));
}

// The taxi and the police car draw this body too and place their signs by its numbers, so a change
// to the roof or the sides must be checked against both.
void sedan(Canvas& c, Color colour) {
    smoothShape(
        c,
        {{16, 146}, {16, 112}, {40, 102}, {82, 98}, {106, 66}, {170, 64}, {198, 96}, {238, 100}, {244, 146}},
        12);
    paint(c, colour);
    pane(c, {{102, 72}, {134, 70}, {134, 98}, {88, 98}});
    pane(c, {{142, 70}, {166, 70}, {188, 97}, {142, 98}});
    headlight(c, 24, 116);
    taillight(c, 238, 110);
    wheel(c, 62, 144, 22);
    wheel(c, 196, 144, 22);
}

// The rally car adds its spoiler and number disc to this finished shape, so those follow from the
// roof and door positions here.
void hatchback(Canvas& c, Color colour) {
    smoothShape(c, {{30, 146}, {30, 112}, {52, 104}, {88, 100}, {112, 66}, {192, 64}, {228, 98}, {232, 146}},
                14);
    paint(c, colour);
    pane(c, {{108, 72}, {146, 70}, {146, 100}, {94, 100}});
    pane(c, {{154, 70}, {188, 70}, {214, 98}, {154, 100}});
    headlight(c, 38, 116);
    taillight(c, 226, 112);
    wheel(c, 72, 144, 22);
    wheel(c, 192, 144, 22);
}

void beetle(Canvas& c, Color colour) {
    // The radius of 34 is more than the edges allow, and smoothShape cuts it at each corner. At
    // (24, 112) the shorter edge is about 34 long, so the rounding there is about 17.
    smoothShape(c, {{22, 146}, {24, 112}, {60, 96}, {96, 58}, {164, 56}, {214, 92}, {238, 146}}, 34);
    paint(c, colour);
    pane(c, {{100, 70}, {128, 66}, {128, 96}, {80, 98}}, 8);
    pane(c, {{136, 66}, {162, 68}, {190, 96}, {136, 96}}, 8);
    headlight(c, 34, 112);
    wheel(c, 66, 146, 21);
    wheel(c, 196, 146, 21);
}

void pickup(Canvas& c, Color colour) {
    smoothShape(
        c, {{14, 146}, {14, 110}, {36, 102}, {80, 98}, {98, 62}, {150, 60}, {154, 98}, {246, 98}, {246, 146}},
        10);
    paint(c, colour);
    pane(c, {{100, 68}, {144, 66}, {146, 98}, {88, 98}});
    // Painted after the body, so the dark strip from 86 to 100 covers the edge of the load bed at
    // 98.
    c.roundedRect(160, 86, 86, 14, 4);
    paint(c, colour.darker(0.25));
    headlight(c, 22, 114);
    taillight(c, 240, 112);
    wheel(c, 60, 144, 23);
    wheel(c, 206, 144, 23);
}

void taxi(Canvas& c, Color) {
    // The sedan has to be complete before the sign and the checks go on, or its solid paint would
    // cover them. The passed colour is ignored. The roof sign also gives the taxi a different
    // outline from the sedan.
    sedan(c, rgb(0xffcc1a));
    c.roundedRect(116, 48, 40, 18, 5);
    paint(c, rgb(0xffffff));
    c.text("TAXI", 136, 57, 11, Fill::solid(kInk));
    for (int i = 0; i < 8; ++i) {
        c.newPath();
        // Odd squares sit 6 lower than even ones, which makes two staggered rows of checks between
        // x 88 and 178.
        cairo_rectangle(c.cr(), 88 + i * 12, 106 + (i % 2) * 6, 6, 6);
        c.fill(Fill::solid(kInk));
    }
    c.newPath();
}

void jeep(Canvas& c, Color colour) {
    // The spare wheel reaches from x 192 to 236. It is painted first, so the body, which ends at
    // 208, covers its front part.
    c.circle(214, 106, 22);
    paint(c, rgb(0x33313a));
    smoothShape(c, {{18, 146}, {18, 100}, {72, 96}, {86, 56}, {202, 54}, {208, 60}, {208, 146}}, 8);
    paint(c, colour);
    pane(c, {{92, 64}, {140, 62}, {140, 96}, {82, 96}}, 4);
    pane(c, {{148, 62}, {198, 62}, {198, 96}, {148, 96}}, 4);
    headlight(c, 26, 110);
    wheel(c, 60, 142, 25);
    wheel(c, 176, 142, 25);
}

void convertible(Canvas& c, Color colour) {
    c.circle(150, 78, 14);
    paint(c, rgb(0xffd2a6));
    c.roundedRect(130, 62, 40, 12, 6);
    paint(c, rgb(0xe04848));
    // The windscreen comes before the body, so the body's top edge is painted over its foot.
    pane(c, {{100, 102}, {114, 78}, {122, 78}, {112, 102}}, 2);
    smoothShape(c, {{16, 146}, {16, 114}, {40, 106}, {104, 102}, {226, 100}, {244, 112}, {244, 146}}, 12);
    paint(c, colour);
    headlight(c, 24, 118);
    taillight(c, 238, 116);
    wheel(c, 62, 146, 21);
    wheel(c, 198, 146, 21);
}

void mini(Canvas& c, Color colour) {
    smoothShape(c, {{42, 146}, {42, 108}, {62, 100}, {90, 98}, {104, 62}, {196, 60}, {214, 80}, {220, 146}},
                14);
    paint(c, colour);
    // Painted over the finished body, so the white strip from 56 to 66 replaces the coloured roof
    // line.
    c.roundedRect(100, 56, 100, 10, 5);
    paint(c, rgb(0xffffff));
    pane(c, {{108, 70}, {150, 70}, {150, 98}, {96, 98}});
    pane(c, {{158, 70}, {192, 70}, {206, 96}, {158, 98}});
    headlight(c, 50, 114);
    wheel(c, 80, 146, 20);
    wheel(c, 186, 146, 20);
}

using Form = void (*)(Canvas&, Color);
// A car's form number is an index here, so reordering the table changes which shape a given
// vehicle gets. All entries share one signature, which is why taxi accepts a colour it does not
// use.
constexpr Form kCars[] = {sedan, hatchback, beetle, pickup, taxi, jeep, convertible, mini};

void lightBar(Canvas& c, double x, double y) {
    c.roundedRect(x, y, 44, 12, 5);
    paint(c, rgb(0x555560));
    // The lamps sit a quarter of the 44-unit width from each end, at 11 and 33.
    lamp(c, x + 11, y + 6, 6, rgb(0x3a7bff));
    lamp(c, x + 33, y + 6, 6, rgb(0xff3a3a));
}

} // namespace

void drawCar(Canvas& c, int form, Color colour) {
    // Forms past the table wrap round: 8 is a sedan again and 9 a hatchback.
    kCars[form % std::size(kCars)](c, colour);
}

void drawPoliceCar(Canvas& c, int, Color) {
    // The light bar spans 54 to 66 and is painted first, so the sedan's roof at about 65 covers
    // its foot.
    lightBar(c, 114, 54);
    sedan(c, rgb(0xffffff));
    c.newPath();
    // The stripe ends at 120, just above the wheel tops at 122, so it can be painted after the
    // sedan without touching its wheels.
    cairo_rectangle(c.cr(), 60, 104, 140, 16);
    c.fill(Fill::solid(rgb(0x1f4fa8)));
    c.newPath();
    c.text("POLICE", 130, 113, 12, Fill::solid(rgb(0xffffff)));
}

void drawRaceCar(Canvas& c, int form, Color colour) {
    // Each case paints its own wheels, as their sizes and places differ; the rally car gets them
    // from hatchback.
    switch (form % 4) {
    case 0: // open wheels with a rear wing
        bar(c, 214, 96, 220, 70, 8, kInk);
        c.roundedRect(200, 60, 50, 12, 4);
        paint(c, colour.darker(0.3));
        smoothShape(c, {{10, 138}, {14, 124}, {110, 112}, {130, 92}, {170, 90}, {230, 108}, {234, 140}}, 10);
        paint(c, colour);
        c.circle(152, 90, 13);
        paint(c, rgb(0xffffff));
        wheel(c, 54, 140, 24);
        wheel(c, 206, 138, 28);
        break;
    case 1: // rally hatch with a number
        hatchback(c, colour);
        c.roundedRect(194, 56, 40, 10, 4);
        paint(c, kInk);
        // The disc spans x 114 to 142, between the wheels, which end at 94 and start again at 170.
        c.circle(128, 118, 14);
        paint(c, rgb(0xffffff));
        c.text("7", 128, 118, 16, Fill::solid(kInk));
        break;
    case 2: // low sports coupe
        smoothShape(c, {{10, 146}, {12, 120}, {70, 108}, {116, 80}, {176, 78}, {240, 104}, {248, 146}}, 16);
        paint(c, colour);
        pane(c, {{118, 86}, {170, 84}, {196, 104}, {100, 106}}, 8);
        c.newPath();
        cairo_rectangle(c.cr(), 30, 124, 200, 8);
        c.fill(Fill::solid(rgb(0xffffff)));
        c.newPath();
        wheel(c, 58, 146, 20);
        wheel(c, 200, 146, 20);
        break;
    default: // dragster: long nose, tiny front wheels, huge rear wheels
        smoothShape(c, {{6, 142}, {10, 132}, {140, 120}, {160, 98}, {196, 96}, {214, 120}, {214, 142}}, 8);
        paint(c, colour);
        c.circle(180, 98, 12);
        paint(c, rgb(0xffffff));
        bar(c, 222, 90, 226, 40, 7, kInk);
        c.roundedRect(206, 30, 46, 12, 4);
        paint(c, colour.darker(0.3));
        // The radii are 14 and 36, so the centres are set at different heights to bring the wheel
        // bottoms to 164 and 166.
        wheel(c, 28, 150, 14);
        wheel(c, 204, 130, 36);
        break;
    }
}

} // namespace assetgen::drag
