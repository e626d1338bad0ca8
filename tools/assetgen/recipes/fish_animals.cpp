// Sea animals of the fish game. Frame 2 moves the tail, fins, claws or tentacles of frame 1.
#include "fish_animals.h"

#include <cmath>
#include <numbers>

namespace assetgen::fish {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Color kInk{0x23 / 255.0, 0x2a / 255.0, 0x3a / 255.0, 1};

Color rgb(uint32_t hex) {
    return Color::hex(hex);
}

// The outline is centred on the path, so half of the width, 1.5 by default, lies inside the shape.
// The striped fish count on that for their clipping.
void paint(Canvas& c, Color fill, double width = 3) {
    c.shape(Fill::solid(fill), kInk, width);
}

// The pupil sits 0.2 r left of the centre and the highlight further up and left, so the animal
// looks the way it faces. With r = 5 the pupil has a radius of 2.75 and is moved by 1.
void eye(Canvas& c, double x, double y, double r) {
    c.circle(x, y, r);
    paint(c, rgb(0xffffff), 2);
    c.circle(x - r * 0.2, y, r * 0.55);
    c.fill(Fill::solid(kInk));
    c.newPath();
    c.circle(x - r * 0.35, y - r * 0.25, r * 0.2);
    c.fill(Fill::solid(rgb(0xffffff)));
    c.newPath();
}

// Strokes the bottom quarter of a circle centred r above (x, y): angles grow downwards on the
// canvas, so 45 to 135 degrees is the lower part and (x, y) is the lowest point of the mouth. The
// path is cleared first because cairo_arc would join a leftover point to the arc with a line.
void smile(Canvas& c, double x, double y, double r) {
    c.newPath();
    cairo_arc(c.cr(), x, y - r, r, 0.25 * kPi, 0.75 * kPi);
    c.stroke(kInk, 2.5);
}

// A forked tail fin whose root is at (x, cy); `swing` tilts it up or down.
void tail(Canvas& c, double x, double cy, double length, double spread, double swing, Color colour) {
    // The two root points ignore the swing, the notch takes half of it and the tips take it whole,
    // so the fin bends instead of sliding. The shark's tips, with spread 26 and swing 5 either
    // way, reach y 1 and y 63 on a canvas 64 high, which leaves no room for a wider beat.
    c.polygon({{x - 4, cy - spread * 0.25},
               {x + length, cy - spread + swing},
               {x + length * 0.7, cy + swing * 0.5},
               {x + length, cy + spread + swing},
               {x - 4, cy + spread * 0.25}});
    paint(c, colour);
}

// Tail and back fin are painted before the body, which hides their roots; the belly, the lower fin
// and the face go on top of it.
void shark(Canvas& c, int frame) {
    const double swing = frame == 1 ? -5 : 5;
    tail(c, 108, 32, 30, 26, swing, rgb(0x6f8fb0));
    c.polygon({{56, 18}, {74, 2}, {84, 20}});
    paint(c, rgb(0x6f8fb0));
    c.newPath();
    cairo_move_to(c.cr(), 4, 36);
    cairo_curve_to(c.cr(), 20, 10, 80, 10, 112, 30);
    cairo_curve_to(c.cr(), 80, 54, 30, 58, 4, 36);
    paint(c, rgb(0x7fa3c8));
    c.newPath();
    cairo_move_to(c.cr(), 8, 38);
    cairo_curve_to(c.cr(), 30, 54, 80, 50, 104, 36);
    cairo_curve_to(c.cr(), 70, 42, 30, 44, 8, 38);
    c.fill(Fill::solid(rgb(0xf2f6fa)));
    c.newPath();
    // The fin's tip follows the tail at 0.3 of its swing, from y 58.5 in frame 1 to 61.5 in frame
    // 2.
    c.polygon({{50, 44}, {66, 60 + swing * 0.3}, {70, 44}});
    paint(c, rgb(0x6f8fb0));
    eye(c, 24, 28, 5);
    smile(c, 16, 44, 7);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(c.cr(), 38 + i * 5, 28);
        cairo_line_to(c.cr(), 36 + i * 5, 38);
    }
    c.stroke(kInk, 2);
}

// The lift moves the fluke's tips by its full amount and the notch by half, while the two points
// at x 96 stay put under the body's edge. The upper tip goes from y 12 to y 22.
void whale(Canvas& c, int frame) {
    const double lift = frame == 1 ? -6 : 4;
    c.polygon({{96, 44}, {126, 18 + lift}, {118, 40 + lift * 0.5}, {128, 60 + lift}, {96, 54}});
    paint(c, rgb(0x3f7fd0));
    c.newPath();
    cairo_move_to(c.cr(), 100, 50);
    cairo_curve_to(c.cr(), 90, 10, 10, 8, 6, 46);
    cairo_curve_to(c.cr(), 6, 74, 80, 80, 100, 50);
    paint(c, rgb(0x4d94e8));
    c.newPath();
    cairo_move_to(c.cr(), 10, 56);
    cairo_curve_to(c.cr(), 30, 74, 80, 72, 96, 54);
    cairo_curve_to(c.cr(), 60, 62, 30, 62, 10, 56);
    c.fill(Fill::solid(rgb(0xd6ecff)));
    c.newPath();
    eye(c, 26, 40, 5.5);
    smile(c, 18, 56, 8);
    // The spout above its head.
    for (int i = -1; i <= 1; ++i) {
        // Frame 1 puts the drops at x 32, 40 and 48 with the middle one at y 10 and the others at
        // 8; frame 2 spreads them to 29, 40 and 51 and raises them by 4, so the spout seems to
        // burst outwards.
        c.circle(40 + i * 8 + (frame == 2 ? i * 3 : 0), 8 - std::abs(i) * 2 + (frame == 2 ? -2 : 2), 3.5);
        c.fill(Fill::solid(rgb(0x9fd8ff)));
        c.newPath();
    }
}

void dolphin(Canvas& c, int frame) {
    const double swing = frame == 1 ? -6 : 6;
    c.polygon({{92, 30}, {118, 14 + swing}, {110, 32 + swing * 0.3}, {118, 48 + swing}, {92, 38}});
    paint(c, rgb(0x5a8fc0));
    c.polygon({{50, 16}, {66, 2}, {72, 18}});
    paint(c, rgb(0x5a8fc0));
    c.newPath();
    cairo_move_to(c.cr(), 2, 36);
    cairo_curve_to(c.cr(), 10, 30, 16, 28, 22, 26);
    cairo_curve_to(c.cr(), 50, 8, 80, 16, 98, 34);
    cairo_curve_to(c.cr(), 70, 52, 30, 52, 2, 36);
    paint(c, rgb(0x6fa8dc));
    c.newPath();
    cairo_move_to(c.cr(), 6, 38);
    cairo_curve_to(c.cr(), 30, 50, 60, 48, 88, 38);
    cairo_curve_to(c.cr(), 60, 42, 30, 42, 6, 38);
    c.fill(Fill::solid(rgb(0xeaf4fc)));
    c.newPath();
    // The minus sign makes the flipper work against the tail: when the tail is up (swing -6) its
    // tip is at y 57.8, and when the tail is down it rises to 54.2.
    c.polygon({{44, 42}, {52, 56 - swing * 0.3}, {60, 42}});
    paint(c, rgb(0x5a8fc0));
    eye(c, 26, 30, 4.5);
}

// Shifting the sine by half a turn flips its sign, so each arm bends to the other side in frame 2.
// An arm is finished, outline and colour, before the next begins, which keeps an ink edge where
// neighbours overlap; the head then covers their upper ends.
void octopus(Canvas& c, int frame) {
    const double phase = frame == 1 ? 0 : kPi;
    for (int i = 0; i < 8; ++i) {
        const double x = 14 + i * 9.7;
        c.newPath();
        cairo_move_to(c.cr(), x, 56);
        // The margin above 1 keeps the last step however the sums of 0.1 round, so the arm reaches
        // y 94. The term with x - 48 fans the arms out from the middle: the first, at x 14, drifts
        // about 12 to the left by its end. The second loop must repeat this formula exactly, or
        // the colour would leave its ink edge, which is 2.5 wide on each side.
        for (double t = 0; t <= 1.0001; t += 0.1)
            cairo_line_to(c.cr(), x + std::sin(phase + t * 5 + i) * 5 + (x - 48) * t * 0.35, 56 + t * 38);
        c.stroke(kInk, 11);
        c.newPath();
        cairo_move_to(c.cr(), x, 56);
        for (double t = 0; t <= 1.0001; t += 0.1)
            cairo_line_to(c.cr(), x + std::sin(phase + t * 5 + i) * 5 + (x - 48) * t * 0.35, 56 + t * 38);
        c.stroke(rgb(0xb36ad9), 6);
    }
    c.ellipse(48, 38, 38, 34);
    paint(c, rgb(0xc27ee6));
    eye(c, 36, 40, 7);
    eye(c, 60, 40, 7);
    smile(c, 48, 58, 6);
    for (const Point p : {Point{36, 18}, Point{56, 14}, Point{68, 26}}) {
        c.circle(p.x, p.y, 3.5);
        c.fill(Fill::solid(rgb(0xe6b8ff)));
        c.newPath();
    }
}

// The back fin is painted first and only its outer edge flutters. The body is one outline that
// starts and ends at (30, 10), so any changed curve must still end where the next one starts.
void seaHorse(Canvas& c, int frame) {
    const double flutter = frame == 1 ? 0 : 5;
    c.polygon({{40, 34}, {56 + flutter, 40}, {54 + flutter, 58}, {40, 56}});
    paint(c, rgb(0xffc46b));
    c.newPath();
    cairo_move_to(c.cr(), 30, 10);
    cairo_curve_to(c.cr(), 50, 4, 56, 24, 42, 34);
    cairo_curve_to(c.cr(), 52, 50, 50, 70, 36, 80);
    const double curl = frame == 1 ? 0 : 3;
    // The curl moves just one control point, from x 34 to 37; the ends of the curve stay, so the
    // outline remains joined.
    cairo_curve_to(c.cr(), 24, 90, 34 + curl, 100, 44, 92);
    cairo_curve_to(c.cr(), 38, 86, 28, 88, 30, 80);
    cairo_curve_to(c.cr(), 36, 70, 26, 50, 24, 40);
    cairo_curve_to(c.cr(), 4, 40, 2, 30, 4, 24);
    cairo_curve_to(c.cr(), 10, 24, 16, 22, 20, 18);
    cairo_curve_to(c.cr(), 20, 14, 24, 10, 30, 10);
    paint(c, rgb(0xffa726));
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(c.cr(), 28 + i * 2, 44 + i * 9);
        cairo_line_to(c.cr(), 38 + i, 44 + i * 9);
    }
    c.stroke(rgb(0xe07b00), 2);
    eye(c, 30, 20, 4.5);
}

// Seen from above. The front flipper and the hind one on a side move in opposite directions, and
// the two sides are mirrored: in frame 1 the upper pair stands at x 33 and 67, drawn together, and
// the lower pair at 27 and 73, spread apart. Frame 2 swaps them. The shell comes after the limbs
// and head to hide where they join.
void turtle(Canvas& c, int frame) {
    const double paddle = frame == 1 ? -6 : 6;
    for (double side : {-1.0, 1.0}) {
        c.ellipse(30 + paddle * side * 0.5, 33 + side * 24, 14, 7);
        paint(c, rgb(0x8bc34a));
        c.ellipse(70 - paddle * side * 0.5, 33 + side * 22, 10, 6);
        paint(c, rgb(0x8bc34a));
    }
    c.polygon({{80, 30}, {92, 33 + paddle * 0.3}, {80, 37}});
    paint(c, rgb(0x8bc34a));
    c.ellipse(14, 33, 13, 11);
    paint(c, rgb(0x9ccc65));
    eye(c, 10, 30, 3.5);
    c.ellipse(52, 33, 30, 24);
    paint(c, rgb(0x6d9b3a));
    for (const Point p : {Point{52, 33}, Point{38, 24}, Point{66, 24}, Point{38, 42}, Point{66, 42}}) {
        c.circle(p.x, p.y, 6.5);
        c.shape(Fill::solid(rgb(0xa5d16b)), kInk, 1.5);
    }
}

void lobster(Canvas& c, int frame) {
    // Half the angle of the claw's wedge, in radians; it also widens the tail fan.
    const double open = frame == 1 ? 0.25 : 0.6;
    for (double side : {-1.0, 1.0}) {
        c.newPath();
        cairo_move_to(c.cr(), 30, 24 + side * 6);
        cairo_line_to(c.cr(), 16, 24 + side * 14);
        c.stroke(kInk, 4);
        c.newPath();
        cairo_move_to(c.cr(), 16, 24 + side * 14);
        // The arc is centred on the left-pointing direction, and the line from (16, ...) to its
        // start closes it into a wedge. Its height at the arc is about 4.5 in frame 1 and 10 in
        // frame 2.
        cairo_arc(c.cr(), 10, 24 + side * 14, 9, kPi - open, kPi + open);
        cairo_close_path(c.cr());
        paint(c, rgb(0xe53935));
    }
    for (int i = 0; i < 4; ++i) {
        // Each segment starts 1 lower and is 2 shorter than the one before, so the tail tapers
        // while staying centred on y 24. They are 9 wide but 7 apart, so they overlap by 2 without
        // gaps.
        c.roundedRect(44 + i * 7, 15 + i, 9, 18 - 2 * i, 3);
        paint(c, rgb(0xef5350), 2);
    }
    c.polygon({{70, 24}, {80, 14 - open * 6}, {80, 34 + open * 6}});
    paint(c, rgb(0xe53935), 2);
    c.ellipse(34, 24, 14, 11);
    paint(c, rgb(0xef5350));
    eye(c, 28, 19, 3);
    eye(c, 28, 29, 3);
}

// The six legs are gathered into one path and stroked together. Legs and arms begin inside the
// body's ellipse, which is painted after them and hides their ends. Only the arms and claws move,
// 7 upwards in frame 2.
void crab(Canvas& c, int frame) {
    const double raise = frame == 1 ? 0 : -7;
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(c.cr(), 38 + side * 16, 42 + i * 4);
            cairo_line_to(c.cr(), 38 + side * 30, 50 + i * 4);
        }
    c.stroke(kInk, 3);
    for (double side : {-1.0, 1.0}) {
        c.newPath();
        cairo_move_to(c.cr(), 38 + side * 16, 34);
        cairo_line_to(c.cr(), 38 + side * 26, 20 + raise);
        c.stroke(kInk, 4);
        c.ellipse(38 + side * 27, 14 + raise, 9, 10);
        paint(c, rgb(0xff7043));
        c.polygon({{38 + side * 27, 6 + raise}, {38 + side * 22, 14 + raise}, {38 + side * 32, 14 + raise}});
        c.fill(Fill::solid(rgb(0xffffff)));
        c.newPath();
    }
    c.ellipse(38, 40, 24, 17);
    paint(c, rgb(0xff7043));
    eye(c, 31, 30, 4);
    eye(c, 45, 30, 4);
    smile(c, 38, 48, 5);
}

void tropicalFish(Canvas& c, int frame) {
    tail(c, 56, 27, 18, 16, frame == 1 ? -4 : 4, rgb(0x1e88e5));
    // Both fins are put into one path so that a single paint covers them; the body then hides
    // their roots.
    c.polygon({{28, 8}, {44, 0}, {50, 14}});
    c.polygon({{28, 46}, {44, 54}, {50, 40}});
    paint(c, rgb(0x1e88e5));
    c.ellipse(32, 27, 28, 22);
    paint(c, rgb(0xffd600));
    // The clip lasts as long as keep does, to the end of the function, so the eye is drawn under
    // it too and has to stay inside the ellipse.
    auto keep = c.saved();
    // Smaller than the body by 1.5, half the outline's width, so the stripes stop at its inner
    // edge instead of painting over it.
    c.ellipse(32, 27, 26.5, 20.5);
    cairo_clip(c.cr());
    c.newPath();
    for (double x : {30.0, 46.0}) {
        cairo_rectangle(c.cr(), x, 0, 6, 54);
        c.fill(Fill::solid(rgb(0x1e88e5)));
        c.newPath();
    }
    eye(c, 16, 23, 4.5);
}

void littleFish(Canvas& c, int frame) {
    tail(c, 46, 22, 18, 14, frame == 1 ? -4 : 4, rgb(0xff8f00));
    c.ellipse(26, 22, 24, 16);
    paint(c, rgb(0xffa726));
    auto keep = c.saved();
    // Again the body less half its outline: 24 by 16 becomes 22.5 by 14.5. The stripes are as tall
    // as the frame and rely on this clip for their shape.
    c.ellipse(26, 22, 22.5, 14.5);
    cairo_clip(c.cr());
    c.newPath();
    for (double x : {20.0, 36.0}) {
        cairo_rectangle(c.cr(), x, 0, 5, 44);
        c.fill(Fill::solid(rgb(0xffffff)));
        c.newPath();
    }
    eye(c, 12, 19, 4);
}

using Painter = void (*)(Canvas&, int);
// Indexed by kind, so the order must match kFrameSize and FISH_NAME. A missing entry would still
// compile and leave a null pointer at the end.
constexpr Painter kPainters[kKinds] = {shark,  whale,   dolphin, octopus,      seaHorse,
                                       turtle, lobster, crab,    tropicalFish, littleFish};

} // namespace

// Neither argument is checked: kind must be 0 to kKinds - 1 and frame 1 or 2. Most painters treat
// anything but 1 as the second frame, but the whale's spout tests for 2, so another number would
// mix the two.
Canvas drawAnimal(int kind, int frame) {
    Canvas c(kFrameSize[kind].width, kFrameSize[kind].height);
    kPainters[kind](c, frame);
    return c;
}

} // namespace assetgen::fish
