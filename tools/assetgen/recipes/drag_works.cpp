// Working machines of the drag game: skid-steer loaders, hammer diggers, excavators and tractors.
#include "drag_vehicles.h"

namespace assetgen::drag {

namespace {

Color rgb(uint32_t hex) {
    return Color::hex(hex);
}

// A loader bucket opening to the left, its top-right corner at (x, y).
void bucket(Canvas& c, double x, double y, double size) {
    smoothShape(c, {{x, y}, {x - size, y + size * 0.15}, {x - size * 1.1, y + size * 0.9}, {x, y + size}}, 5);
    paint(c, kSteel);
}

// A hydraulic hammer hanging from (x, y), its chisel pointing down.
void hammer(Canvas& c, double x, double y) {
    c.roundedRect(x - 11, y, 22, 38, 5);
    paint(c, rgb(0x4a4850));
    c.polygon({{x - 5, y + 38}, {x + 5, y + 38}, {x, y + 58}});
    paint(c, kSteel);
}

// A cab with a roof and a big window, facing left.
void cabin(Canvas& c, double x0, double x1, double top, double bottom, Color colour) {
    smoothShape(c, {{x0, bottom}, {x0 + 6, top}, {x1, top}, {x1, bottom}}, 6);
    paint(c, colour);
    pane(c, {{x0 + 12, top + 8}, {x1 - 8, top + 8}, {x1 - 8, bottom - 10}, {x0 + 8, bottom - 10}}, 4);
}

void skidSteer(Canvas& c, Color colour, double bucketX, double bucketY, bool tracks) {
    bar(c, 204, 64, bucketX + 8, bucketY + 10, 12, colour.darker(0.2));
    bucket(c, bucketX + 12, bucketY, 36);
    smoothShape(c, {{92, 134}, {92, 92}, {120, 50}, {178, 48}, {230, 60}, {232, 134}}, 10);
    paint(c, colour);
    pane(c, {{122, 58}, {172, 56}, {172, 98}, {104, 98}}, 4);
    c.newPath();
    for (double x : {134.0, 148.0, 160.0}) {
        cairo_move_to(c.cr(), x, 58);
        cairo_line_to(c.cr(), x - 6, 98);
    }
    c.stroke(kInk, 3);
    if (tracks) {
        track(c, 86, 238, 36);
        return;
    }
    wheel(c, 122, 142, 24);
    wheel(c, 204, 142, 24);
}

// A tracked digger: its house, boom and stick; the tool hangs at the returned point.
Point digger(Canvas& c, Color colour, Point elbow, Point tip, double houseLeft) {
    track(c, houseLeft - 6, 246, 34);
    smoothShape(c,
                {{houseLeft, 130},
                 {houseLeft, 72},
                 {houseLeft + 30, 50},
                 {houseLeft + 70, 48},
                 {houseLeft + 70, 80},
                 {246, 80},
                 {246, 130}},
                8);
    paint(c, colour);
    pane(c,
         {{houseLeft + 10, 74},
          {houseLeft + 30, 58},
          {houseLeft + 60, 58},
          {houseLeft + 60, 100},
          {houseLeft + 10, 100}},
         4);
    bar(c, houseLeft + 20, 110, elbow.x, elbow.y, 16, colour);
    bar(c, elbow.x, elbow.y, tip.x, tip.y, 12, colour.darker(0.15));
    return tip;
}

} // namespace

void drawBobcat(Canvas& c, int form, Color colour) {
    switch (form % 3) {
    case 0:
        skidSteer(c, colour, 40, 124, false);
        break; // bucket on the ground
    case 1:
        skidSteer(c, colour, 40, 24, false);
        break; // bucket raised
    default:
        skidSteer(c, colour, 36, 80, true);
        break; // on tracks
    }
}

void drawPecker(Canvas& c, int form, Color colour) {
    switch (form % 3) {
    case 0: {
        const Point tip = digger(c, colour, {70, 34}, {40, 86}, 110);
        hammer(c, tip.x, tip.y);
        break;
    }
    case 1: // wheeled, with a stabiliser leg
        bar(c, 226, 110, 246, 158, 8, kSteel);
        c.roundedRect(96, 80, 150, 56, 10);
        paint(c, colour);
        cabin(c, 130, 196, 30, 82, colour);
        bar(c, 110, 96, 66, 40, 14, colour);
        bar(c, 66, 40, 36, 90, 11, colour.darker(0.15));
        hammer(c, 36, 90);
        wheel(c, 128, 142, 24);
        wheel(c, 214, 142, 24);
        break;
    default: {
        skidSteer(c, colour, 30, 64, false);
        hammer(c, 28, 70);
        break;
    }
    }
}

void drawExcavator(Canvas& c, int form, Color colour) {
    switch (form % 4) {
    case 0:
        bucket(c, digger(c, colour, {60, 20}, {30, 60}, 110).x + 14, 60, 30);
        break; // arm up
    case 1:
        bucket(c, digger(c, colour, {80, 40}, {26, 120}, 110).x + 14, 118, 30);
        break; // digging
    case 2:
        bucket(c, digger(c, colour, {40, 36}, {14, 90}, 120).x + 14, 88, 26);
        break; // long reach
    default:   // mini, with a blade
        c.roundedRect(74, 126, 24, 30, 4);
        paint(c, kSteel);
        bucket(c, digger(c, colour, {90, 50}, {60, 110}, 130).x + 12, 108, 26);
        break;
    }
}

void drawTractor(Canvas& c, int form, Color colour) {
    const Color hood = colour;
    switch (form % 4) {
    case 0: // classic, with an exhaust pipe
        bar(c, 96, 40, 96, 76, 8, rgb(0x4a4850));
        smoothShape(c, {{30, 136}, {34, 92}, {150, 76}, {152, 136}}, 10);
        paint(c, hood);
        cabin(c, 144, 222, 26, 110, hood.darker(0.15));
        break;
    case 1: // with a front loader
        bar(c, 170, 60, 40, 100, 10, kSteel);
        bucket(c, 40, 96, 34);
        smoothShape(c, {{40, 136}, {44, 92}, {150, 78}, {152, 136}}, 10);
        paint(c, hood);
        cabin(c, 144, 222, 30, 110, hood.darker(0.15));
        break;
    case 2: // open vintage: seat and steering wheel, no cab
        smoothShape(c, {{30, 136}, {34, 96}, {140, 86}, {142, 136}}, 14);
        paint(c, hood);
        bar(c, 150, 100, 130, 70, 6, kInk);
        c.ellipse(130, 70, 16, 5);
        paint(c, rgb(0x4a4850));
        c.roundedRect(160, 70, 30, 12, 5);
        paint(c, rgb(0x6d4c41));
        bar(c, 60, 60, 60, 88, 8, rgb(0x4a4850));
        break;
    default: // compact, with a square cab
        smoothShape(c, {{50, 140}, {52, 100}, {140, 90}, {142, 140}}, 10);
        paint(c, hood);
        cabin(c, 120, 220, 36, 118, rgb(0xf4f4f6));
        break;
    }
    wheel(c, 70, 144, 22);
    wheel(c, 196, 126, 40);
}

} // namespace assetgen::drag
