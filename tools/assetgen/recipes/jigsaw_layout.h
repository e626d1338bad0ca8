#pragma once
// The jigsaw's picture tables: pieces per picture and where each outline goes. The game keeps its own
// copy in games/jigsaw; the two must match, or the cut pieces no longer rebuild the finished picture.
#include <array>

namespace assetgen::jigsaw {

inline constexpr int kPictureCount = 30;
inline constexpr int kMaxPieces = 6;

// Offsets in picture pixels (the game scales them by 1.5, as it does the pictures). ref 0: from the
// top-left of the screen; ref k: from outline k - 1, taking its x for modes 0 and 1, its y for modes
// 2 and 3, and both for any other mode.
struct PieceEntry {
    int x, y, mode, ref;
};

inline constexpr std::array<int, kPictureCount> PIECE_COUNT = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5,
                                                               5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};

inline constexpr PieceEntry PIECE_LAYOUT[kPictureCount][kMaxPieces] = {
    {{90, 60, 0, 0}, {59, 60, 0, 1}, {103, 94, 3, 1}, {149, 80, 3, 2}},
    {{90, 70, 0, 0}, {14, 54, 0, 1}, {85, 94, 3, 1}, {143, 48, 3, 2}},
    {{90, 60, 0, 0}, {91, 96, 0, 0}, {101, 150, 0, 0}, {99, 197, 0, 0}},
    {{90, 70, 0, 0}, {119, 52, 0, 0}, {165, 52, 0, 0}, {162, 86, 3, 2}},
    {{90, 60, 0, 0}, {125, 61, 0, 0}, {94, 136, 0, 0}, {137, 140, 0, 0}},
    {{90, 60, 0, 0}, {155, 80, 0, 0}, {92, 111, 0, 0}, {67, 123, 3, 2}},
    {{90, 60, 0, 0}, {198, 60, 0, 0}, {112, 93, 0, 0}, {137, 186, 0, 0}},
    {{90, 60, 0, 0}, {90, 100, 0, 0}, {144, 100, 0, 0}, {103, 128, 0, 0}},
    {{90, 60, 0, 0}, {96, 106, 0, 0}, {86, 149, 0, 0}, {134, 151, 0, 0}},
    {{90, 60, 0, 0}, {68, 62, 0, 0}, {158, 63, 0, 0}, {122, 148, 0, 0}},
    {{90, 89, 0, 0}, {157, 57, 0, 0}, {137, 129, 0, 0}, {88, 150, 0, 0}, {139, 179, 0, 0}},
    {{90, 60, 0, 0}, {100, 111, 0, 0}, {89, 138, 0, 0}, {90, 163, 0, 0}, {148, 167, 0, 0}},
    {{90, 60, 0, 0}, {143, 93, 0, 0}, {173, 89, 0, 0}, {172, 122, 0, 0}, {211, 121, 0, 0}},
    {{90, 80, 0, 0}, {136, 95, 0, 0}, {98, 139, 0, 0}, {199, 57, 0, 0}, {176, 119, 0, 0}},
    {{110, 60, 0, 0}, {58, 115, 0, 0}, {57, 168, 0, 0}, {113, 138, 0, 0}, {88, 174, 0, 0}},
    {{140, 60, 0, 0}, {98, 68, 0, 0}, {146, 93, 0, 0}, {72, 150, 0, 0}, {149, 154, 0, 0}},
    {{90, 60, 0, 0}, {87, 110, 0, 0}, {114, 140, 0, 0}, {132, 174, 0, 0}, {144, 205, 0, 0}},
    {{90, 60, 0, 0}, {155, 62, 0, 0}, {82, 96, 0, 0}, {97, 106, 0, 0}, {201, 122, 0, 0}},
    {{120, 60, 0, 0}, {81, 88, 0, 0}, {142, 87, 0, 0}, {59, 155, 0, 0}, {183, 149, 0, 0}, {108, 120, 0, 0}},
    {{150, 61, 0, 0}, {102, 68, 0, 0}, {99, 128, 0, 0}, {161, 104, 0, 0}, {78, 203, 0, 0}, {148, 163, 0, 0}},
    {{150, 60, 0, 0}, {188, 72, 0, 0}, {134, 74, 0, 0}, {115, 96, 0, 0}, {91, 119, 0, 0}, {63, 150, 0, 0}},
    {{120, 80, 0, 0}, {81, 98, 0, 0}, {200, 95, 0, 0}, {81, 166, 0, 0}, {193, 184, 0, 0}, {116, 215, 0, 0}},
    {{120, 80, 0, 0}, {73, 118, 0, 0}, {62, 151, 0, 0}, {214, 111, 0, 0}, {171, 136, 0, 0}, {164, 193, 0, 0}},
    {{120, 60, 0, 0}, {69, 88, 0, 0}, {30, 108, 0, 0}, {86, 113, 0, 0}, {39, 125, 0, 0}, {97, 133, 0, 0}},
    {{119, 60, 0, 0}, {39, 84, 0, 0}, {100, 97, 0, 0}, {163, 101, 0, 0}, {39, 147, 0, 0}, {91, 158, 0, 0}},
    {{120, 100, 0, 0},
     {136, 116, 0, 0},
     {177, 97, 0, 0},
     {77, 135, 0, 0},
     {147, 141, 0, 0},
     {181, 134, 0, 0}},
    {{140, 90, 0, 0}, {85, 109, 0, 0}, {142, 114, 0, 0}, {199, 90, 0, 0}, {80, 143, 0, 0}, {152, 152, 0, 0}},
    {{140, 105, 0, 0},
     {182, 99, 0, 0},
     {119, 127, 0, 0},
     {183, 122, 0, 0},
     {88, 153, 0, 0},
     {185, 150, 0, 0}},
    {{120, 60, 0, 0},
     {115, 108, 0, 0},
     {84, 126, 0, 0},
     {119, 128, 0, 0},
     {110, 170, 0, 0},
     {107, 207, 0, 0}},
    {{120, 100, 0, 0},
     {72, 165, 0, 0},
     {125, 156, 0, 0},
     {153, 156, 0, 0},
     {181, 157, 0, 0},
     {203, 165, 0, 0}},
};

struct PiecePlace {
    int x = 0, y = 0;
};

// Top-left corner of each piece in picture pixels, relative to piece 0 (where the finished picture's
// top-left corner lies). `picture` is 0-based; entries past the picture's piece count stay zero.
constexpr std::array<PiecePlace, kMaxPieces> piecePlaces(int picture) {
    std::array<PiecePlace, kMaxPieces> fromScreen{};
    const int count = PIECE_COUNT[picture];
    for (int i = 0; i < count; ++i) {
        const PieceEntry& e = PIECE_LAYOUT[picture][i];
        PiecePlace base;
        if (e.ref > 0) {
            const PiecePlace& ref = fromScreen[e.ref - 1];
            if (e.mode == 0 || e.mode == 1)
                base = {ref.x, 0};
            else if (e.mode == 2 || e.mode == 3)
                base = {0, ref.y};
            else
                base = ref;
        }
        fromScreen[i] = {base.x + e.x, base.y + e.y};
    }
    std::array<PiecePlace, kMaxPieces> places{};
    for (int i = 0; i < count; ++i)
        places[i] = {fromScreen[i].x - fromScreen[0].x, fromScreen[i].y - fromScreen[0].y};
    return places;
}

} // namespace assetgen::jigsaw
