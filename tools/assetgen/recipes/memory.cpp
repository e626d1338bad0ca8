// Memory game pictures: the card faces (one friendly object per set and letter), the two card backs,
// the backgrounds and the next button that the jigsaw and the drag game share.
#include "Recipes.h"
#include "assets/DesignSize.h"
#include "memory_objects.h"

#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace assetgen {

namespace {

// Faces and backs share one size, as large as the twelve-card board allows: at scale 0.5 its top row
// starts at y 372 with its first card under the home button (100 points, centred 60 below the top,
// so its lower edge is at 430) at every width, so a card may be 58 points tall. With 4 and 6 cards at
// 0.7 a card is 81 points.
constexpr int kCard = 116;
// The cards are drawn in these units and scaled to kCard.
constexpr double kDesign = 280;
// Equal to memory::kKindSize. drawObject() wraps at that number, so an eighteenth set would show
// the objects of the first again.
constexpr int kSets = 17;
// Also the length of kPalettes: extra palettes fail to compile, but missing ones would be filled
// with zeros and give black pictures.
constexpr int kBackgrounds = 18;
constexpr int kBackgroundWidth = DesignSize::WIDTH, kBackgroundHeight = DesignSize::HEIGHT;
constexpr double kPi = std::numbers::pi;

// Colours repeat every six sets. Sets count from 1, so set 1 takes the second entry and set 6
// wraps round to the first.
Color setColour(int set) {
    const uint32_t colours[] = {0xff7043, 0x42a5f5, 0x66bb6a, 0xab47bc, 0xffca28, 0x26c6da};
    return Color::hex(colours[set % 6]);
}

Canvas card() {
    Canvas c(kCard, kCard);
    // Callers draw in units of 0..280 and this factor, about 0.41, turns them into pixels; a
    // border 9 units wide comes out a little under 4 pixels.
    cairo_scale(c.cr(), kCard / kDesign, kCard / kDesign);
    return c;
}

Bytes cardFace(int set, int letter) {
    Canvas c = card();
    c.roundedRect(5, 5, kDesign - 10, kDesign - 10, 32);
    c.shape(Fill::vertical(0, kDesign, Color::hex(0xffffff), Color::hex(0xfff3d6)), setColour(set), 9);
    {
        // Leaves a margin of (280 - 252) / 2 = 14 units on each side, and shrinks the 300-unit
        // object box by 0.84 to fit. The translation has to come before the scale, since it is
        // given in card units.
        const double size = 252; // up to the border's inner edge
        auto keep = c.saved();
        cairo_translate(c.cr(), (kDesign - size) / 2, (kDesign - size) / 2);
        cairo_scale(c.cr(), size / memory::kObjectBox, size / memory::kObjectBox);
        // `set` counts from 1 and `letter` from 0, giving 0 for the first card and 16 * 3 + 2 = 50
        // for the last, the range that drawObject() expects.
        memory::drawObject(c, (set - 1) * 3 + letter);
    }
    return c.toPng();
}

// `hearts` chooses the small motif: plain circles when true, stars when false.
Bytes cardBack(Color from, Color to, bool hearts) {
    Canvas c = card();
    c.roundedRect(5, 5, kDesign - 10, kDesign - 10, 32);
    c.shape(Fill::radial({kDesign / 2.0, kDesign / 2.0}, kDesign * 0.7, from, to), Color::hex(0xffffff), 10);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // Odd rows shift by 20 units, which staggers the pattern. The rightmost centre is 45 +
            // 189 + 20 = 254, so a star of radius 14 ends at 268, short of the card's edge at 275.
            const double x = 45 + col * 63.0 + (row % 2) * 20, y = 45 + row * 63.0;
            if (hearts)
                c.circle(x, y, 9);
            else
                c.star(x, y, 14, 6);
            c.fill(Fill::solid(Color::hex(0xffffff, 0.35)));
            // The next motif must start from an empty path; a leftover one would be filled again
            // and look denser at this transparency.
            c.newPath();
        }
    // Drawn after the pattern to cover its middle, so that the question mark stands on a nearly
    // plain disc.
    c.circle(kDesign / 2.0, kDesign / 2.0, 70);
    c.shape(Fill::solid(Color::hex(0xffffff, 0.9)), to.darker(0.3), 6);
    c.text("?", kDesign / 2.0, kDesign / 2.0 + 4, 100, Fill::solid(to));
    return c.toPng();
}

// Colours of one background: the sky from top to bottom, the back and the front row of hills, and
// the rays, confetti or clouds.
struct Palette {
    uint32_t top, bottom, hill, hill2, motif;
};

constexpr Palette kPalettes[kBackgrounds] = {
    {0x8fd3ff, 0xe6f7ff, 0x7ccf5a, 0x5fb347, 0xffffff}, {0xffd3e8, 0xfff4f9, 0xf7a6c9, 0xee86b4, 0xffffff},
    {0xc8f2c2, 0xf4fff0, 0x96d98c, 0x6fc266, 0xfff59d}, {0xffe2a8, 0xfff8e6, 0xffc46b, 0xf5a742, 0xffffff},
    {0xd7c8ff, 0xf6f1ff, 0xb49cf0, 0x9a80e6, 0xfff59d}, {0xa8f0e8, 0xeafffb, 0x6fd8c9, 0x4cc1b0, 0xffffff},
    {0x9ad0ff, 0xf0f8ff, 0xffd36b, 0xf2b93b, 0xffffff}, {0xffc8c0, 0xfff2ef, 0xff9f8f, 0xf4806d, 0xfff59d},
    {0xbde6ff, 0xffffff, 0x8fd16f, 0xd1e86a, 0xffffff}, {0xfff2a8, 0xfffdea, 0xb5e38a, 0x8ccf62, 0xff8a80},
    {0xcfe0ff, 0xf5f8ff, 0x9fb8f5, 0x7f9de8, 0xffffff}, {0xffd8a8, 0xfff4e6, 0xe8b27a, 0xd49358, 0xffffff},
    {0xb8f5d0, 0xf0fff6, 0x7fdca2, 0x5cc684, 0xfff59d}, {0xf5c8ff, 0xfdf1ff, 0xdc9cf0, 0xc77fe0, 0xffffff},
    {0x99e3ff, 0xe8faff, 0x6cc7e8, 0x49aed6, 0xffffff}, {0xffe0c8, 0xfff6ef, 0xffb88a, 0xf59b66, 0xfff59d},
    {0xd0f0a0, 0xf8ffe8, 0xa6d86a, 0x86c447, 0xffffff}, {0xe0d0c0, 0xfaf5f0, 0xc9a98a, 0xb38d6b, 0xffffff},
};

// The game shows backgrounds 1.4 times larger, centred: the hills rise into the middle band.
void hills(Canvas& c, const Palette& p, std::minstd_rand& rng) {
    // The second layer starts lower, at 0.70 of the height instead of 0.62, and is painted over
    // the first, so it reads as the nearer row.
    for (int layer = 0; layer < 2; ++layer) {
        const double base = kBackgroundHeight * (0.62 + layer * 0.08);
        c.newPath();
        cairo_move_to(c.cr(), 0, kBackgroundHeight);
        // The phase, 0 to 6.27, covers about one full turn. `waves` is 2, 3 or 4 half waves across
        // the picture, that is one to two full periods.
        const double phase = rng() % 628 / 100.0, waves = 2 + rng() % 3;
        // The width should be a multiple of 16. Otherwise the last point falls short of the right
        // edge and the outline slants from there to the bottom corner.
        for (int x = 0; x <= kBackgroundWidth; x += 16)
            cairo_line_to(c.cr(), x, base + std::sin(phase + x * waves * kPi / kBackgroundWidth) * 28);
        cairo_line_to(c.cr(), kBackgroundWidth, kBackgroundHeight);
        cairo_close_path(c.cr());
        c.fill(Fill::solid(Color::hex(layer == 0 ? p.hill : p.hill2)));
        c.newPath();
    }
}

void clouds(Canvas& c, Color colour, std::minstd_rand& rng) {
    for (int i = 0; i < 4; ++i) {
        const double x = 80 + i * 240 + rng() % 80, y = 60 + rng() % 120;
        // The four bumps go into one path and are filled together, so their overlaps do not add up
        // to a denser white. Radii run 34, 30, 26, 34, with the second and fourth bump raised by
        // 18.
        for (int bump = 0; bump < 4; ++bump)
            c.circle(x + bump * 34, y - (bump % 2) * 18, 34 - (bump % 3) * 4);
        c.fill(Fill::solid(colour.withAlpha(0.85)));
        c.newPath();
    }
}

void confetti(Canvas& c, Color colour, std::minstd_rand& rng, bool stars) {
    for (int i = 0; i < 60; ++i) {
        const double x = rng() % kBackgroundWidth, y = rng() % kBackgroundHeight, r = 6 + rng() % 16;
        // Turns below 72 are enough, since a five-pointed star looks the same after 72 degrees.
        // Stars take one more random number each than circles, so switching the shape also changes
        // the hills drawn later from the same generator.
        if (stars)
            c.star(x, y, r, r * 0.45, 5, rng() % 72);
        else
            c.circle(x, y, r);
        c.fill(Fill::solid(colour.withAlpha(0.45)));
        c.newPath();
    }
}

void rays(Canvas& c, Color colour) {
    // The rays spread from a point below the bottom edge.
    const double cx = kBackgroundWidth / 2.0, cy = kBackgroundHeight * 1.1;
    // Splits the half turn above the centre into 24 slices and fills every second one: twelve rays
    // of 7.5 degrees with equal gaps. Angles from pi to 2 pi point upwards because y grows
    // downwards.
    for (int i = 0; i < 24; i += 2) {
        c.newPath();
        cairo_move_to(c.cr(), cx, cy);
        cairo_arc(c.cr(), cx, cy, 1200, kPi + i * kPi / 24, kPi + (i + 1) * kPi / 24);
        cairo_close_path(c.cr());
        c.fill(Fill::solid(colour.withAlpha(0.18)));
    }
    c.newPath();
}

// `n` runs from 1 to kBackgrounds. Seeding from it gives each picture its own layout, and the same
// one on every run.
Bytes background(int n) {
    const Palette& p = kPalettes[n - 1];
    std::minstd_rand rng(static_cast<unsigned>(n) * 7919u);
    Canvas c(kBackgroundWidth, kBackgroundHeight);
    c.paint(Fill::vertical(0, kBackgroundHeight, Color::hex(p.top), Color::hex(p.bottom)));
    const Color motif = Color::hex(p.motif);
    // Neighbouring numbers get different motifs: 1 confetti, 2 clouds, 3 rays, then again from 4.
    switch (n % 3) {
    case 0:
        rays(c, motif);
        break;
    case 1:
        // Within this case 4, 10 and 16 are even and get stars; 1, 7 and 13 get circles.
        confetti(c, motif, rng, n % 2 == 0);
        break;
    default:
        clouds(c, motif, rng);
        break;
    }
    // Comes after the motif so that the hills cover its lower part. It also continues the motif's
    // random sequence, so swapping the two calls would change both.
    hills(c, p, rng);
    return c.toJpeg(88);
}

Bytes nextButton(bool pressed) {
    constexpr int size = 120;
    Canvas c(size, size);
    // The pressed button is smaller and sits 3 pixels lower. The arrow is placed relative to cx
    // and cy and so moves with it, though it keeps its size.
    const double r = pressed ? 50 : 54, cx = size / 2.0, cy = size / 2.0 + (pressed ? 3 : 0);
    const Color green = Color::hex(pressed ? 0x3f9c35 : 0x5cc94a);
    c.shadow([&] { c.circle(cx, cy, r); }, 0, 4, 0.3);
    c.circle(cx, cy, r);
    c.shape(Fill::radial({cx - 15, cy - 18}, r * 1.4, green.lighter(0.35), green), Color::hex(0xffffff), 6);
    // An arrow pointing right: a shaft 28 high, a head 60 high, and the tip 32 right of the
    // centre.
    c.polygon({{cx - 22, cy - 14},
               {cx + 2, cy - 14},
               {cx + 2, cy - 30},
               {cx + 32, cy},
               {cx + 2, cy + 30},
               {cx + 2, cy + 14},
               {cx - 22, cy + 14}});
    c.shape(Fill::solid(Color::hex(0xffffff)), green.darker(0.3), 3);
    return c.toPng();
}

} // namespace

// The pictures are drawn when the registered functions are called, not here, so the loop variables
// are captured by value. Together the loops and single entries register 51 faces, 2 backs, 18
// backgrounds and 2 button states.
void registerMemory(Registry& registry) {
    const char* letters[] = {"a", "b", "c"};
    for (int set = 1; set <= kSets; ++set)
        for (int letter = 0; letter < 3; ++letter)
            registry.add("images/objects/" + std::to_string(set) + letters[letter] + ".kvrnt", "card-4",
                         [set, letter] { return cardFace(set, letter); });
    registry.add("images/tile.png", "back-4",
                 [] { return cardBack(Color::hex(0x6ec6ff), Color::hex(0x1e6fd9), false); });
    registry.add("images/tile2.png", "back-4",
                 [] { return cardBack(Color::hex(0xffc27a), Color::hex(0xf06a2a), true); });
    for (int n = 1; n <= kBackgrounds; ++n)
        registry.add("images/puzzlebg" + std::to_string(n) + ".kvjpg", "background-2",
                     [n] { return background(n); });
    registry.add("ui/btn_next_up.png", "next-2", [] { return nextButton(false); });
    registry.add("ui/btn_next_dn.png", "next-2", [] { return nextButton(true); });
}

namespace {
// Constructed during static initialisation; nothing in this file refers to it by name.
const RecipeModule memoryModule{"memory", registerMemory};
} // namespace

} // namespace assetgen
