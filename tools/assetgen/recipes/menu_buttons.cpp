/*
 * Paints a game's menu button from back to front: a pill in the game's colour, a light window, the
 * game's picture and its word. The button itself is laid out in fractions of the canvas width,
 * while the pictures use small fixed units around an origin moved to the window's centre. A table
 * finds the picture by the game's name, and a name without an entry gets a star. The picture
 * functions build a path and hand it to a fill or outline helper, with later shapes covering
 * earlier ones, so the order of drawing is the depth. Changes to the transform last only until the
 * guard from saved() leaves its scope.
 */
#include "menu_buttons.h"

#include "art.h"

#include <numbers>
#include <string_view>

namespace assetgen::menu {

namespace {

using art::ink;
using art::inkShaded;
using art::rgb;
constexpr double kPi = std::numbers::pi;

// Each picture is drawn in a 100 x 100 box centred on the origin.

void jigsawPiece(Canvas& c, double x, double y, double s, Color color, bool knobRight, bool knobTop) {
    cairo_t* cr = c.cr();
    // Half the side, and the knob's radius: a piece of side 46 has h = 23 and k = 7.82.
    const double h = s / 2, k = s * 0.17;
    c.newPath();
    cairo_move_to(cr, x - h, y - h);
    if (knobTop) {
        cairo_line_to(cr, x - k, y - h);
        // The centre lies 0.6 k outside the edge and the arc runs 270 degrees over the top.
        // cairo_arc first joins the current point to the arc's start, 0.71 k from the middle,
        // which narrows the neck.
        cairo_arc(cr, x, y - h - k * 0.6, k, 0.75 * kPi, 2.25 * kPi);
    }
    cairo_line_to(cr, x + h, y - h);
    if (knobRight) {
        cairo_line_to(cr, x + h, y - k);
        // The same knob turned by a quarter, with both angles half a pi further on.
        cairo_arc(cr, x + h + k * 0.6, y, k, 1.25 * kPi, 2.75 * kPi);
    }
    cairo_line_to(cr, x + h, y + h);
    cairo_line_to(cr, x - h, y + h);
    cairo_close_path(cr);
    inkShaded(c, color, y - h, y + h, 4);
}

void jigsaw(Canvas& c) {
    jigsawPiece(c, -20, 8, 46, rgb(0x42a5f5), true, true);
    {
        auto keep = c.saved();
        // Drawn second, so the tilted piece overlaps the first; the star then goes on the first
        // piece's centre.
        cairo_translate(c.cr(), 24, -14);
        cairo_rotate(c.cr(), 0.25);
        jigsawPiece(c, 0, 0, 44, rgb(0xff7043), false, true);
    }
    c.star(-20, 8, 12, 5);
    ink(c, rgb(0xffee58), 2.5);
}

void card(Canvas& c, double x, double y, double angle, bool faceUp) {
    // Restores the transform on both ways out, including the early return for a card lying face
    // down.
    auto keep = c.saved();
    cairo_translate(c.cr(), x, y);
    cairo_rotate(c.cr(), angle);
    c.roundedRect(-22, -30, 44, 60, 8);
    if (!faceUp) {
        inkShaded(c, rgb(0x7e57c2), -30, 30, 4);
        c.star(0, 0, 11, 5);
        ink(c, rgb(0xffd54f), 2);
        return;
    }
    inkShaded(c, rgb(0xffffff), -30, 30, 4);
    // A heart.
    cairo_t* cr = c.cr();
    c.newPath();
    // Two mirrored curves, from the tip at the bottom up to the notch at y -10 and back down.
    cairo_move_to(cr, 0, 14);
    cairo_curve_to(cr, -24, -2, -14, -22, 0, -10);
    cairo_curve_to(cr, 14, -22, 24, -2, 0, 14);
    ink(c, rgb(0xff4d6d), 3);
}

void memory(Canvas& c) {
    // The cards overlap between x -2 and 4 even before tilting, so the open one is drawn last to
    // lie on top.
    card(c, -18, 2, -0.22, false);
    card(c, 20, -2, 0.18, true);
}

void car(Canvas& c) {
    cairo_t* cr = c.cr();
    c.newPath();
    cairo_move_to(cr, -44, 14);
    cairo_line_to(cr, -44, -2);
    cairo_curve_to(cr, -44, -10, -36, -12, -28, -12);
    cairo_line_to(cr, -18, -30);
    cairo_line_to(cr, 16, -30);
    cairo_line_to(cr, 30, -12);
    cairo_curve_to(cr, 42, -12, 46, -6, 46, 2);
    cairo_line_to(cr, 46, 14);
    cairo_close_path(cr);
    inkShaded(c, rgb(0xef5350), -30, 14, 4);
    c.polygon({{-14, -26}, {-1, -26}, {-1, -13}, {-22, -13}});
    ink(c, rgb(0xbbe8ff), 3);
    c.polygon({{4, -26}, {14, -26}, {24, -13}, {4, -13}});
    ink(c, rgb(0xbbe8ff), 3);
    // The wheels come after the body and cover its lower edge at y 14.
    for (double wx : {-24.0, 26.0}) {
        c.circle(wx, 15, 12);
        ink(c, rgb(0x424242), 4);
        c.circle(wx, 15, 5);
        ink(c, rgb(0xe0e0e0), 2);
    }
    c.circle(42, 0, 4);
    ink(c, rgb(0xfff176), 2);
}

void fish(Canvas& c) {
    cairo_t* cr = c.cr();
    // The tail goes first: it starts at x 16 and the body reaches x 22, which hides the joint.
    c.polygon({{16, -4}, {40, -22}, {36, -4}, {40, 14}});
    ink(c, rgb(0xffa000), 4);
    c.ellipse(-8, -4, 30, 20);
    inkShaded(c, rgb(0xffca28), -24, 16, 4);
    c.circle(-22, -9, 5.5);
    ink(c, rgb(0xffffff), 2);
    c.circle(-21, -9, 2.8);
    c.fill(Fill::solid(art::kInk));
    // cairo_arc draws a line from any current point to its start, so the mouth needs an empty
    // path. Its angles cover the lower part of a circle, which makes a smile.
    c.newPath();
    cairo_arc(cr, -24, 3, 5, 0.1 * kPi, 0.9 * kPi);
    c.stroke(art::kInk, 3);
    // Bubbles that grow and rise to the right: radius 3 at (-44, -22) up to radius 5 at (-30,
    // -34).
    for (int i = 0; i < 3; ++i) {
        c.circle(-44 + i * 7, -22 - i * 6, 3 + i);
        c.shape(Fill::solid(rgb(0xe1f5fe)), rgb(0x4fc3f7), 2);
    }
    art::title(c, "123", 8, 31, 18, rgb(0x29b6f6), 3);
}

void challenge(Canvas& c) {
    cairo_t* cr = c.cr();
    // A stopwatch behind a magnifying glass.
    art::clockIcon(c, 18, -14, 56);
    c.newPath();
    cairo_move_to(cr, -6, 10);
    cairo_line_to(cr, -34, 38);
    // The handle is stroked twice along the same line: 16 wide in ink, then 9 wide in brown, which
    // leaves an outline of 3.5 on each side.
    c.stroke(art::kInk, 16);
    cairo_move_to(cr, -6, 10);
    cairo_line_to(cr, -34, 38);
    c.stroke(rgb(0x8d6e63), 9);
    c.circle(-18, -2, 26);
    // The glass is translucent, so what was drawn behind it shows through.
    c.shape(Fill::radial({-26, -10}, 30, Color::hex(0xffffff, 0.85), Color::hex(0xb3e5fc, 0.6)), art::kInk,
            5);
    c.circle(-18, -2, 26);
    // A ring 3 wide in the middle of the 5-wide ink ring leaves a dark line of 1 on both sides.
    c.stroke(rgb(0xffca28), 3);
    c.star(-18, -2, 12, 5);
    ink(c, rgb(0xff7043), 2.5);
}

// The games drawn a picture of their own; any other shows a star in its button's colour.
struct Picture {
    const char* game;
    void (*draw)(Canvas&);
};
constexpr Picture kPictures[] = {
    {"jigsaw", jigsaw}, {"memory", memory}, {"drag", car}, {"fish", fish}, {"challenge", challenge}};

void drawPicture(Canvas& c, const MenuGame& game) {
    for (const Picture& picture : kPictures) {
        // string_view makes this compare the characters; comparing the two char pointers would
        // only test their addresses.
        if (std::string_view(picture.game) == game.name) return picture.draw(c);
    }
    c.star(0, 0, 40, 5);
    ink(c, rgb(game.look.color), 3);
}

} // namespace

void drawGameButton(Canvas& c, const MenuGame& game, bool pressed) {
    const GameDescriptor::Button& look = game.look;
    const double s = c.width();
    auto keep = c.saved();
    if (pressed) {
        // Shrinks the whole button, word included, to 0.94 about its centre and lowers it by 2 %
        // of its size, 3.8 pixels at 190.
        cairo_translate(c.cr(), s * 0.5, s * 0.52);
        cairo_scale(c.cr(), 0.94, 0.94);
        cairo_translate(c.cr(), -s * 0.5, -s * 0.5);
    }
    const Color base = pressed ? rgb(look.color).darker(0.2) : rgb(look.color);
    art::pillButton(c, s * 0.05, s * 0.05, s * 0.9, s * 0.88, s * 0.18, base);
    // A light window for the picture.
    c.roundedRect(s * 0.14, s * 0.12, s * 0.72, s * 0.55, s * 0.12);
    c.shape(Fill::vertical(s * 0.12, s * 0.67, rgb(0xffffff), rgb(0xfff3d0)), base.darker(0.35), 3);
    {
        auto inner = c.saved();
        // The window's centre: 0.12 + 0.55 / 2 = 0.395 down and 0.14 + 0.72 / 2 = 0.5 across.
        // Change these together with the window.
        cairo_translate(c.cr(), s * 0.5, s * 0.395);
        // 100 picture units become two thirds of the button, about 127 pixels at 190.
        cairo_scale(c.cr(), s / 150, s / 150);
        drawPicture(c, game);
    }
    // Outside the inner scope, so the word is placed in button pixels again, below the window's
    // lower edge at 0.67.
    art::title(c, look.word, s * 0.5, s * 0.8, s * 0.15, rgb(0xffffff), 4);
}

} // namespace assetgen::menu
