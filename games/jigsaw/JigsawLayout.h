#pragma once
// The jigsaw's contract with its assets, stated once for the screen, the picture recipe of the asset
// generator and the tests: the buttons it makes in code, the pictures, sounds and music it names, and
// the picture tables (pieces per picture, picture groups and where each outline goes).
#include "screen/Applause.h"
#include "screen/CornerButtons.h"
#include "screen/FormatText.h"
#include "screen/ScreenContract.h"

#include <array>

namespace JigsawLayout {

// Made in code; there is no layout file.
inline constexpr int BTN_NEXT = 100, BTN_HOME = 101, BTN_MUSIC = 102;

inline constexpr const char* BACKGROUND = "ui/bg.jpg";
inline constexpr const char* TRAY = "ui/polka.png";
inline constexpr const char* NEXT_NORMAL = "ui/btn_next_up.png";
inline constexpr const char* NEXT_PRESSED = "ui/btn_next_dn.png";
inline constexpr const char* SNOWFLAKE = "ui/snow.png";
inline constexpr const char* STAR_BURST = "res/stars.kvrnt";
inline constexpr const char* MUSIC_ON = "comm/musicOn.kvrnt";
inline constexpr const char* MUSIC_FILE = "snd/bg1.mp3";
inline constexpr const char* RIGHT_SOUND = "snd/sound_right_1.mp3";
// printf patterns: 1..4.
// printf patterns: the picture number n and the piece number k, both from 1.
inline constexpr const char* PIECE_PICTURE = "res/tupian2/pp_drag_%i_%i.png";
inline constexpr const char* OUTLINE_PICTURE = "res/tupian3/pp_bg_%i_%i.png";
inline constexpr const char* WHOLE_PICTURE = "res/tupian1/pp_%i_1.png";

inline constexpr int PICTURE_COUNT = 30;
inline constexpr int MAX_PIECES = 6;      // sprites the screen keeps for pieces and for outlines
inline constexpr int LAYOUT_ENTRIES = 10; // entries per picture; those past its piece count are zero

// Pieces of each picture, by picture number - 1.
inline constexpr std::array<int, PICTURE_COUNT> PIECE_COUNT = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5,
                                                               5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};

// First and last picture number of each group, both inclusive. The game plays group 0.
struct PictureRange {
    int first, last;
};
inline constexpr std::array<PictureRange, 4> PICTURE_GROUP = {{{1, 10}, {11, 18}, {19, 25}, {26, 30}}};

// Where outline i goes: offsets in picture pixels (scaled on screen like the pictures), measured right
// and down from the top-left of the screen (ref 0) or from the top-left corner of outline ref - 1,
// taking its x for modes 0 and 1, its y for modes 2 and 3, and both for any other mode.
struct PieceEntry {
    int x, y, mode, ref;
};

using PictureEntries = std::array<PieceEntry, LAYOUT_ENTRIES>;
inline constexpr std::array<PictureEntries, PICTURE_COUNT> PIECE_LAYOUT = {{
    {{{90, 60, 0, 0}, {59, 60, 0, 1}, {103, 94, 3, 1}, {149, 80, 3, 2}}},
    {{{90, 70, 0, 0}, {14, 54, 0, 1}, {85, 94, 3, 1}, {143, 48, 3, 2}}},
    {{{90, 60, 0, 0}, {91, 96, 0, 0}, {101, 150, 0, 0}, {99, 197, 0, 0}}},
    {{{90, 70, 0, 0}, {119, 52, 0, 0}, {165, 52, 0, 0}, {162, 86, 3, 2}}},
    {{{90, 60, 0, 0}, {125, 61, 0, 0}, {94, 136, 0, 0}, {137, 140, 0, 0}}},
    {{{90, 60, 0, 0}, {155, 80, 0, 0}, {92, 111, 0, 0}, {67, 123, 3, 2}}},
    {{{90, 60, 0, 0}, {198, 60, 0, 0}, {112, 93, 0, 0}, {137, 186, 0, 0}}},
    {{{90, 60, 0, 0}, {90, 100, 0, 0}, {144, 100, 0, 0}, {103, 128, 0, 0}}},
    {{{90, 60, 0, 0}, {96, 106, 0, 0}, {86, 149, 0, 0}, {134, 151, 0, 0}}},
    {{{90, 60, 0, 0}, {68, 62, 0, 0}, {158, 63, 0, 0}, {122, 148, 0, 0}}},
    {{{90, 89, 0, 0}, {157, 57, 0, 0}, {137, 129, 0, 0}, {88, 150, 0, 0}, {139, 179, 0, 0}}},
    {{{90, 60, 0, 0}, {100, 111, 0, 0}, {89, 138, 0, 0}, {90, 163, 0, 0}, {148, 167, 0, 0}}},
    {{{90, 60, 0, 0}, {143, 93, 0, 0}, {173, 89, 0, 0}, {172, 122, 0, 0}, {211, 121, 0, 0}}},
    {{{90, 80, 0, 0}, {136, 95, 0, 0}, {98, 139, 0, 0}, {199, 57, 0, 0}, {176, 119, 0, 0}}},
    {{{110, 60, 0, 0}, {58, 115, 0, 0}, {57, 168, 0, 0}, {113, 138, 0, 0}, {88, 174, 0, 0}}},
    {{{140, 60, 0, 0}, {98, 68, 0, 0}, {146, 93, 0, 0}, {72, 150, 0, 0}, {149, 154, 0, 0}}},
    {{{90, 60, 0, 0}, {87, 110, 0, 0}, {114, 140, 0, 0}, {132, 174, 0, 0}, {144, 205, 0, 0}}},
    {{{90, 60, 0, 0}, {155, 62, 0, 0}, {82, 96, 0, 0}, {97, 106, 0, 0}, {201, 122, 0, 0}}},
    {{{120, 60, 0, 0}, {81, 88, 0, 0}, {142, 87, 0, 0}, {59, 155, 0, 0}, {183, 149, 0, 0}, {108, 120, 0, 0}}},
    {{{150, 61, 0, 0},
      {102, 68, 0, 0},
      {99, 128, 0, 0},
      {161, 104, 0, 0},
      {78, 203, 0, 0},
      {148, 163, 0, 0}}},
    {{{150, 60, 0, 0}, {188, 72, 0, 0}, {134, 74, 0, 0}, {115, 96, 0, 0}, {91, 119, 0, 0}, {63, 150, 0, 0}}},
    {{{120, 80, 0, 0}, {81, 98, 0, 0}, {200, 95, 0, 0}, {81, 166, 0, 0}, {193, 184, 0, 0}, {116, 215, 0, 0}}},
    {{{120, 80, 0, 0},
      {73, 118, 0, 0},
      {62, 151, 0, 0},
      {214, 111, 0, 0},
      {171, 136, 0, 0},
      {164, 193, 0, 0}}},
    {{{120, 60, 0, 0}, {69, 88, 0, 0}, {30, 108, 0, 0}, {86, 113, 0, 0}, {39, 125, 0, 0}, {97, 133, 0, 0}}},
    {{{119, 60, 0, 0}, {39, 84, 0, 0}, {100, 97, 0, 0}, {163, 101, 0, 0}, {39, 147, 0, 0}, {91, 158, 0, 0}}},
    {{{120, 100, 0, 0},
      {136, 116, 0, 0},
      {177, 97, 0, 0},
      {77, 135, 0, 0},
      {147, 141, 0, 0},
      {181, 134, 0, 0}}},
    {{{140, 90, 0, 0},
      {85, 109, 0, 0},
      {142, 114, 0, 0},
      {199, 90, 0, 0},
      {80, 143, 0, 0},
      {152, 152, 0, 0}}},
    {{{140, 105, 0, 0},
      {182, 99, 0, 0},
      {119, 127, 0, 0},
      {183, 122, 0, 0},
      {88, 153, 0, 0},
      {185, 150, 0, 0}}},
    {{{120, 60, 0, 0},
      {115, 108, 0, 0},
      {84, 126, 0, 0},
      {119, 128, 0, 0},
      {110, 170, 0, 0},
      {107, 207, 0, 0}}},
    {{{120, 100, 0, 0},
      {72, 165, 0, 0},
      {125, 156, 0, 0},
      {153, 156, 0, 0},
      {181, 157, 0, 0},
      {203, 165, 0, 0}}},
}};

// A top-left corner, y up.
struct Corner {
    float x = 0, y = 0;
};

// The top-left corner of the outline an entry describes: the offsets times the scale, from the
// top-left of the screen (0, top), or along the entry's axis from the corner of the outline it refers
// to (`reference`, unused for ref 0).
constexpr Corner outlineCorner(const PieceEntry& entry, Corner reference, float top, float scale) {
    Corner base{0, top};
    if (entry.ref > 0) {
        if (entry.mode == 0 || entry.mode == 1)
            base = {reference.x, top};
        else if (entry.mode == 2 || entry.mode == 3)
            base = {0, reference.y};
        else
            base = reference;
    }
    return {base.x + entry.x * scale, base.y - entry.y * scale};
}

inline ScreenContract contract() {
    ScreenContract c{"jigsaw",
                     {},
                     {BACKGROUND, TRAY, NEXT_NORMAL, NEXT_PRESSED, SNOWFLAKE, STAR_BURST, MUSIC_ON,
                      MUSIC_FILE, RIGHT_SOUND, CornerButtons::HOME_NORMAL, CornerButtons::HOME_PRESSED}};
    for (int n = PICTURE_GROUP[0].first; n <= PICTURE_GROUP[0].last; ++n) {
        c.paths.push_back(formatText(WHOLE_PICTURE, n));
        for (int k = 1; k <= PIECE_COUNT[n - 1]; ++k) {
            c.paths.push_back(formatText(PIECE_PICTURE, n, k));
            c.paths.push_back(formatText(OUTLINE_PICTURE, n, k));
        }
    }
    for (std::string& applause : Applause::paths())
        c.paths.push_back(std::move(applause));
    return c;
}

} // namespace JigsawLayout
