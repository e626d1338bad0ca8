#pragma once
// Cuts a finished jigsaw picture into pieces with round tabs. Piece k's image has its top-left corner
// at places[k] (picture pixels, possibly outside the picture), so a piece drawn there shows exactly the
// picture's pixels where it is opaque, and together the pieces cover every visible pixel once.
#include "Canvas.h"
#include "jigsaw_layout.h"

#include <span>
#include <vector>

namespace assetgen::jigsaw {

struct CutPiece {
    Canvas piece;   // the picture's pixels inside the piece's shape, transparent elsewhere
    Canvas outline; // the same shape and size: a light silhouette with a dashed dark border
};

// Throws std::runtime_error when a piece would come out empty.
std::vector<CutPiece> cutPicture(const Canvas& picture, std::span<const PiecePlace> places);

} // namespace assetgen::jigsaw
