/*
 * Draws a finished jigsaw picture: a backdrop picked by the picture's number, three of the memory
 * game's objects on top and a rounded frame. drawPicture paints backdrop and objects on a canvas
 * of their own, then copies that through a rounded clip onto the larger canvas it returns. The
 * backdrops place their main shapes by fractions of the canvas size, because that size varies, and
 * draw their random details from the generator they are handed.
 */
#include "jigsaw_pictures.h"

#include "memory_objects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace assetgen::jigsaw {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kScenes = 5;

// One of the memory game's objects, `size` pixels across, centred on (cx, cy).
void object(Canvas& c, int index, double cx, double cy, double size) {
    // The saved state is held until the function returns, so that the shift and scale apply to
    // this object alone.
    auto keep = c.saved();
    cairo_translate(c.cr(), cx - size / 2, cy - size / 2);
    cairo_scale(c.cr(), size / memory::kObjectBox, size / memory::kObjectBox);
    memory::drawObject(c, index);
}

void meadow(Canvas& c, std::minstd_rand& rng) {
    const double w = c.width(), h = c.height();
    c.paint(Fill::vertical(0, h, Color::hex(0x7fc8ff), Color::hex(0xdff3ff)));
    c.newPath();
    cairo_move_to(c.cr(), 0, h * 0.62);
    cairo_curve_to(c.cr(), w * 0.3, h * 0.5, w * 0.6, h * 0.72, w, h * 0.58);
    cairo_line_to(c.cr(), w, h);
    cairo_line_to(c.cr(), 0, h);
    c.fill(Fill::vertical(h * 0.5, h, Color::hex(0x8fdc5e), Color::hex(0x4fa83a)));
    c.newPath();
    for (int i = 0; i < 14; ++i) {
        // On a canvas 180 pixels high the flowers' centres fall between 126 and 175, on the grass
        // and clear of the bottom edge.
        c.circle(rng() % c.width(), h * 0.7 + rng() % static_cast<int>(h * 0.28), 3 + rng() % 3);
        c.fill(Fill::solid(Color::hex(i % 2 ? 0xffffff : 0xffe04d)));
        c.newPath();
    }
}

void seaside(Canvas& c, std::minstd_rand& rng) {
    const double w = c.width(), h = c.height();
    c.paint(Fill::vertical(0, h * 0.55, Color::hex(0x9ad9ff), Color::hex(0xe8f7ff)));
    c.newPath();
    cairo_rectangle(c.cr(), 0, h * 0.55, w, h);
    c.fill(Fill::vertical(h * 0.55, h, Color::hex(0x4fc3f7), Color::hex(0x1e88e5)));
    c.newPath();
    for (int row = 0; row < 4; ++row) {
        const double y = h * (0.62 + row * 0.1);
        for (double x = -(rng() % 20); x < w; x += 28)
            cairo_arc(c.cr(), x + 14, y, 12, kPi * 1.1, kPi * 1.9), cairo_new_sub_path(c.cr());
    }
    c.stroke(Color::hex(0xffffff, 0.7), 3);
}

void night(Canvas& c, std::minstd_rand& rng) {
    const double w = c.width(), h = c.height();
    c.paint(Fill::vertical(0, h, Color::hex(0x23215e), Color::hex(0x5a4fb5)));
    for (int i = 0; i < 24; ++i) {
        c.star(rng() % c.width(), rng() % static_cast<int>(h * 0.7), 4 + rng() % 5, 2, 5, rng() % 72);
        c.fill(Fill::solid(Color::hex(0xfff59d)));
        c.newPath();
    }
    c.ellipse(w / 2, h * 1.05, w * 0.9, h * 0.3);
    c.fill(Fill::solid(Color::hex(0x3d8b5a)));
    c.newPath();
}

void playroom(Canvas& c, std::minstd_rand& rng) {
    const double w = c.width(), h = c.height();
    const uint32_t walls[] = {0xffe0ec, 0xfff3c4, 0xe0f0ff};
    c.paint(Fill::solid(Color::hex(walls[rng() % 3])));
    // Stripes 12 pixels wide with gaps of 18, ending at 0.7 of the height, where the floor begins.
    for (double x = 10; x < w; x += 30) {
        cairo_rectangle(c.cr(), x, 0, 12, h * 0.7);
        c.fill(Fill::solid(Color::hex(0xffffff, 0.55)));
        c.newPath();
    }
    cairo_rectangle(c.cr(), 0, h * 0.7, w, h * 0.3);
    c.fill(Fill::vertical(h * 0.7, h, Color::hex(0xd9a066), Color::hex(0xb87a42)));
    c.newPath();
}

void sunset(Canvas& c, std::minstd_rand& rng) {
    const double w = c.width(), h = c.height();
    c.paint(Fill::vertical(0, h, Color::hex(0xffb36b), Color::hex(0xffe6a8)));
    // The sun's centre falls between 0.20 and 0.79 of the width. Its lower edge, at 0.77 of the
    // height, is covered by the sand drawn after it, which begins near 0.68.
    c.circle(w * (0.2 + (rng() % 60) / 100.0), h * 0.55, h * 0.22);
    c.fill(Fill::solid(Color::hex(0xfff176, 0.9)));
    c.newPath();
    cairo_move_to(c.cr(), 0, h);
    for (int x = 0; x <= c.width(); x += 8)
        cairo_line_to(c.cr(), x, h * 0.68 + std::sin(x * 0.05) * 8);
    cairo_line_to(c.cr(), w, h);
    c.fill(Fill::solid(Color::hex(0xe5a25a)));
    c.newPath();
}

using Scene = void (*)(Canvas&, std::minstd_rand&);
// Keep kScenes equal to the number of entries: a larger value would leave null pointers to call.
// Changing either also gives existing pictures other backdrops.
constexpr Scene kScenesList[kScenes] = {meadow, seaside, night, playroom, sunset};

} // namespace

Canvas drawPicture(int picture, int left, int top, int width, int height) {
    // The seed depends on the picture number alone, so the pictures can be drawn in any order
    // without affecting each other.
    std::minstd_rand rng(static_cast<unsigned>(picture + 1) * 104729u);
    Canvas scene(width, height);
    kScenesList[picture % kScenes](scene, rng);

    const double side = std::min(width, height);
    const int animal = (picture * 7) % memory::kKindSize;
    const int thing = (picture * 5 + 4) % memory::kKindSize;
    const int food = (picture * 3 + 9) % memory::kKindSize;
    // The factor 3 and the offsets 0, 2 and 1 keep the three indices distinct, whatever the
    // remainders above. Sizes follow the shorter side: at 300 x 200 the animal is 136 pixels
    // across, and the corner objects, 68 and 60, stay 6 and 8 pixels off the edges. They are drawn
    // later and so lie over the animal where they meet.
    object(scene, 3 * animal, width * 0.55, height * 0.55, side * 0.68);
    object(scene, 3 * thing + 2, side * 0.2, side * 0.2, side * 0.34);
    object(scene, 3 * food + 1, width - side * 0.19, height - side * 0.19, side * 0.3);

    // The scene inside a white frame with rounded corners.
    Canvas out(left + width, top + height);
    // The strip left of and above the picture stays transparent, so pixel coordinates here match
    // the piece places and the cutter gives that strip to no piece.
    auto keep = out.saved();
    cairo_translate(out.cr(), left, top);
    out.roundedRect(1, 1, width - 2, height - 2, 16);
    cairo_clip(out.cr());
    out.newPath();
    out.draw(scene, 0, 0);
    // This stroke covers 1 to 7 pixels from the edge. The ink line drawn after it covers the first
    // 3, which leaves a white band from 3 to 7.
    out.roundedRect(4, 4, width - 8, height - 8, 13);
    out.stroke(Color::hex(0xffffff), 6);
    out.roundedRect(1.5, 1.5, width - 3, height - 3, 15.5);
    out.stroke(memory::kInk, 3);
    return out;
}

} // namespace assetgen::jigsaw
