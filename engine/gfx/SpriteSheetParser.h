#pragma once
// Reads the frames of a property-list sprite sheet (formats 1 to 3): the "frames" dictionary with
// frame/offset/rotated/sourceSize per name (textureRect/spriteOffset/textureRotated/spriteSourceSize
// in format 3).
#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace tb {

struct SpriteSheetFrame {
    std::string name;
    Rect rect; // the frame's region in the texture, y down; rotated frames are w/h swapped
    bool rotated = false;
    Vec2 offset;       // centre of the trimmed picture from the centre of the original, y up
    Size originalSize; // the picture before trimming
};

class SpriteSheetParser {
  public:
    // The frames of the sheet, or nothing (with the reason in error) when the text is not a
    // well-formed sheet.
    static std::optional<std::vector<SpriteSheetFrame>> parse(const std::string& xml, std::string& error);
};

} // namespace tb
