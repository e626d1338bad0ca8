#pragma once
// The friendly objects of the memory cards (also painted into the jigsaw pictures). Each is drawn into
// the 300 x 300 box at the origin of the canvas's current transform, with a dark cartoon outline.
#include "Canvas.h"

namespace assetgen::memory {

inline constexpr int kKindSize = 17; // animals, food and things: one of each per card set
inline constexpr double kObjectBox = 300;

void drawAnimal(Canvas& canvas, int index);
void drawFood(Canvas& canvas, int index);
void drawThing(Canvas& canvas, int index);

// Object `index` 0..50: set s (1-based) letter a, b, c is 3 * (s - 1) + 0, 1, 2.
inline void drawObject(Canvas& canvas, int index) {
    const int item = index / 3 % kKindSize;
    switch (index % 3) {
    case 0:
        drawAnimal(canvas, item);
        break;
    case 1:
        drawFood(canvas, item);
        break;
    default:
        drawThing(canvas, item);
        break;
    }
}

// Shared strokes of the cartoon style.
inline constexpr Color kInk{0x3b / 255.0, 0x2a / 255.0, 0x20 / 255.0, 1};
inline constexpr double kInkWidth = 6;

// Fills and outlines the path that the caller has just built.
inline void ink(Canvas& canvas, Color fill) {
    canvas.shape(Fill::solid(fill), kInk, kInkWidth);
}

// Like ink(), but overlapping sub-paths (the bumps of a cloud) share one outer outline.
inline void inkMerged(Canvas& canvas, Color fill) {
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, kInk.a);
    cairo_set_line_width(cr, 2 * kInkWidth);
    cairo_stroke_preserve(cr);
    canvas.fill(Fill::solid(fill));
    canvas.newPath();
}

} // namespace assetgen::memory
