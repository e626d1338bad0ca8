#pragma once
// Property-list sprite sheets (format 2): frames packed into one texture by a shelf packer.
#include "Canvas.h"

#include <string>
#include <vector>

namespace assetgen {

struct SheetFrame {
    std::string name; // frame name, e.g. "dolphin1.png"
    Canvas picture;
};

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0; // in texture pixels, y down
};

struct SheetLayout {
    int width = 0, height = 0;
    std::vector<PackedFrame> frames; // in the order given
};

struct FrameSize {
    std::string name;
    int width = 0, height = 0;
};

// Packs the frames tallest first on shelves no wider than `maxWidth`, `padding` pixels apart.
// Throws std::invalid_argument on duplicate names or a frame wider than `maxWidth`.
SheetLayout packShelves(const std::vector<FrameSize>& sizes, int maxWidth = 1024, int padding = 2);

// The property list of a packed sheet whose texture is named `textureFileName`.
Bytes sheetPlist(const SheetLayout& layout, const std::string& textureFileName);

struct SpriteSheet {
    Bytes plist;
    Bytes png;
};

// Packs and draws the frames; the texture is PNG.
SpriteSheet makeSpriteSheet(const std::vector<SheetFrame>& frames, const std::string& textureFileName,
                            int maxWidth = 1024);

} // namespace assetgen
