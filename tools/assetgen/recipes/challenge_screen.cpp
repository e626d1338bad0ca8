/*
 * Paints the pictures of the challenge screen and its result popup, and registers them by path and
 * size. The registration function at the end pairs each painter with a size from the ui constants,
 * and the painters mostly lay themselves out from the canvas they receive. The board and the star
 * holder are drawn at their stage positions on stage-sized canvases, so they depend on the layout
 * constants as well. Painters that serve several pictures take extra arguments, which small
 * lambdas fill in.
 */
#include "challenge_screen.h"

#include "Pictures.h"
#include "art.h"
#include "ui_sizes.h"

#include <cmath>
#include <string>

namespace assetgen::challenge {

namespace {

using art::rgb;

void background(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.paint(Fill::vertical(0, h, rgb(0x8fd3ff), rgb(0xc9b6ff)));
    // The multipliers and fmod scatter the circles without a random generator, so each run gives
    // the same picture. For i = 1 the centre is (257, 161) before wrapping to the canvas, with
    // radius 25; radii stay between 18 and 57.
    for (int i = 0; i < 26; ++i) {
        const double x = std::fmod(i * 197.0 + 60, w), y = std::fmod(i * 131.0 + 30, h);
        const double r = 18 + (i * 7) % 40;
        c.circle(x, y, r);
        c.fill(Fill::radial({x, y}, r, Color::hex(0xffffff, 0.35), Color::hex(0xffffff, 0.05)));
        c.newPath();
    }
    for (int i = 0; i < 30; ++i) {
        const double x = std::fmod(i * 313.0 + 17, w), y = std::fmod(i * 89.0 + 11, h);
        c.star(x, y, 6 + i % 4, 3);
        c.fill(Fill::solid(Color::hex(0xfff59d, 0.8)));
        c.newPath();
    }
}

// The board under the picture grid.
void panel(Canvas& c) {
    // The height is 8 less than the 440 used for the top edge, which leaves a gap of 8 under the
    // board.
    const double x = ui::kGridLeft, y = ui::kStageH - 440, w = ui::kGridRight - x, h = 440 - 8;
    c.shadow([&] { c.roundedRect(x, y, w, h, 30); }, 0, 5, 0.2);
    c.roundedRect(x, y, w, h, 30);
    c.shape(Fill::vertical(y, y + h, Color::hex(0xffffff, 0.75), Color::hex(0xfff8e1, 0.65)), rgb(0x7e57c2),
            5);
    c.roundedRect(x + 8, y + 8, w - 16, h - 16, 24);
    const double dashes[] = {14, 10};
    cairo_set_dash(c.cr(), dashes, 2, 0);
    c.stroke(Color::hex(0xb39ddb, 0.9), 3);
    // The dash pattern stays in the cairo context until changed, so it is switched off for later
    // strokes.
    cairo_set_dash(c.cr(), nullptr, 0, 0);
}

// The star holder, stage-sized: the counters' bar at the top and the star column at the side.
void info(Canvas& c) {
    const double h = c.height();
    // The layout constants count y upwards while the canvas counts it downwards. The top edge
    // therefore becomes h minus the constant, and the height is top minus bottom.
    const double barX = ui::kBarLeft, barY = h - ui::kBarTop, barW = ui::kBarRight - ui::kBarLeft,
                 barH = ui::kBarTop - ui::kBarBottom;
    c.shadow([&] { c.roundedRect(barX, barY, barW, barH, 26); }, 0, 5, 0.2);
    c.roundedRect(barX, barY, barW, barH, 26);
    c.shape(Fill::vertical(barY, barY + barH, rgb(0xffe082), rgb(0xffb74d)), art::kInk, 4);
    // The tray spans four star steps plus a margin of 26 at each end, and is 60 wide, centred on
    // kSideX.
    const double top = ui::kStarBottom + 4 * ui::kStarStep + 26, bottom = ui::kStarBottom - 26;
    const double trayX = ui::kSideX - 30, trayY = h - top;
    c.roundedRect(trayX, trayY, 60, top - bottom, 24);
    c.shape(Fill::vertical(trayY, h - bottom, rgb(0xe0904a), rgb(0xf3ad63)), rgb(0xb76b2a), 2.5);
}

// icon receives the centre x, centre y and size. The pill's radius is half its height, which makes
// the ends fully round: a label 48 high gets a pill of 40 with radius 20.
void label(Canvas& c, const char* word, uint32_t color, void (*icon)(Canvas&, double, double, double)) {
    const double w = c.width(), h = c.height();
    art::pillButton(c, 3, 3, w - 6, h - 8, (h - 8) / 2, rgb(color));
    icon(c, h * 0.55, h * 0.47, h * 0.7);
    art::title(c, word, w * 0.6, h * 0.47, h * 0.46, art::kWhite, 3);
}

// Adapts the star to the icon signature that label expects, passing half the size.
void starLabelIcon(Canvas& c, double cx, double cy, double s) {
    art::starIcon(c, cx, cy, s * 0.5, true);
}

void skip(Canvas& c, bool pressed) {
    // sink is added to the pill, the arrow and the text alike, so the whole button moves down by 3
    // when pressed. The margin of 8 below the pill leaves room for it.
    const double w = c.width(), h = c.height(), sink = pressed ? 3 : 0;
    art::pillButton(c, 4, 4 + sink, w - 8, h - 12, 22, pressed ? rgb(0x7b1fa2) : rgb(0xab47bc));
    art::arrowIcon(c, w / 2, h * 0.4 + sink, w * 0.62);
    art::title(c, "Skip", w / 2, h * 0.76 + sink, 17, art::kWhite, 3);
}

void result(Canvas& c) {
    const double w = c.width(), h = c.height();
    // The card starts at y 40 so that the ribbon, from 10 to 80, straddles its top edge.
    c.shadow([&] { c.roundedRect(10, 40, w - 20, h - 52, 40); }, 0, 8, 0.3);
    c.roundedRect(10, 40, w - 20, h - 52, 40);
    c.shape(Fill::vertical(40, h, rgb(0xfffde7), rgb(0xffe082)), art::kInk, 6);
    c.roundedRect(26, 56, w - 52, h - 84, 28);
    c.stroke(Color::hex(0xffffff, 0.9), 4);
    // The ribbon with the title.
    c.polygon({{60, 10}, {w - 60, 10}, {w - 40, 45}, {w - 60, 80}, {60, 80}, {40, 45}});
    c.shape(Fill::vertical(10, 80, rgb(0xff8a80), rgb(0xe53935)), art::kInk, 5);
    art::title(c, "Well done!", w / 2, 46, 36, art::kWhite, 4);
    // The well behind the final score (the score text sits at y 190 of the popup, y up).
    c.roundedRect(w / 2 - 120, h - 190 - 36, 240, 72, 36);
    // The gradient ends are the well's own edges, 36 either side of h - 190, and have to move with
    // it.
    c.shape(Fill::vertical(h - 226, h - 154, rgb(0xfff8e1), rgb(0xffffff)), rgb(0xd4a017), 3);
}

void resultButton(Canvas& c, bool replay, bool pressed) {
    // Everything scales with the button: at size 100 the radius is 44 and the pressed button sinks
    // by 3, so its lowest point goes from 92 to 95.
    const double s = c.width(), r = s / 2 - 6, sink = pressed ? s * 0.03 : 0;
    const Color base = replay ? rgb(0xff9800) : rgb(0x43a047);
    art::roundButton(c, s / 2, s / 2 - 2 + sink, r, pressed ? base.darker(0.2) : base);
    if (replay) {
        art::replayIcon(c, s / 2, s / 2 + sink, s * 0.6);
        return;
    }
    art::houseIcon(c, s / 2, s / 2 + sink, s * 0.56);
}

} // namespace

void registerScreenPictures(Registry& registry) {
    addPicture(registry, "jm_tiaozhan/bg.jpg", "2", ui::kWideW, ui::kStageH, background);
    addPicture(registry, "jm_tiaozhan/panel.png", "4", ui::kStageW, ui::kStageH, panel);
    addPicture(registry, "jm_tiaozhan/info.png", "4", ui::kStageW, ui::kStageH, info);
    addPicture(registry, "jm_tiaozhan/label_score.png", "4", ui::kLabelW, ui::kLabelH,
               [](Canvas& c) { label(c, "Score", 0x43a047, starLabelIcon); });
    addPicture(registry, "jm_tiaozhan/label_time.png", "4", ui::kLabelW, ui::kLabelH,
               [](Canvas& c) { label(c, "Time", 0x1e88e5, art::clockIcon); });
    addPicture(registry, "jm_tiaozhan/label_best.png", "4", ui::kLabelW, ui::kLabelH,
               [](Canvas& c) { label(c, "Best", 0xf57c00, art::trophyIcon); });
    addPicture(registry, "jm_tiaozhan/skip.png", "2", ui::kSkipW, ui::kSkipH,
               [](Canvas& c) { skip(c, false); });
    addPicture(registry, "jm_tiaozhan/skip_dn.png", "2", ui::kSkipW, ui::kSkipH,
               [](Canvas& c) { skip(c, true); });
    addPicture(registry, "jm_tiaozhan/result.png", "2", ui::kResultW, ui::kResultH, result);
    // Adds four pictures, a normal and a pressed one for each button. The lambdas copy pressed, so
    // each picture keeps its own state even if it is painted after the loop has moved on.
    for (bool pressed : {false, true}) {
        const std::string suffix = pressed ? "_dn.png" : ".png";
        addPicture(registry, "jm_tiaozhan/btn_home" + suffix, "2", ui::kResultHome, ui::kResultHome,
                   [pressed](Canvas& c) { resultButton(c, false, pressed); });
        addPicture(registry, "jm_tiaozhan/btn_replay" + suffix, "2", ui::kResultReplay, ui::kResultReplay,
                   [pressed](Canvas& c) { resultButton(c, true, pressed); });
    }
}

} // namespace assetgen::challenge
