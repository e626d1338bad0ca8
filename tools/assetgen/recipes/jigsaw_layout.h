#pragma once
// Where the pieces of each jigsaw picture lie in the finished picture, from the game's own picture
// tables, so the cut pieces rebuild the finished picture on the game's outlines.
#include "games/jigsaw/JigsawLayout.h"

#include <array>

namespace assetgen::jigsaw {

inline constexpr int kPictureCount = JigsawLayout::PICTURE_COUNT;
inline constexpr int kMaxPieces = JigsawLayout::MAX_PIECES;
inline constexpr const auto& PIECE_COUNT = JigsawLayout::PIECE_COUNT;

struct PiecePlace {
    int x = 0, y = 0;
};

// Top-left corner of each piece in picture pixels (y down), relative to piece 0 (where the finished
// picture's top-left corner lies). `picture` is 0-based; entries past the picture's piece count stay zero.
constexpr std::array<PiecePlace, kMaxPieces> piecePlaces(int picture) {
    // Placed as the game places its outlines, at scale 1 below a screen top at y = 0.
    std::array<JigsawLayout::Corner, kMaxPieces> corners{};
    const int count = PIECE_COUNT[picture];
    for (int i = 0; i < count; ++i) {
        const JigsawLayout::PieceEntry& e = JigsawLayout::PIECE_LAYOUT[picture][i];
        corners[i] =
            JigsawLayout::outlineCorner(e, e.ref > 0 ? corners[e.ref - 1] : JigsawLayout::Corner{}, 0, 1);
    }
    std::array<PiecePlace, kMaxPieces> places{};
    for (int i = 0; i < count; ++i)
        places[i] = {static_cast<int>(corners[i].x - corners[0].x),
                     static_cast<int>(corners[0].y - corners[i].y)};
    return places;
}

} // namespace assetgen::jigsaw
