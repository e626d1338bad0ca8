// Pictures every screen shares: the corner buttons, the countdown numbers, stars and particles.
#include "Pictures.h"
#include "Recipes.h"
#include "art.h"
#include "assets/DesignSize.h"
#include "games/challenge/ChallengeLayout.h"

#include <cstdio>
#include <string>

namespace assetgen {

namespace {

using art::rgb;

constexpr int kButton = 100; // home and music buttons
constexpr int kExit = 100;   // shown at 0.7 in the corner, clear of the memory button at 720 points

// A pressed button sinks a little and darkens.
void pressedLook(Canvas& canvas, double size) {
    // Cairo applies the latest transform to the drawing first, so these calls shrink the button to
    // 92% about its middle and then shift it. With size 100 the middle (50, 50) lands on (54, 55).
    // The transform stays on the canvas, so a caller has to save the state beforehand.
    cairo_translate(canvas.cr(), size * 0.04, size * 0.05);
    cairo_translate(canvas.cr(), size / 2, size / 2);
    cairo_scale(canvas.cr(), 0.92, 0.92);
    cairo_translate(canvas.cr(), -size / 2, -size / 2);
}

// The state is saved before pressedLook touches the transform, and the same drawing code then
// serves both looks, with a darker orange when pressed.
void homeButton(Canvas& canvas, bool pressed) {
    auto keep = canvas.saved();
    if (pressed) pressedLook(canvas, kButton);
    const double c = kButton / 2.0;
    // With c = 50 this is radius 44 about (50, 48), covering rows 4 to 92 and leaving more room
    // below than above for the soft shadow.
    art::roundButton(canvas, c, c - 2, c - 6, pressed ? rgb(0xe08a10) : rgb(0xffa726));
    art::houseIcon(canvas, c, c, kButton * 0.56);
}

void musicButton(Canvas& canvas, bool on) {
    const double c = kButton / 2.0;
    art::roundButton(canvas, c, c - 2, c - 6, on ? rgb(0x42a5f5) : rgb(0x9e9e9e));
    art::noteIcon(canvas, c, c, kButton * 0.52);
    if (on) return;
    // Only the off state gets this far. The slash is laid twice along the same line, 14 wide in
    // ink and then 7 wide in red, which leaves 3.5 pixels of ink on either side; swapping the
    // strokes would hide the red.
    cairo_t* cr = canvas.cr();
    cairo_move_to(cr, c - 26, c + 24);
    cairo_line_to(cr, c + 26, c - 28);
    canvas.stroke(art::kInk, 14);
    cairo_move_to(cr, c - 26, c + 24);
    cairo_line_to(cr, c + 26, c - 28);
    canvas.stroke(rgb(0xff3b30), 7);
}

void exitButton(Canvas& canvas, bool pressed) {
    auto keep = canvas.saved();
    if (pressed) pressedLook(canvas, kExit);
    const double c = kExit / 2.0;
    art::roundButton(canvas, c, c - 2, c - 7, pressed ? rgb(0xc62828) : rgb(0xef5350));
    art::exitIcon(canvas, c, c, kExit * 0.55);
}

// The digit also indexes the four colours, so it must be from 0 to 3. The white halo goes down
// first and fades from 0.9 alpha to nothing at 46% of the width, so it has no visible rim behind
// the number.
void countdownDigit(Canvas& canvas, int digit) {
    static constexpr uint32_t kColors[] = {0x2ecc71, 0x3fa9f5, 0xffb300, 0xff5252};
    const double w = canvas.width(), h = canvas.height();
    canvas.circle(w / 2, h / 2, w * 0.46);
    canvas.fill(Fill::radial({w / 2, h / 2}, w * 0.46, art::kWhite.withAlpha(0.9), art::kWhite.withAlpha(0)));
    canvas.newPath();
    art::title(canvas, std::to_string(digit), w / 2, h / 2, h * 0.8, rgb(kColors[digit]), 6);
}

// A soft white star with a warm glow; particle systems tint it.
void particleStar(Canvas& canvas) {
    // The centre comes from the width alone, so the canvas has to be square. At 32 pixels c is 16,
    // and the glow reaches zero alpha just at the edges.
    const double c = canvas.width() / 2.0;
    canvas.circle(c, c, c);
    canvas.fill(Fill::radial({c, c}, c, Color::hex(0xfff6c0, 0.8), Color::hex(0xffd54f, 0)));
    canvas.newPath();
    canvas.star(c, c, c * 0.95, c * 0.38);
    canvas.fill(Fill::radial({c, c}, c, Color::hex(0xffffff), Color::hex(0xfff176)));
    canvas.newPath();
}

// Several recipes share one drawing function, so a change to it needs a new version string on
// each: homeButton feeds menu_down1 and menu_down2, while pressedLook affects menu_down2 and
// exit2.
void registerCommonPictures(Registry& registry) {
    addPicture(registry, "comm/menu_down1.kvrnt", "2", kButton, kButton,
               [](Canvas& c) { homeButton(c, false); });
    addPicture(registry, "comm/menu_down2.kvrnt", "2", kButton, kButton,
               [](Canvas& c) { homeButton(c, true); });
    addPicture(registry, "comm/musicOn.kvrnt", "2", kButton, kButton,
               [](Canvas& c) { musicButton(c, true); });
    // Same drawing as the entry above, but its ending keeps it out of the scrambling.
    addPicture(registry, "comm/musicOn.png", "2", kButton, kButton, [](Canvas& c) { musicButton(c, true); });
    addPicture(registry, "comm/musicOff.kvrnt", "2", kButton, kButton,
               [](Canvas& c) { musicButton(c, false); });
    addPicture(registry, "comm/exit.kvrnt", "3", kExit, kExit, [](Canvas& c) { exitButton(c, false); });
    addPicture(registry, "comm/exit2.kvrnt", "3", kExit, kExit, [](Canvas& c) { exitButton(c, true); });
    // Each lambda captures its digit by value, so it keeps its own number after the loop ends. A
    // formatted path longer than 31 characters would be cut to fit the buffer.
    for (int digit = 0; digit <= 3; ++digit) {
        char path[32];
        std::snprintf(path, sizeof path, ChallengeLayout::COUNTDOWN_PICTURE, digit);
        addPicture(registry, path, "2", 120, 140, [digit](Canvas& c) { countdownDigit(c, digit); });
    }
    addPicture(registry, ChallengeLayout::STAR_BURST, "2", 32, 32, particleStar);
    addPicture(registry, "res/stars.kvrnt", "2", 32, 32, particleStar);
    // Dims the screen under a popup.
    addPicture(registry, "comm/shade.png", "2", DesignSize::MAX_VISIBLE_WIDTH, DesignSize::HEIGHT,
               [](Canvas& c) {
                   // Black at 0.45 alpha lets 55% of the brightness behind it through.
                   c.clear({0, 0, 0, 0.45});
               });
    addPicture(registry, ChallengeLayout::STAR_LIT, "2", 56, 56,
               [](Canvas& c) { art::starIcon(c, 28, 29, 25, true); });
    addPicture(registry, ChallengeLayout::STAR_DIM, "2", 56, 56,
               [](Canvas& c) { art::starIcon(c, 28, 29, 25, false); });
}

// registerCommon is defined below, outside this unnamed namespace, so its declaration has to come
// from an included header.
const RecipeModule module{"common", registerCommon};

} // namespace

void registerCommon(Registry& registry) {
    registerCommonPictures(registry);
}

} // namespace assetgen
