/*
 * Draws the shared buttons, titles and icons straight onto a canvas, back to front. Most shapes
 * follow one pattern: trace a path, then let ink() or inkShaded() fill and outline it, so a later
 * shape covers the edges of an earlier one. Icons measure everything as fractions of their size
 * around a centre, with y growing downward, which lets them scale without other changes. Where an
 * outlined line is needed instead of a filled shape, one path is stroked twice, first wide in ink
 * and then narrower in the icon's colour.
 */
#include "art.h"

#include <numbers>

namespace assetgen::art {

namespace {
constexpr double kPi = std::numbers::pi;
}

void ink(Canvas& canvas, Color color, double lineWidth) {
    canvas.shape(Fill::solid(color), kInk, lineWidth);
}

// The gradient is fixed to canvas rows, not to the path, so callers pass the shape's own top and
// bottom to get the full range from light to dark.
void inkShaded(Canvas& canvas, Color color, double top, double bottom, double lineWidth) {
    canvas.shape(Fill::vertical(top, bottom, color.lighter(0.35), color.darker(0.12)), kInk, lineWidth);
}

// For a 100 by 100 box at the origin the shine covers x 12 to 88 and y 7 to 45, fading from 55% to
// 5% white. The path is cleared at the end so that the next shape starts empty.
void gloss(Canvas& canvas, double x, double y, double w, double h, double radius) {
    canvas.roundedRect(x + w * 0.12, y + h * 0.07, w * 0.76, h * 0.38, radius * 0.8);
    canvas.fill(Fill::vertical(y + h * 0.07, y + h * 0.45, kWhite.withAlpha(0.55), kWhite.withAlpha(0.05)));
    canvas.newPath();
}

// With radius 50 centred on (50,50), the light comes from (35,32.5), the rim is 4 wide and the
// shine runs from about y 10.6 to 41, inside the upper half.
void roundButton(Canvas& canvas, double cx, double cy, double r, Color base) {
    // The shadow goes down first so that the body covers all but its lower edge. It traces the
    // circle through its own callback, which is why the circle is traced again for the body.
    canvas.shadow([&] { canvas.circle(cx, cy, r); }, 0, r * 0.08, 0.25);
    canvas.circle(cx, cy, r);
    canvas.shape(Fill::radial({cx - r * 0.3, cy - r * 0.35}, r * 1.5, base.lighter(0.4), base.darker(0.2)),
                 kInk, r * 0.08);
    gloss(canvas, cx - r * 0.8, cy - r * 0.9, r * 1.6, r * 1.6, r * 0.6);
}

void pillButton(Canvas& canvas, double x, double y, double w, double h, double radius, Color base) {
    canvas.shadow([&] { canvas.roundedRect(x, y, w, h, radius); }, 0, h * 0.06, 0.25);
    canvas.roundedRect(x, y, w, h, radius);
    // The rim is 5% of the height but never thinner than 3: a height of 100 gives 5, and anything
    // up to 60 gives 3.
    canvas.shape(Fill::vertical(y, y + h, base.lighter(0.35), base.darker(0.18)), kInk,
                 std::max(3.0, h * 0.05));
    gloss(canvas, x, y, w, h, radius);
}

// The gradient spans one text size around cy, so its colours do not depend on the length of the
// text.
void title(Canvas& canvas, std::string_view text, double cx, double cy, double size, Color base,
           double outline) {
    canvas.text(text, cx, cy, size, Fill::vertical(cy - size / 2, cy + size / 2, base.lighter(0.5), base),
                kInk, outline);
}

// Wall, roof, door, in that order. The roof's base lies 0.15 h below the wall's top edge and hides
// it, and the door ends on the wall's bottom line at 0.85 h.
void houseIcon(Canvas& canvas, double cx, double cy, double s) {
    const double h = s / 2;
    canvas.roundedRect(cx - h * 0.62, cy - h * 0.1, h * 1.24, h * 0.95, h * 0.08);
    inkShaded(canvas, rgb(0xfff3c4), cy - h * 0.1, cy + h * 0.85, s * 0.05);
    canvas.polygon({{cx - h * 0.95, cy + h * 0.05}, {cx, cy - h * 0.85}, {cx + h * 0.95, cy + h * 0.05}});
    inkShaded(canvas, rgb(0xff5a4e), cy - h * 0.85, cy + h * 0.05, s * 0.05);
    canvas.roundedRect(cx - h * 0.2, cy + h * 0.3, h * 0.4, h * 0.55, h * 0.1);
    ink(canvas, rgb(0x9b5d2e), s * 0.04);
}

// Heads, stems and beam form one path. Each stem ends at the height of its head's centre, 0.5 h on
// the left and 0.35 h on the right, and the beam's right edge meets the right stem's at 0.81 h.
void noteIcon(Canvas& canvas, double cx, double cy, double s, Color color) {
    const double h = s / 2;
    cairo_t* cr = canvas.cr();
    canvas.ellipse(cx - h * 0.45, cy + h * 0.5, h * 0.3, h * 0.22);
    canvas.ellipse(cx + h * 0.45, cy + h * 0.35, h * 0.3, h * 0.22);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, cx - h * 0.22, cy - h * 0.7, h * 0.13, h * 1.2);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, cx + h * 0.68, cy - h * 0.85, h * 0.13, h * 1.2);
    canvas.polygon({{cx - h * 0.22, cy - h * 0.7},
                    {cx + h * 0.81, cy - h * 0.85},
                    {cx + h * 0.81, cy - h * 0.55},
                    {cx - h * 0.22, cy - h * 0.4}});
    // The pieces overlap, and an even-odd fill would leave holes there. The rule stays set on the
    // context afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    canvas.shape(Fill::solid(color), kInk, s * 0.04);
}

// The arrow is painted last and starts at 0.05 h, left of the door's right edge at 0.15 h, so it
// seems to come out of the doorway.
void exitIcon(Canvas& canvas, double cx, double cy, double s) {
    const double h = s / 2;
    canvas.roundedRect(cx - h * 0.75, cy - h * 0.8, h * 0.9, h * 1.6, h * 0.1);
    inkShaded(canvas, rgb(0xc98a4b), cy - h * 0.8, cy + h * 0.8, s * 0.05);
    canvas.circle(cx - h * 0.05, cy, h * 0.09);
    ink(canvas, rgb(0xffd84a), s * 0.03);
    canvas.polygon({{cx + h * 0.05, cy - h * 0.15},
                    {cx + h * 0.45, cy - h * 0.15},
                    {cx + h * 0.45, cy - h * 0.45},
                    {cx + h * 0.95, cy},
                    {cx + h * 0.45, cy + h * 0.45},
                    {cx + h * 0.45, cy + h * 0.15},
                    {cx + h * 0.05, cy + h * 0.15}});
    ink(canvas, kWhite, s * 0.05);
}

void replayIcon(Canvas& canvas, double cx, double cy, double s) {
    const double r = s * 0.32;
    cairo_t* cr = canvas.cr();
    canvas.newPath();
    // Angles grow clockwise on the canvas because y points down. The arc runs from -63 to 234
    // degrees, leaving a gap of 63 degrees at the top.
    cairo_arc(cr, cx, cy, r, -0.35 * kPi, 1.3 * kPi);
    cairo_set_line_width(cr, s * 0.2);
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 1);
    // Keeps the path for the white stroke. The difference in width leaves an ink rim of 0.045 s on
    // each side, 4.5 pixels at size 100.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.11);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
    // (0.45, -0.9) is close to the cosine and sine of -63 degrees, so the arrowhead sits on the
    // arc's starting end. Changing the start angle means moving this point too.
    const double ax = cx + r * 0.45, ay = cy - r * 0.9;
    canvas.polygon(
        {{ax - s * 0.16, ay - s * 0.17}, {ax + s * 0.2, ay - s * 0.02}, {ax - s * 0.1, ay + s * 0.2}});
    ink(canvas, kWhite, s * 0.04);
}

// Points right; another direction needs a transform on the context. At size 100 the shaft is 25
// thick and the head 70 tall.
void arrowIcon(Canvas& canvas, double cx, double cy, double s, Color color) {
    const double h = s / 2;
    canvas.polygon({{cx - h * 0.8, cy - h * 0.25},
                    {cx + h * 0.05, cy - h * 0.25},
                    {cx + h * 0.05, cy - h * 0.7},
                    {cx + h * 0.85, cy},
                    {cx + h * 0.05, cy + h * 0.7},
                    {cx + h * 0.05, cy + h * 0.25},
                    {cx - h * 0.8, cy + h * 0.25}});
    ink(canvas, color, s * 0.05);
}

// Both bars share one path, so all the ink is laid before any colour and no dark line cuts through
// the crossing. The rim is 0.055 s on each side.
void crossIcon(Canvas& canvas, double cx, double cy, double s, Color color) {
    const double h = s * 0.36;
    cairo_t* cr = canvas.cr();
    canvas.newPath();
    cairo_move_to(cr, cx - h, cy - h);
    cairo_line_to(cr, cx + h, cy + h);
    cairo_move_to(cr, cx + h, cy - h);
    cairo_line_to(cr, cx - h, cy + h);
    cairo_set_line_width(cr, s * 0.26);
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 1);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.15);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_stroke(cr);
}

void clockIcon(Canvas& canvas, double cx, double cy, double s) {
    const double r = s * 0.45;
    canvas.circle(cx, cy, r);
    ink(canvas, rgb(0x4fc3f7), s * 0.06);
    canvas.circle(cx, cy, r * 0.72);
    ink(canvas, kWhite, s * 0.03);
    cairo_t* cr = canvas.cr();
    // Both hands start at the centre and share one path, so a single stroke draws them in the same
    // width.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.55);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.1);
    canvas.stroke(kInk, s * 0.07);
}

void trophyIcon(Canvas& canvas, double cx, double cy, double s) {
    const double h = s / 2;
    cairo_t* cr = canvas.cr();
    canvas.newPath();
    // The handles are two half circles, the left one bulging left and the right one bulging right.
    // They come before the cup so that it covers their inner ends.
    cairo_arc(cr, cx - h * 0.55, cy - h * 0.35, h * 0.25, 0.5 * kPi, 1.5 * kPi);
    canvas.stroke(kInk, s * 0.1);
    cairo_arc(cr, cx + h * 0.55, cy - h * 0.35, h * 0.25, -0.5 * kPi, 0.5 * kPi);
    canvas.stroke(kInk, s * 0.1);
    canvas.newPath();
    cairo_move_to(cr, cx - h * 0.6, cy - h * 0.75);
    cairo_line_to(cr, cx + h * 0.6, cy - h * 0.75);
    cairo_curve_to(cr, cx + h * 0.6, cy + h * 0.1, cx + h * 0.2, cy + h * 0.2, cx + h * 0.1, cy + h * 0.3);
    cairo_line_to(cr, cx - h * 0.1, cy + h * 0.3);
    cairo_curve_to(cr, cx - h * 0.2, cy + h * 0.2, cx - h * 0.6, cy + h * 0.1, cx - h * 0.6, cy - h * 0.75);
    inkShaded(canvas, rgb(0xffc928), cy - h * 0.75, cy + h * 0.3, s * 0.05);
    canvas.roundedRect(cx - h * 0.45, cy + h * 0.45, h * 0.9, h * 0.35, h * 0.08);
    inkShaded(canvas, rgb(0xe0a020), cy + h * 0.45, cy + h * 0.8, s * 0.05);
    canvas.newPath();
    // Fills the space between the cup's foot at 0.3 h and the base at 0.45 h. Move either one and
    // this height must follow.
    cairo_rectangle(cr, cx - h * 0.1, cy + h * 0.3, h * 0.2, h * 0.15);
    ink(canvas, rgb(0xe0a020), s * 0.04);
}

void lockIcon(Canvas& canvas, double cx, double cy, double s) {
    const double h = s / 2;
    cairo_t* cr = canvas.cr();
    canvas.newPath();
    // Going from pi to 2 pi traces the upper half of the circle. The right leg continues from the
    // arc's end, while the left leg needs its own start.
    cairo_arc(cr, cx, cy - h * 0.15, h * 0.42, kPi, 2 * kPi);
    cairo_line_to(cr, cx + h * 0.42, cy + h * 0.1);
    cairo_move_to(cr, cx - h * 0.42, cy + h * 0.1);
    cairo_line_to(cr, cx - h * 0.42, cy - h * 0.15);
    cairo_set_line_width(cr, s * 0.18);
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 1);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.09);
    cairo_set_source_rgba(cr, 0.85, 0.87, 0.9, 1);
    cairo_stroke(cr);
    // Starts at -0.05 h while the legs reach down to 0.1 h, so the body hides their open ends.
    canvas.roundedRect(cx - h * 0.7, cy - h * 0.05, h * 1.4, h * 0.95, h * 0.15);
    inkShaded(canvas, rgb(0xffc928), cy - h * 0.05, cy + h * 0.9, s * 0.05);
    canvas.circle(cx, cy + h * 0.35, h * 0.13);
    canvas.fill(Fill::solid(kInk));
    canvas.newPath();
}

void documentIcon(Canvas& canvas, double cx, double cy, double s) {
    const double h = s / 2;
    canvas.polygon({{cx - h * 0.6, cy - h * 0.85},
                    {cx + h * 0.3, cy - h * 0.85},
                    {cx + h * 0.6, cy - h * 0.55},
                    {cx + h * 0.6, cy + h * 0.85},
                    {cx - h * 0.6, cy + h * 0.85}});
    inkShaded(canvas, kWhite, cy - h, cy + h, s * 0.05);
    cairo_t* cr = canvas.cr();
    for (int line = 0; line < 4; ++line) {
        // The rows lie at -0.35, -0.05, 0.25 and 0.55 h; the last one stops short, like the end of
        // a paragraph.
        const double y = cy - h * 0.35 + line * h * 0.3;
        cairo_move_to(cr, cx - h * 0.35, y);
        cairo_line_to(cr, cx + h * (line == 3 ? 0.05 : 0.35), y);
    }
    canvas.stroke(rgb(0x5a8fd8), s * 0.06);
}

// Here r is the outer radius, not the full width as in the other icons. lit changes only colours
// and opacity, so both states have the same outline and can replace each other in place.
void starIcon(Canvas& canvas, double cx, double cy, double r, bool lit) {
    const Color base = lit ? rgb(0xffd020) : rgb(0xb8bcc4);
    canvas.shadow([&] { canvas.star(cx, cy, r, r * 0.48); }, 0, r * 0.08, 0.2);
    canvas.star(cx, cy, r, r * 0.48);
    canvas.shape(
        Fill::radial({cx - r * 0.2, cy - r * 0.3}, r * 1.2, base.lighter(lit ? 0.6 : 0.4), base.darker(0.1)),
        lit ? rgb(0x9a5a00) : rgb(0x5a5e66), r * 0.12);
    canvas.ellipse(cx - r * 0.22, cy - r * 0.25, r * 0.18, r * 0.1);
    canvas.fill(Fill::solid(kWhite.withAlpha(lit ? 0.8 : 0.5)));
    canvas.newPath();
}

} // namespace assetgen::art
