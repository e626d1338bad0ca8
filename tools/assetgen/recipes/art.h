#pragma once
// The shared look of the interface pictures: glossy buttons with dark outlines, simple icons and
// outlined titles. Sizes are in pixels of the canvas being drawn.
#include "Canvas.h"

#include <string_view>

namespace assetgen::art {

inline constexpr Color kInk{0x3b / 255.0, 0x2a / 255.0, 0x20 / 255.0, 1};
inline constexpr Color kWhite{1, 1, 1, 1};

inline Color rgb(uint32_t hex) {
    return Color::hex(hex);
}

// Fills the current path with `color` and outlines it in ink.
void ink(Canvas& canvas, Color color, double lineWidth = 4);
// The same with a top-lit vertical gradient between `top` and `bottom` (rows of the canvas).
void inkShaded(Canvas& canvas, Color color, double top, double bottom, double lineWidth = 4);

// A round button: soft shadow, radial body, ink rim and a gloss on its upper half.
void roundButton(Canvas& canvas, double cx, double cy, double r, Color base);
// A rounded-rectangle button in the same style.
void pillButton(Canvas& canvas, double x, double y, double w, double h, double radius, Color base);
// A white shine over the upper part of a shape of the given box.
void gloss(Canvas& canvas, double x, double y, double w, double h, double radius);

// Outlined text with a light-to-base gradient.
void title(Canvas& canvas, std::string_view text, double cx, double cy, double size, Color base,
           double outline = 4);

// Icons centred on (cx, cy), about `s` pixels across.
void houseIcon(Canvas& canvas, double cx, double cy, double s);
void noteIcon(Canvas& canvas, double cx, double cy, double s, Color color = kWhite);
void exitIcon(Canvas& canvas, double cx, double cy, double s);
void replayIcon(Canvas& canvas, double cx, double cy, double s);
void arrowIcon(Canvas& canvas, double cx, double cy, double s, Color color = kWhite);
void crossIcon(Canvas& canvas, double cx, double cy, double s, Color color = kWhite);
void clockIcon(Canvas& canvas, double cx, double cy, double s);
void trophyIcon(Canvas& canvas, double cx, double cy, double s);
void lockIcon(Canvas& canvas, double cx, double cy, double s);
void documentIcon(Canvas& canvas, double cx, double cy, double s);
// A five-pointed star, lit (gold) or unlit (grey).
void starIcon(Canvas& canvas, double cx, double cy, double r, bool lit);

} // namespace assetgen::art
