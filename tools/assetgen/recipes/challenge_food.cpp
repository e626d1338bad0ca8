// Food subjects of the challenge pairs.
#include "challenge_subjects.h"

#include <cmath>
#include <numbers>

namespace assetgen::challenge {

namespace {

constexpr double kPi = std::numbers::pi;

// Draws a leaf with its base at (x, y), pointing along angle. keep restores the drawing state on
// return, so callers get their own coordinates back. The outline width is divided by size because
// the scaling enlarges it again: at size 1.2 it is 2.6 / 1.2, about 2.17 units, which comes out as
// 2.6.
void leaf(Canvas& c, double x, double y, double angle, double size = 1) {
    auto keep = c.saved();
    cairo_translate(c.cr(), x, y);
    cairo_rotate(c.cr(), angle);
    cairo_scale(c.cr(), size, size);
    c.newPath();
    cairo_move_to(c.cr(), 0, 0);
    cairo_curve_to(c.cr(), 6, -10, 18, -10, 24, 0);
    cairo_curve_to(c.cr(), 18, 8, 6, 8, 0, 0);
    ink(c, rgb(0x5cbf3a), kLine / size);
}

void apple(Canvas& c, bool v) {
    cairo_move_to(c.cr(), 0, -24);
    cairo_curve_to(c.cr(), 0, -32, 2, -38, 6, -42);
    c.stroke(rgb(0x6d4c41), 4);
    leaf(c, 2, -32, -0.5);
    cairo_t* cr = c.cr();
    c.newPath();
    // The four curves mirror each other about x = 0 and end where they began, so a change to one
    // side needs the same change with x negated on the other.
    cairo_move_to(cr, 0, -22);
    cairo_curve_to(cr, 20, -36, 44, -20, 38, 8);
    cairo_curve_to(cr, 34, 32, 16, 44, 0, 36);
    cairo_curve_to(cr, -16, 44, -34, 32, -38, 8);
    cairo_curve_to(cr, -44, -20, -20, -36, 0, -22);
    shaded(c, v ? rgb(0x8bd346) : rgb(0xff3b30), 0, 6, 38);
}

void banana(Canvas& c, bool v) {
    cairo_t* cr = c.cr();
    c.newPath();
    cairo_move_to(cr, -38, -22);
    cairo_curve_to(cr, -34, 36, 34, 44, 46, -8);
    cairo_curve_to(cr, 28, 10, -12, 8, -28, -26);
    cairo_close_path(cr);
    shaded(c, rgb(0xffe14d), 0, 10, 40);
    c.roundedRect(-42, -28, 9, 10, 2);
    ink(c, rgb(0x8d6e63), 2);
    if (!v) return;
    const double spots[][2] = {{-16, 14}, {4, 22}, {24, 16}};
    for (const auto& s : spots) {
        c.ellipse(s[0], s[1], 5, 3.5);
        c.fill(Fill::solid(rgb(0x6d4c41)));
        // Clears the path so the next spot is filled on its own.
        c.newPath();
    }
}

void strawberry(Canvas& c, bool v) {
    cairo_t* cr = c.cr();
    c.newPath();
    cairo_move_to(cr, 0, 44);
    cairo_curve_to(cr, -30, 30, -40, 0, -34, -14);
    cairo_curve_to(cr, -28, -30, 28, -30, 34, -14);
    cairo_curve_to(cr, 40, 0, 30, 30, 0, 44);
    shaded(c, rgb(0xff3b5c), 0, 8, 38);
    for (int i = 0; i < 9; ++i) {
        // Three rows of three: i % 3 picks the column and i / 3 the row. Only the middle row is
        // shifted by 6, so i = 4 lands at (6, 9) while i = 1 is at (0, -6).
        c.ellipse(-18 + (i % 3) * 18 + (i / 3 % 2) * 6, -6 + (i / 3) * 15, 1.8, 3);
        c.fill(Fill::solid(rgb(0xfff59d)));
        c.newPath();
    }
    if (v) return;
    // Five leaves fan out in steps of 45 degrees, from the left (i = 0) over the top to the right
    // (i = 4). Angles between -pi and 0 point up because y grows downwards.
    for (int i = 0; i < 5; ++i)
        leaf(c, 0, -24, -kPi + i * kPi / 4 - 0.15, 0.9);
}

void watermelon(Canvas& c, bool v) {
    cairo_t* cr = c.cr();
    c.newPath();
    // With y down, the arc from 0 to pi is the lower half of the circle, and closing it gives the
    // flat cut at y -16. The flesh below uses the same centre with radius 38, which leaves a rind
    // 8 wide.
    cairo_arc(cr, 0, -16, 46, 0, kPi);
    cairo_close_path(cr);
    ink(c, rgb(0x43a047));
    c.newPath();
    cairo_arc(cr, 0, -16, 38, 0, kPi);
    cairo_close_path(cr);
    // Width 0 keeps an ink line from appearing between flesh and rind.
    shaded(c, v ? rgb(0xffe14d) : rgb(0xff5c6c), 0, 0, 38, 0);
    for (int i = 0; i < 5; ++i) {
        // The angles run from 0.45 to 2.65, inside 0 to pi, so each seed stays below the flat cut.
        // For i = 2 the angle is 1.55 and the seed sits near (0.5, 6).
        const double a = 0.45 + i * 0.55;
        c.ellipse(std::cos(a) * 24, -16 + std::sin(a) * 22, 2.5, 4);
        c.fill(Fill::solid(kInk));
        c.newPath();
    }
}

void cherries(Canvas& c, bool v) {
    cairo_move_to(c.cr(), -18, 18);
    cairo_curve_to(c.cr(), -14, -10, 0, -30, 8, -38);
    // The second stem and the second cherry further down hang on the same condition and must stay
    // together. Both stems end at (8, -38), where the leaf is attached.
    if (!v) {
        cairo_move_to(c.cr(), 20, 12);
        cairo_curve_to(c.cr(), 18, -10, 12, -28, 8, -38);
    }
    c.stroke(rgb(0x558b2f), 4);
    leaf(c, 8, -38, -0.2);
    // The cherries come after the stems so that they hide the lower stem ends.
    blob(c, -18, 24, 18, 18, rgb(0xd50032));
    if (!v) blob(c, 20, 18, 18, 18, rgb(0xd50032));
}

void orange(Canvas& c, bool v) {
    blob(c, 0, 6, 38, 38, rgb(0xffa000));
    for (int i = 0; i < 7; ++i) {
        c.circle(-16 + i * 5.5, -4 + (i % 3) * 9, 1.4);
        c.fill(Fill::solid(rgb(0xe08000)));
        c.newPath();
    }
    c.circle(0, -32, 3.5);
    ink(c, rgb(0x6d4c41), 1.5);
    if (!v) leaf(c, 2, -32, -0.6, 1.2);
}

void grapes(Canvas& c, bool v) {
    const Color color = v ? rgb(0x9ccc65) : rgb(0x8e44ad);
    cairo_move_to(c.cr(), 0, -30);
    cairo_line_to(c.cr(), 2, -44);
    c.stroke(rgb(0x6d4c41), 4);
    leaf(c, 2, -38, -0.3);
    // Each row holds a grape count and a y position.
    const double rows[][2] = {{4, -24}, {3, -8}, {2, 8}, {1, 24}};
    for (const auto& row : rows) {
        const int n = static_cast<int>(row[0]);
        // Centres the row on x = 0 with grapes 16 apart: four grapes fall at -24, -8, 8 and 24,
        // three at -16, 0 and 16. At radius 9, neighbours overlap by 2.
        for (int i = 0; i < n; ++i)
            blob(c, (i - (n - 1) / 2.0) * 16, row[1], 9, 9, color);
    }
}

void pearPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -32);
    cairo_curve_to(cr, 16, -32, 14, -8, 28, 12);
    cairo_curve_to(cr, 40, 34, 20, 46, 0, 46);
    cairo_curve_to(cr, -20, 46, -40, 34, -28, 12);
    cairo_curve_to(cr, -14, -8, -16, -32, 0, -32);
}

void pear(Canvas& c, bool v) {
    cairo_move_to(c.cr(), 0, -30);
    cairo_line_to(c.cr(), 4, -44);
    c.stroke(rgb(0x6d4c41), 4);
    cairo_t* cr = c.cr();
    auto keep = c.saved();
    if (v) {
        // A bite out of the right side: clip away three overlapping circles, one at a time.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // The even-odd rule turns rectangle plus circle into everything but the circle, and each
        // clip narrows the one before. The circles are 13 apart with radius 12, so in one shared
        // path their overlaps would count as outside the holes and show pear again.
        for (int i = 0; i < 3; ++i) {
            cairo_rectangle(cr, -60, -60, 120, 120);
            c.circle(32, 2 + i * 13, 12);
            cairo_clip(cr);
        }
        // Back to the normal rule before the pear itself is filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    pearPath(cr);
    shaded(c, rgb(0xc6e048), 0, 14, 34);
    if (!v) return;
    // The bite's edge, inside the pear only.
    pearPath(cr);
    // This adds the pear's shape to the bite clip, which is still active. Half of the double-width
    // stroke falls inside the bite and is cut off, leaving an edge of the usual 2.6.
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i)
        c.circle(32, 2 + i * 13, 12);
    c.stroke(kInk, kLine * 2);
}

void iceCream(Canvas& c, bool v) {
    {
        // The inner scope limits the clip to the waffle pattern. If it lasted longer, it would cut
        // off the outer half of the cone's outline and most of the scoop.
        auto keep = c.saved();
        c.polygon({{-20, 0}, {20, 0}, {0, 46}});
        cairo_clip(c.cr());
        c.paint(Fill::vertical(0, 46, rgb(0xf0c27a), rgb(0xd08a3a)));
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(c.cr(), -20 + i * 12, 0);
            cairo_line_to(c.cr(), 10 + i * 12, 46);
            cairo_move_to(c.cr(), 20 + i * 12, 0);
            cairo_line_to(c.cr(), -10 + i * 12, 46);
        }
        c.stroke(rgb(0xb9783b), 1.6);
    }
    // The cone is built again because cairo_clip consumed the first path.
    c.polygon({{-20, 0}, {20, 0}, {0, 46}});
    c.stroke(kInk, kLine);
    blob(c, 0, -10, 26, 20, rgb(0xff8fc0));
    if (v) return;
    cairo_move_to(c.cr(), 2, -32);
    cairo_curve_to(c.cr(), 4, -40, 10, -44, 14, -46);
    c.stroke(rgb(0x558b2f), 2.5);
    blob(c, 0, -34, 8, 8, rgb(0xe0002a));
}

void cupcake(Canvas& c, bool v) {
    c.polygon({{-30, 4}, {30, 4}, {22, 42}, {-22, 42}});
    shaded(c, rgb(0x4fc3f7), 0, 22, 30);
    for (int i = -2; i <= 2; ++i) {
        // The pleats are 10 apart at the top and 8 at the bottom, following the taper of the cup.
        cairo_move_to(c.cr(), i * 10, 6);
        cairo_line_to(c.cr(), i * 8, 40);
    }
    c.stroke(rgb(0x0288d1), 1.6);
    blob(c, 0, -4, 34, 16, rgb(0xfff3e0));
    blob(c, 0, -16, 22, 12, rgb(0xfff3e0));
    const uint32_t sprinkles[] = {0xff5252, 0x66bb6a, 0xffca28, 0xab47bc};
    for (int i = 0; i < 6; ++i) {
        c.roundedRect(-22 + i * 8, -10 + (i % 2) * 8, 5, 2.5, 1);
        c.fill(Fill::solid(rgb(sprinkles[i % 4])));
        c.newPath();
    }
    if (!v) return;
    c.roundedRect(-4, -46, 8, 22, 2);
    ink(c, rgb(0xff5252), 1.8);
    c.ellipse(0, -50, 4, 7);
    ink(c, rgb(0xffca28), 1.5);
}

void lollipop(Canvas& c, bool v) {
    c.roundedRect(-3, 8, 6, 40, 2);
    ink(c, art::kWhite, 2);
    blob(c, 0, -12, 32, 32, art::kWhite);
    cairo_t* cr = c.cr();
    c.newPath();
    // Three turns, with the radius growing from 0 to almost 28. With a stroke of 6 the swirl
    // reaches about 31, just inside the head's radius of 32.
    for (double a = 0; a < 6 * kPi; a += 0.2) {
        const double r = a / (6 * kPi) * 28;
        cairo_line_to(cr, std::cos(a) * r, -12 + std::sin(a) * r);
    }
    c.stroke(v ? rgb(0x2f7de1) : rgb(0xff3b5c), 6);
    // The swirl can touch the inner edge of the head's outline, so the outline is drawn again on
    // top.
    c.circle(0, -12, 32);
    c.stroke(kInk, kLine);
}

void donut(Canvas& c, bool v) {
    cairo_t* cr = c.cr();
    c.newPath();
    c.circle(0, 4, 40);
    c.circle(0, 4, 12);
    // Makes the inner circle a hole. The rule stays on for the icing, which has a hole of its own,
    // and must be reset by hand afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shaded(c, rgb(0xe0a458), 0, 4, 40);
    // The icing: a ring with a wavy outer edge.
    c.newPath();
    // Six steps make one wave, so 48 steps give eight waves around the ring, and the last point
    // meets the first.
    for (int i = 0; i <= 48; ++i) {
        const double a = i * kPi / 24, r = 33 + 3 * std::sin(i * kPi / 3);
        cairo_line_to(cr, std::cos(a) * r, 4 + std::sin(a) * r);
    }
    cairo_close_path(cr);
    c.circle(0, 4, 16);
    ink(c, v ? rgb(0x6d4325) : rgb(0xff8fc0));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const uint32_t sprinkles[] = {0xffffff, 0x66bb6a, 0xffca28, 0x42a5f5};
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6 + 0.2, r = i % 2 ? 22 : 28;
        // Saved afresh for each sprinkle; otherwise the moves and turns would add up from one to
        // the next.
        auto keep = c.saved();
        cairo_translate(cr, std::cos(a) * r, 4 + std::sin(a) * r);
        cairo_rotate(cr, a * 1.7);
        c.roundedRect(-3, -1.3, 6, 2.6, 1.2);
        c.fill(Fill::solid(rgb(sprinkles[i % 4])));
        c.newPath();
    }
}

using Painter = void (*)(Canvas&, bool);
// The position in this table is the subject's index, so reordering changes which picture an index
// gives. The table and kFoodCount must grow together: too many entries do not compile, while too
// few leave a null pointer at the end.
constexpr Painter kFood[kFoodCount] = {apple,  banana, strawberry, watermelon, cherries, orange,
                                       grapes, pear,   iceCream,   cupcake,    lollipop, donut};

} // namespace

// index counts within the food subjects and must be from 0 to kFoodCount - 1, as it goes straight
// into the table; 7 draws the pear.
void drawFood(Canvas& canvas, int index, bool variant) {
    kFood[index](canvas, variant);
}

} // namespace assetgen::challenge
