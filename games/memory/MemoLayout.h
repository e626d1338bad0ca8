/*
 * Keeps the memory game's widget numbers, file patterns and counts in one place and derives two
 * tables from them. SLOTS pairs each widget number with the kind of widget expected, at compile
 * time, and contract() expands the patterns into a full list of paths. Both are computed from the
 * same constants that name the single items, so a changed count carries through to them.
 */
#pragma once
// The memory game's layout contract and the pictures and sounds the game names.
#include "screen/CornerButtons.h"
#include "screen/FormatText.h"
#include "screen/ScreenContract.h"

#include <array>

namespace MemoLayout {

inline constexpr const char* LAYOUT_FILE = "ui_game_memo.json";

inline constexpr int BACKGROUND = 4, HINT = 952, NEXT = 960;
inline constexpr int FIRST_CARD = 200, CARD_COUNT = 12;

inline constexpr std::array<LayoutSlot, 3 + CARD_COUNT> SLOTS = [] {
    std::array<LayoutSlot, 3 + CARD_COUNT> slots{{
        {BACKGROUND, WidgetKind::Image, LayoutSlot::ROOT},
        {HINT, WidgetKind::Any, LayoutSlot::ROOT},
        {NEXT, WidgetKind::Button, LayoutSlot::ROOT},
    }};
    // The three fixed slots take indexes 0 to 2, so card i lands at 3 + i: card 11 fills index 14
    // with widget number 211.
    for (int i = 0; i < CARD_COUNT; ++i)
        slots[3 + i] = {FIRST_CARD + i, WidgetKind::Image, LayoutSlot::ROOT};
    return slots;
}();

// Made in code.
inline constexpr int BTN_HOME = 900, BTN_MUSIC = 901;

inline constexpr int SET_COUNT = 17, BACKGROUND_COUNT = 18, SPRING_COUNT = 8;
// printf patterns: the set 1..17 and the letter; the background 1..18; the card sound 1..8.
inline constexpr const char* CARD_FACE = "images/objects/%i%s.kvrnt";
inline constexpr const char* CARD_LETTERS[3] = {"a", "b", "c"};
inline constexpr const char* BACK_EVEN = "images/tile.png";
inline constexpr const char* BACK_ODD = "images/tile2.png";
inline constexpr const char* BACKGROUND_PICTURE = "images/puzzlebg%i.kvjpg";
inline constexpr const char* BURST = "res/stars.kvrnt";
inline constexpr const char* CARD_SOUND = "snd/spring%i.mp3";
inline constexpr const char* MATCH_SOUND = "snd/dropped.mp3";
inline constexpr const char* WIN_SOUND = "snd/applause.mp3";

inline ScreenContract contract() {
    ScreenContract c{"memory",
                     {{LAYOUT_FILE, SLOTS}},
                     {BACK_EVEN, BACK_ODD, BURST, MATCH_SOUND, WIN_SOUND, CornerButtons::HOME_NORMAL,
                      CornerButtons::HOME_PRESSED}};
    for (int i = 1; i <= SPRING_COUNT; ++i)
        c.paths.push_back(formatText(CARD_SOUND, i));
    // Sets and letters multiply: 17 sets of 3 letters give 51 faces, from images/objects/1a.kvrnt
    // to images/objects/17c.kvrnt.
    for (int set = 1; set <= SET_COUNT; ++set)
        for (const char* letter : CARD_LETTERS)
            c.paths.push_back(formatText(CARD_FACE, set, letter));
    for (int n = 1; n <= BACKGROUND_COUNT; ++n)
        c.paths.push_back(formatText(BACKGROUND_PICTURE, n));
    return c;
}

} // namespace MemoLayout
