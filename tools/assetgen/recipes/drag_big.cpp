// Big road vehicles of the drag game: vans, buses, trucks, the ambulance and the fire engine.
#include "drag_vehicles.h"

namespace assetgen::drag {

namespace {

Color rgb(uint32_t hex) {
    return Color::hex(hex);
}

// A truck cab facing left from x0 to x1, `top` its roof line.
void cab(Canvas& c, double x0, double x1, double top, Color colour) {
    // The foot stays at 146 while the roof, window and lamp follow top. With top at 54 the window
    // spans 62 to 88 and the lamp sits at 106.
    smoothShape(c, {{x0, 146}, {x0, top + 34}, {x0 + 12, top}, {x1, top}, {x1, 146}}, 8);
    paint(c, colour);
    pane(c, {{x0 + 14, top + 8}, {x1 - 12, top + 8}, {x1 - 12, top + 34}, {x0 + 6, top + 34}}, 4);
    lamp(c, x0 + 8, top + 52, 6, rgb(0xffe066));
}

void windows(Canvas& c, double x0, double x1, double y, double h, int count) {
    // Each window gets an equal slot and keeps 3 units free on both sides. Three windows from 124
    // to 236 have slots of 37.3 and panes of 31.3, with gaps of 6. A count of zero draws nothing,
    // as the loop never runs.
    const double step = (x1 - x0) / count;
    for (int i = 0; i < count; ++i) {
        const double x = x0 + i * step + 3;
        pane(c, {{x, y}, {x + step - 6, y}, {x + step - 6, y + h}, {x, y + h}}, 4);
    }
}

void redCross(Canvas& c, double cx, double cy, double s) {
    c.newPath();
    // Both bars go into one path and one fill. At size 40 each is 40 long and 13.3 thick.
    cairo_rectangle(c.cr(), cx - s / 2, cy - s / 6, s, s / 3);
    cairo_rectangle(c.cr(), cx - s / 6, cy - s / 2, s / 3, s);
    c.fill(Fill::solid(rgb(0xe53935)));
    c.newPath();
}

void beacon(Canvas& c, double x, double y, Color colour) {
    // The position is the top left corner, not the middle, so callers place the beacon by its
    // 12-unit height above a roof.
    c.roundedRect(x, y, 26, 12, 5);
    paint(c, colour);
}

} // namespace

void drawVan(Canvas& c, int form, Color colour) {
    // The form wraps round, so 5 gives the people carrier again. Each case draws only the body and
    // its windows; the lamp and wheels after the switch are common, so every body has to suit
    // wheels at 66 and 204.
    switch (form % 5) {
    case 0: // rounded people carrier
        smoothShape(c, {{18, 146}, {18, 110}, {44, 98}, {74, 58}, {232, 54}, {244, 66}, {244, 146}}, 16);
        paint(c, colour);
        pane(c, {{80, 64}, {118, 62}, {118, 96}, {56, 98}});
        windows(c, 124, 236, 62, 34, 3);
        break;
    case 1: // panel van with a high roof
        smoothShape(c, {{16, 146}, {16, 110}, {30, 100}, {48, 60}, {64, 40}, {242, 40}, {246, 146}}, 10);
        paint(c, colour);
        pane(c, {{54, 58}, {94, 50}, {94, 96}, {34, 98}});
        c.newPath();
        cairo_move_to(c.cr(), 150, 50);
        cairo_line_to(c.cr(), 150, 140);
        c.stroke(kInk, 3);
        break;
    case 2: // delivery van: a cab before a tall box
        // The box starts at 82 and the cab ends at 92, so the cab must come second to cover the
        // box's front edge. The stripe starts at 100, clear of the cab.
        c.roundedRect(82, 28, 164, 118, 8);
        paint(c, rgb(0xf4f4f6));
        cab(c, 14, 92, 62, colour);
        c.newPath();
        cairo_rectangle(c.cr(), 100, 60, 130, 20);
        c.fill(Fill::solid(colour));
        c.newPath();
        break;
    case 3: // camper with a roof bed
        c.roundedRect(96, 22, 142, 30, 12);
        paint(c, rgb(0xf4f4f6));
        smoothShape(c, {{18, 146}, {18, 110}, {44, 98}, {70, 56}, {236, 52}, {244, 62}, {244, 146}}, 12);
        paint(c, colour);
        pane(c, {{76, 62}, {114, 60}, {114, 96}, {54, 98}});
        pane(c, {{150, 64}, {200, 64}, {200, 92}, {150, 92}}, 10);
        break;
    default: // flat-fronted bus van in two colours
        smoothShape(c, {{26, 146}, {22, 70}, {40, 44}, {226, 44}, {242, 60}, {242, 146}}, 18);
        paint(c, colour);
        {
            // The body outline is traced again inside a clip that ends at y 94, so the cream half
            // keeps the body's rounded corners. The block ends the clip; if it lasted longer, the
            // lamp and wheels below would be cut away.
            auto keep = c.saved();
            c.newPath();
            cairo_rectangle(c.cr(), 24, 44, 218, 50);
            cairo_clip(c.cr());
            smoothShape(c, {{26, 146}, {22, 70}, {40, 44}, {226, 44}, {242, 60}, {242, 146}}, 18);
            c.fill(Fill::solid(rgb(0xfff6e0)));
            c.newPath();
        }
        windows(c, 30, 236, 54, 32, 5);
        break;
    }
    lamp(c, 24, 118, 6, rgb(0xffe066));
    wheel(c, 66, 144, 22);
    wheel(c, 204, 144, 22);
}

void drawBus(Canvas& c, int form, Color colour) {
    switch (form % 3) {
    case 0: // city bus
        c.roundedRect(12, 40, 236, 108, 16);
        paint(c, colour);
        pane(c, {{20, 54}, {52, 54}, {52, 100}, {16, 100}}, 6);
        windows(c, 60, 240, 54, 36, 5);
        c.roundedRect(60, 100, 30, 42, 4);
        paint(c, colour.darker(0.25));
        break;
    case 1: // school bus with a hood
        smoothShape(c, {{10, 146}, {10, 100}, {56, 92}, {56, 40}, {248, 40}, {248, 146}}, 10);
        // The school bus keeps its own yellow and ignores the colour passed in.
        paint(c, rgb(0xffc21a));
        windows(c, 62, 244, 52, 32, 6);
        c.newPath();
        cairo_rectangle(c.cr(), 56, 100, 192, 6);
        c.fill(Fill::solid(kInk));
        c.newPath();
        break;
    default: // double-decker
        c.roundedRect(22, 6, 220, 142, 18);
        paint(c, colour);
        windows(c, 30, 236, 18, 30, 5);
        windows(c, 30, 236, 72, 30, 5);
        break;
    }
    lamp(c, 20, 124, 6, rgb(0xffe066));
    wheel(c, 58, 146, 20);
    wheel(c, 206, 146, 20);
}

void drawTruck(Canvas& c, int form, Color colour) {
    // Each case paints the load first and the cab after it, so the cab covers the front edge of
    // the load. The chassis bar then hides the lower edges of both, and the wheels go on last.
    switch (form % 4) {
    case 0: // dump truck
        smoothShape(c, {{88, 118}, {84, 56}, {250, 40}, {240, 118}}, 6);
        paint(c, rgb(0xffb300));
        cab(c, 12, 90, 54, colour);
        break;
    case 1: // box lorry
        c.roundedRect(88, 24, 158, 104, 6);
        paint(c, rgb(0xe8e8ec));
        cab(c, 12, 92, 52, colour);
        break;
    case 2: // tanker
        // The corner radius of 35 is half the height of 70, which makes both ends of the tank full
        // half circles.
        c.roundedRect(92, 54, 156, 70, 35);
        paint(c, rgb(0xcfd6de));
        c.newPath();
        cairo_rectangle(c.cr(), 100, 82, 140, 10);
        c.fill(Fill::solid(colour));
        c.newPath();
        cab(c, 12, 90, 52, colour);
        break;
    default: // flatbed with crates
        c.roundedRect(88, 112, 160, 16, 4);
        paint(c, rgb(0x8d6e63));
        for (int i = 0; i < 3; ++i) {
            // The middle crate starts 20 higher and is 20 taller, so all three bottoms rest at
            // 112, the top of the flatbed: 70 + 42 and 50 + 62.
            c.roundedRect(100 + i * 48, 70 - (i % 2) * 20, 42, 42 + (i % 2) * 20, 4);
            paint(c, rgb(i % 2 ? 0xd9a066 : 0xc58b4f));
        }
        cab(c, 12, 90, 52, colour);
        break;
    }
    c.newPath();
    cairo_rectangle(c.cr(), 12, 128, 236, 14);
    c.fill(Fill::solid(rgb(0x4a4850)));
    c.newPath();
    wheel(c, 50, 144, 22);
    wheel(c, 170, 144, 22);
    wheel(c, 218, 144, 22);
}

// The colour is ignored, and the form only chooses between a box body and a van body.
void drawAmbulance(Canvas& c, int form, Color) {
    if (form % 2 == 0) {
        // Painted before the box, whose roof at 32 covers the last two units of the beacon, which
        // ends at 34.
        beacon(c, 140, 22, rgb(0x3a7bff));
        c.roundedRect(88, 32, 158, 114, 8);
        paint(c, rgb(0xffffff));
        cab(c, 14, 96, 60, rgb(0xffffff));
        redCross(c, 168, 80, 40);
    } else {
        beacon(c, 60, 36, rgb(0x3a7bff));
        smoothShape(c, {{16, 146}, {16, 110}, {30, 100}, {48, 60}, {64, 46}, {242, 46}, {246, 146}}, 10);
        paint(c, rgb(0xffffff));
        pane(c, {{54, 60}, {94, 54}, {94, 96}, {34, 98}});
        redCross(c, 170, 86, 36);
    }
    // The stripe crosses the wheel places, so it has to be painted before the wheels.
    c.newPath();
    cairo_rectangle(c.cr(), 16, 116, 230, 8);
    c.fill(Fill::solid(rgb(0xe53935)));
    c.newPath();
    wheel(c, 62, 144, 22);
    wheel(c, 204, 144, 22);
}

// Form and colour are both ignored, so every fire engine looks the same.
void drawFireEngine(Canvas& c, int, Color) {
    // Seven rungs stand at x 100 to 220. The two rails come after them and cover the ends of the
    // rungs.
    for (int i = 0; i < 7; ++i)
        bar(c, 100 + i * 20, 30, 100 + i * 20, 42, 5, rgb(0xd0d4da));
    bar(c, 96, 30, 236, 30, 7, rgb(0xd0d4da));
    bar(c, 96, 42, 236, 42, 7, rgb(0xd0d4da));
    c.roundedRect(84, 50, 162, 96, 6);
    paint(c, rgb(0xe53935));
    cab(c, 12, 92, 46, rgb(0xe53935));
    // The beacon spans 34 to 46 and stands exactly on the cab roof at 46.
    beacon(c, 40, 34, rgb(0x3a7bff));
    c.circle(170, 96, 22);
    paint(c, rgb(0xf2c94c));
    c.newPath();
    cairo_rectangle(c.cr(), 12, 126, 234, 8);
    c.fill(Fill::solid(rgb(0xffffff)));
    c.newPath();
    wheel(c, 50, 144, 22);
    wheel(c, 170, 144, 22);
    wheel(c, 218, 144, 22);
}

} // namespace assetgen::drag
