// Two-wheelers and the blimp of the drag game.
#include "drag_vehicles.h"

namespace assetgen::drag {

namespace {

Color rgb(uint32_t hex) {
    return Color::hex(hex);
}

} // namespace

void drawMotorbike(Canvas& c, int form, Color colour) {
    const bool dirt = form % 2 == 1;
    const double wheelY = dirt ? 136 : 140, r = dirt ? 30 : 26;
    bar(c, 206, wheelY, 150, 100, 8, rgb(0x4a4850));   // swing arm
    bar(c, 50, wheelY, 82, dirt ? 46 : 60, 8, kSteel); // front fork
    if (dirt) {
        smoothShape(c, {{70, 70}, {150, 64}, {236, 80}, {176, 100}, {110, 112}}, 10);
        paint(c, colour);
        c.roundedRect(130, 56, 70, 12, 6);
        paint(c, rgb(0x333138));
        c.polygon({{34, 92}, {74, 60}, {92, 72}, {54, 100}});
        paint(c, colour.lighter(0.3));
    } else {
        smoothShape(
            c, {{40, 112}, {60, 66}, {110, 60}, {150, 76}, {226, 72}, {236, 92}, {170, 118}, {90, 124}}, 14);
        paint(c, colour);
        pane(c, {{62, 72}, {82, 50}, {94, 56}, {80, 78}}, 4);
        c.roundedRect(150, 64, 64, 12, 6);
        paint(c, rgb(0x333138));
        c.roundedRect(120, 100, 50, 22, 6);
        paint(c, kSteel);
    }
    bar(c, 82, dirt ? 46 : 60, 104, dirt ? 40 : 52, 6, kInk); // handlebar
    lamp(c, 46, 88, 7, rgb(0xffe066));
    wheel(c, 50, wheelY, r);
    wheel(c, 206, wheelY, r);
}

void drawScooter(Canvas& c, int, Color colour) {
    // The rounded back with the seat, the floorboard and the leg shield with the handlebar.
    smoothShape(c, {{130, 136}, {150, 84}, {200, 74}, {238, 96}, {240, 136}}, 30);
    paint(c, colour);
    c.roundedRect(150, 66, 70, 14, 7);
    paint(c, rgb(0x6d4c41));
    c.roundedRect(70, 124, 80, 14, 6);
    paint(c, colour.darker(0.2));
    smoothShape(c, {{54, 136}, {62, 60}, {88, 44}, {96, 52}, {84, 136}}, 12);
    paint(c, colour);
    bar(c, 74, 40, 104, 40, 6, kInk);
    lamp(c, 70, 58, 8, rgb(0xffe066));
    c.circle(210, 110, 7);
    c.fill(Fill::solid(rgb(0xffffff)));
    c.newPath();
    wheel(c, 66, 146, 19);
    wheel(c, 206, 146, 19);
}

void drawBlimp(Canvas& c, int form, Color colour) {
    struct Form {
        double rx, ry, gondola; // envelope half sizes and gondola length
        bool twinFins;
    };
    constexpr Form shapes[] = {{112, 46, 60, false}, {96, 56, 46, true},  {118, 36, 70, false},
                               {86, 62, 40, false},  {108, 50, 54, true}, {100, 42, 30, true}};
    const Form& s = shapes[form % 6];
    // Low in the picture: the outline of a top-row place reaches past the top of the screen.
    const double cx = 126, cy = 86;
    const double tail = cx + s.rx;
    // Fins at the tail (on the right: the blimp flies to the left).
    c.polygon({{tail - 40, cy - s.ry * 0.5}, {tail + 6, cy - s.ry - 16}, {tail + 10, cy - s.ry * 0.2}});
    paint(c, colour.darker(0.25));
    c.polygon({{tail - 40, cy + s.ry * 0.5}, {tail + 6, cy + s.ry + 16}, {tail + 10, cy + s.ry * 0.2}});
    paint(c, colour.darker(0.25));
    if (s.twinFins) {
        c.polygon({{tail - 30, cy - 8}, {tail + 18, cy - 4}, {tail + 18, cy + 4}, {tail - 30, cy + 8}});
        paint(c, colour.darker(0.25));
    }
    // Gondola with windows and a propeller behind it.
    const double gy = cy + s.ry - 4;
    c.roundedRect(cx - s.gondola / 2, gy, s.gondola, 24, 10);
    paint(c, rgb(0xf4f4f6));
    for (int i = 0; i < static_cast<int>(s.gondola / 16); ++i) {
        c.circle(cx - s.gondola / 2 + 10 + i * 16, gy + 11, 4.5);
        c.shape(Fill::solid(Color::hex(0x7cc4ee)), kInk, 1.5);
    }
    c.ellipse(cx + s.gondola / 2 + 8, gy + 12, 4, 14);
    paint(c, rgb(0x4a4850));
    // The envelope with a band and a shine.
    c.ellipse(cx, cy, s.rx, s.ry);
    c.shape(Fill::radial({cx - s.rx * 0.3, cy - s.ry * 0.4}, s.rx * 1.3, colour.lighter(0.4), colour), kInk,
            kInkWidth);
    {
        auto keep = c.saved();
        c.ellipse(cx, cy, s.rx - 2, s.ry - 2);
        cairo_clip(c.cr());
        c.newPath();
        cairo_rectangle(c.cr(), cx - s.rx, cy - 7 + (form % 3) * 6, 2 * s.rx, 12);
        c.fill(Fill::solid(Color::hex(0xffffff, 0.85)));
        c.newPath();
    }
    c.ellipse(cx - s.rx * 0.35, cy - s.ry * 0.5, s.rx * 0.3, s.ry * 0.15);
    c.fill(Fill::solid(Color::hex(0xffffff, 0.5)));
    c.newPath();
}

} // namespace assetgen::drag
