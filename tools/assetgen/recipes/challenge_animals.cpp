// Animal subjects of the challenge pairs.
#include "challenge_subjects.h"

#include <numbers>

namespace assetgen::challenge {

namespace {

constexpr double kPi = std::numbers::pi;

// Places the features around one height: with y = 4 the eyes sit at -2 and the mouth at 16.
void face(Canvas& c, double y = 4, double spread = 14, double r = 5) {
    eye(c, -spread, y - 6, r);
    eye(c, spread, y - 6, r);
    smile(c, 0, y + 12, 10);
}

// side is -1 or 1 and multiplies only x, so one set of points serves both ears. The pink triangle
// lies inside the outer one and leaves a border of fur.
void pointyEar(Canvas& c, double side, Color color) {
    c.polygon({{side * 12, -22}, {side * 36, -44}, {side * 36, -12}});
    ink(c, color);
    c.polygon({{side * 19, -22}, {side * 32, -36}, {side * 32, -18}});
    c.fill(Fill::solid(rgb(0xffb3c1)));
    c.newPath();
}

// The variant lacks the left ear. Ears come before the head, which covers their bases.
void cat(Canvas& c, bool v) {
    const Color fur = rgb(0xffa040);
    if (!v) pointyEar(c, -1, fur);
    pointyEar(c, 1, fur);
    blob(c, 0, 2, 38, 34, fur);
    face(c);
    c.polygon({{-4, 8}, {4, 8}, {0, 13}});
    ink(c, rgb(0xff6f8a), 1.5);
    for (double side : {-1.0, 1.0})
        for (double dy : {-3.0, 4.0}) {
            // The whiskers spread outward: the upper one runs from y 9 to 4, the lower one from 16
            // to 18.
            cairo_move_to(c.cr(), side * 20, 12 + dy);
            cairo_line_to(c.cr(), side * 40, 10 + dy * 2);
        }
    c.stroke(kInk, 1.5);
}

void dog(Canvas& c, bool v) {
    const Color fur = rgb(0xc68b59);
    for (double side : {-1.0, 1.0}) {
        c.ellipse(side * 34, -2, 12, 26);
        ink(c, rgb(0x8d5a35));
    }
    blob(c, 0, 2, 32, 34, fur);
    // The variant's dark patch goes on after the head but before the face, so the right eye stays
    // visible on top of it.
    if (v) {
        c.ellipse(13, -6, 12, 11);
        c.fill(Fill::solid(rgb(0x6d4325)));
        c.newPath();
    }
    face(c, 4, 13, 5);
    blob(c, 0, 10, 8, 6, rgb(0x3b2a20));
    c.ellipse(0, 26, 6, 7);
    ink(c, rgb(0xff6f8a), 1.8);
}

// The variant differs only in its red nose. The eyes are drawn here instead of through face(),
// because the mouth has to sit low on the muzzle.
void bear(Canvas& c, bool v) {
    const Color fur = rgb(0xa66a3f);
    for (double side : {-1.0, 1.0}) {
        blob(c, side * 28, -28, 13, 13, fur);
        c.circle(side * 28, -28, 6);
        c.fill(Fill::solid(rgb(0xe0b48a)));
        c.newPath();
    }
    blob(c, 0, 4, 38, 35, fur);
    blob(c, 0, 16, 15, 12, rgb(0xe8c39e));
    eye(c, -14, -4, 5);
    eye(c, 14, -4, 5);
    blob(c, 0, 10, 9, 6.5, v ? rgb(0xff3030) : rgb(0x3b2a20));
    smile(c, 0, 24, 7);
}

void rabbit(Canvas& c, bool v) {
    const Color fur = rgb(0xf5f5f5);
    for (double side : {-1.0, 1.0}) {
        // The variant has no right ear. The ears reach down to -10 and the head begins at -14, so
        // the head hides their lower ends.
        if (v && side > 0) continue;
        c.ellipse(side * 14, -32, 9, 22);
        ink(c, fur);
        c.ellipse(side * 14, -30, 4.5, 15);
        c.fill(Fill::solid(rgb(0xffb3c1)));
        c.newPath();
    }
    blob(c, 0, 14, 32, 28, fur);
    face(c, 16, 12, 4.5);
    cheeks(c, 24, 20, 4);
    c.polygon({{-4, 17}, {4, 17}, {0, 21}});
    ink(c, rgb(0xff6f8a), 1.5);
}

// The variant is blue instead of pink. Ears and snout are darker shades of the same colour, so
// they change along with it.
void pig(Canvas& c, bool v) {
    const Color skin = v ? rgb(0x7ec8ff) : rgb(0xffa5c0);
    for (double side : {-1.0, 1.0}) {
        c.polygon({{side * 16, -26}, {side * 34, -38}, {side * 32, -14}});
        ink(c, skin.darker(0.08));
    }
    blob(c, 0, 4, 38, 34, skin);
    eye(c, -15, -6, 4.5);
    eye(c, 15, -6, 4.5);
    c.ellipse(0, 12, 14, 10);
    ink(c, skin.darker(0.15));
    for (double side : {-1.0, 1.0}) {
        c.ellipse(side * 5, 12, 2.5, 4);
        c.fill(Fill::solid(kInk));
        c.newPath();
    }
}

void frog(Canvas& c, bool v) {
    const Color skin = rgb(0x66cc44);
    for (double side : {-1.0, 1.0}) {
        blob(c, side * 18, -18, 13, 13, skin);
        c.circle(side * 18, -18, 8);
        ink(c, art::kWhite, 1.8);
        eye(c, side * 18, -17, 4);
    }
    blob(c, 0, 12, 40, 26, skin);
    smile(c, 0, 16, 22);
    cheeks(c, 18, 24);
    // What follows is only the variant's crown, drawn last so that it stands in front of the head
    // and eyes.
    if (!v) return;
    c.polygon({{-16, -30}, {-16, -44}, {-8, -36}, {0, -48}, {8, -36}, {16, -44}, {16, -30}});
    ink(c, rgb(0xffd020));
}

void panda(Canvas& c, bool v) {
    for (double side : {-1.0, 1.0})
        blob(c, side * 28, -28, 12, 12, rgb(0x303030));
    blob(c, 0, 4, 38, 35, rgb(0xffffff));
    for (double side : {-1.0, 1.0}) {
        // The variant loses the dark patch on the right, but the eye itself is drawn below for
        // both pictures.
        if (v && side > 0) continue;
        c.ellipse(side * 14, -2, 10, 12);
        c.fill(Fill::solid(rgb(0x303030)));
        c.newPath();
    }
    eye(c, -14, -3, 4);
    eye(c, 14, -3, 4);
    blob(c, 0, 12, 6, 4, rgb(0x303030));
    smile(c, 0, 24, 7);
}

void owl(Canvas& c, bool v) {
    const Color feathers = rgb(0x9c6b4a);
    c.polygon({{-30, -26}, {-22, -46}, {-10, -30}});
    ink(c, feathers);
    c.polygon({{30, -26}, {22, -46}, {10, -30}});
    ink(c, feathers);
    blob(c, 0, 6, 34, 40, feathers);
    blob(c, 0, 20, 20, 22, rgb(0xf3d9b1));
    for (double side : {-1.0, 1.0}) {
        c.circle(side * 14, -12, 12);
        ink(c, art::kWhite);
        // The variant winks with its right eye. With y pointing down, this arc is the lower part
        // of a circle, which reads as a closed lid; the continue skips the open eye.
        if (v && side > 0) {
            cairo_arc(c.cr(), side * 14, -14, 7, 0.15 * kPi, 0.85 * kPi);
            c.stroke(kInk, 3);
            continue;
        }
        eye(c, side * 14, -12, 6.5);
    }
    c.polygon({{-5, -2}, {5, -2}, {0, 8}});
    ink(c, rgb(0xffa726), 1.8);
}

void fish(Canvas& c, bool v) {
    auto keep = c.saved();
    // The variant is the same fish mirrored, facing right instead of left. The flip has to come
    // before the first shape, and keep undoes it when the function returns.
    if (v) cairo_scale(c.cr(), -1, 1);
    c.polygon({{22, 0}, {46, -22}, {42, 0}, {46, 22}});
    ink(c, rgb(0xff7043));
    blob(c, -4, 0, 34, 24, rgb(0xffa726));
    c.polygon({{-6, -22}, {10, -34}, {16, -20}});
    ink(c, rgb(0xff7043));
    eye(c, -20, -6, 5);
    smile(c, -24, 8, 6);
    for (double x : {0.0, 10.0}) {
        cairo_arc(c.cr(), x, 0, 12, -0.35 * kPi, 0.35 * kPi);
        c.stroke(rgb(0xff7043), 2);
    }
}

void ladybug(Canvas& c, bool v) {
    blob(c, 0, -26, 16, 12, rgb(0x303030));
    // Only the shell's colour tells the pictures apart: yellow in the variant, red otherwise.
    const Color shell = v ? rgb(0xffd020) : rgb(0xff3b30);
    blob(c, 0, 6, 36, 34, shell);
    // The line spans the shell exactly, from 6 - 34 = -28 to 6 + 34 = 40, so it must change with
    // the shell's size.
    cairo_move_to(c.cr(), 0, -28);
    cairo_line_to(c.cr(), 0, 40);
    c.stroke(kInk, kLine);
    const double spots[][2] = {{-16, -8}, {16, -8}, {-20, 16}, {20, 16}, {-8, 30}, {8, 30}};
    for (const auto& s : spots) {
        c.circle(s[0], s[1], 6);
        c.fill(Fill::solid(rgb(0x303030)));
        c.newPath();
    }
    eye(c, -6, -28, 2.5);
    eye(c, 6, -28, 2.5);
}

void duck(Canvas& c, bool v) {
    const Color yellow = rgb(0xffd54f);
    blob(c, 4, 22, 38, 22, yellow);
    blob(c, -10, -16, 22, 20, yellow);
    c.ellipse(-34, -10, 12, 5);
    ink(c, rgb(0xff9800));
    eye(c, -14, -20, 4);
    c.ellipse(12, 18, 16, 9);
    ink(c, yellow.darker(0.1));
    // The variant adds a blue hat, its brim first and then the crown over it.
    if (!v) return;
    c.ellipse(-10, -34, 20, 6);
    ink(c, rgb(0x2f7de1));
    blob(c, -10, -38, 12, 9, rgb(0x2f7de1));
}

void butterfly(Canvas& c, bool v) {
    for (double side : {-1.0, 1.0}) {
        // In the variant both wings on the right turn blue, as the lower one takes its colour from
        // the upper. The body comes after the wings and covers the place where they meet.
        const Color wing = (v && side > 0) ? rgb(0x42a5f5) : rgb(0xff6fae);
        blob(c, side * 22, -14, 20, 22, wing);
        blob(c, side * 18, 20, 14, 15, wing.darker(0.1));
        c.circle(side * 22, -14, 7);
        ink(c, art::kWhite, 1.8);
    }
    c.ellipse(0, 4, 6, 30);
    ink(c, rgb(0x6d4c41));
    cairo_move_to(c.cr(), -2, -24);
    cairo_line_to(c.cr(), -12, -42);
    cairo_move_to(c.cr(), 2, -24);
    cairo_line_to(c.cr(), 12, -42);
    c.stroke(kInk, 2);
}

void chick(Canvas& c, bool v) {
    blob(c, 0, -4, 26, 26, rgb(0xfff176));
    eye(c, -9, -8, 3.5);
    eye(c, 9, -8, 3.5);
    c.polygon({{-5, 0}, {5, 0}, {0, 7}});
    ink(c, rgb(0xff9800), 1.8);
    // The lower shell, and in the common picture a cap of shell on the head.
    cairo_t* cr = c.cr();
    c.newPath();
    cairo_move_to(cr, -34, 12);
    // Nine points make the broken edge: x goes from -34 to 34 in steps of 8.5, and y alternates
    // between 12 and 4. The two curves then close the bowl back at the first point.
    for (int i = 0; i <= 8; ++i)
        cairo_line_to(cr, -34 + i * 8.5, 12 + (i % 2 ? -8 : 0));
    cairo_curve_to(cr, 36, 40, 20, 48, 0, 48);
    cairo_curve_to(cr, -20, 48, -36, 40, -34, 12);
    shaded(c, rgb(0xfaf3e6), 0, 30, 30);
    // The variant stops here, without the cap. The cap's edge is a zigzag like the lower one, but
    // its teeth point down, from -22 to -16.
    if (v) return;
    c.newPath();
    cairo_move_to(cr, -22, -22);
    for (int i = 0; i <= 6; ++i)
        cairo_line_to(cr, -22 + i * 7.3, -22 + (i % 2 ? 6 : 0));
    cairo_curve_to(cr, 20, -40, -20, -40, -22, -22);
    shaded(c, rgb(0xfaf3e6), 0, -30, 20);
}

void mouse(Canvas& c, bool v) {
    auto keep = c.saved();
    // The variant adds a piece of cheese at the lower right. It is drawn before the transform, so
    // it keeps its full size while the mouse shrinks and moves away to make room.
    if (v) {
        c.polygon({{8, 44}, {46, 44}, {46, 18}});
        shaded(c, rgb(0xffd54f), 34, 34, 18);
        c.circle(36, 37, 3.5);
        c.fill(Fill::solid(rgb(0xe0a800)));
        c.newPath();
        // Shift first, then scale, so the shift itself is not reduced: the head's right edge moves
        // from x = 32 to 32 * 0.9 - 8 = 20.8.
        cairo_translate(c.cr(), -8, -4);
        cairo_scale(c.cr(), 0.9, 0.9);
    }
    const Color fur = rgb(0xb0b7c3);
    for (double side : {-1.0, 1.0}) {
        blob(c, side * 26, -24, 16, 16, fur);
        c.circle(side * 26, -24, 9);
        c.fill(Fill::solid(rgb(0xffb3c1)));
        c.newPath();
    }
    blob(c, 0, 6, 32, 30, fur);
    eye(c, -12, 0, 4.5);
    eye(c, 12, 0, 4.5);
    blob(c, 0, 12, 5, 4, rgb(0xff6f8a));
}

using Painter = void (*)(Canvas&, bool);
// The position here is the pair number used in the picture's path, so cat is pair 0 and fish is
// pair 8. Reordering would put other animals into existing files. Too many entries do not compile,
// but too few leave null pointers at the end.
constexpr Painter kAnimals[kAnimalCount] = {cat, dog,  bear,    rabbit, pig,       frog,  panda,
                                            owl, fish, ladybug, duck,   butterfly, chick, mouse};

} // namespace

// Does not check the index, which must lie from 0 to kAnimalCount - 1; drawPair() tests the upper
// bound before calling.
void drawAnimal(Canvas& canvas, int index, bool variant) {
    kAnimals[index](canvas, variant);
}

} // namespace assetgen::challenge
