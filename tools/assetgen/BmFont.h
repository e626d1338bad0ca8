#pragma once
// Bitmap fonts in the AngelCode text format: glyphs of DejaVu Sans Bold rendered with cairo and
// packed into one page picture.
#include "Canvas.h"

#include <string>
#include <string_view>

namespace assetgen {

struct BmFontStyle {
    double size = 40;                 // font size in pixels
    Color top = Color::hex(0xffffff); // glyph gradient, top to bottom
    Color bottom = Color::hex(0xe8e8e8);
    Color outline = Color::hex(0x202020);
    double outlineWidth = 3; // pixels outside the glyph shape
};

struct BmFontFiles {
    Bytes fnt; // the descriptor
    Bytes png; // its single page
};

// `chars` is a set of ASCII characters; `pageFile` is the page's name as the descriptor names it
// (relative to the descriptor's folder). Throws std::invalid_argument on non-ASCII or repeated characters.
BmFontFiles makeBmFont(const std::string& face, std::string_view chars, const std::string& pageFile,
                       const BmFontStyle& style);

} // namespace assetgen
