#pragma once
// The challenge's 40 picture pairs. Each subject is drawn in a 100 x 100 box centred on the origin
// (y down); its variant differs in one clearly visible detail: a missing part, a part of another
// colour, an added part or a flipped element.
#include "Canvas.h"
#include "games/challenge/ChallengeLayout.h"

#include "art.h"

namespace assetgen::challenge {

inline constexpr int kPairCount = ChallengeLayout::PICTURE_COUNT;
inline constexpr int kAnimalCount = 14, kFoodCount = 12, kThingCount = 14;
static_assert(kAnimalCount + kFoodCount + kThingCount == kPairCount);

void drawAnimal(Canvas& canvas, int index, bool variant);
void drawFood(Canvas& canvas, int index, bool variant);
void drawThing(Canvas& canvas, int index, bool variant);

// The whole picture of pair `index`: a card with the subject on it.
void drawPair(Canvas& canvas, int index, bool variant);

// The cartoon style of the subjects.
using art::kInk;
using art::rgb;
inline constexpr double kLine = 2.6;

inline void ink(Canvas& c, Color color, double width = kLine) {
    c.shape(Fill::solid(color), kInk, width);
}

// Fills the current path with a top-left lit gradient around (cx, cy) of radius r, then outlines it.
inline void shaded(Canvas& c, Color color, double cx, double cy, double r, double width = kLine) {
    c.shape(Fill::radial({cx - r * 0.35, cy - r * 0.4}, r * 1.5, color.lighter(0.45), color.darker(0.1)),
            kInk, width);
}

// A round shaded blob.
inline void blob(Canvas& c, double cx, double cy, double rx, double ry, Color color) {
    c.ellipse(cx, cy, rx, ry);
    shaded(c, color, cx, cy, std::max(rx, ry));
}

// A cartoon eye with a shine.
inline void eye(Canvas& c, double x, double y, double r) {
    c.circle(x, y, r);
    c.fill(Fill::solid(kInk));
    c.newPath();
    c.circle(x + r * 0.35, y - r * 0.35, r * 0.38);
    c.fill(Fill::solid(art::kWhite));
    c.newPath();
}

inline void smile(Canvas& c, double x, double y, double w) {
    c.newPath();
    cairo_arc(c.cr(), x, y - w * 0.3, w * 0.55, 0.22 * 3.14159265, 0.78 * 3.14159265);
    c.stroke(kInk, kLine);
}

inline void cheeks(Canvas& c, double y, double spread, double r = 5) {
    for (double side : {-1.0, 1.0}) {
        c.ellipse(side * spread, y, r * 1.3, r * 0.85);
        c.fill(Fill::solid(Color::hex(0xff6f8a, 0.55)));
        c.newPath();
    }
}

} // namespace assetgen::challenge
