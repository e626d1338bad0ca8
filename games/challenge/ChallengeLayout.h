#pragma once
// The timed challenge's layout contracts (the game screen and its result popup) and the pictures,
// sounds and music the challenge names.
#include "screen/LayoutContract.h"

#include <array>

namespace ChallengeLayout {

inline constexpr const char* LAYOUT_FILE = "zbt_tiaozhan.json";

inline constexpr int PANEL = 30, SKIP = 32, SCORE = 46, TIME = 47, BEST = 48;
inline constexpr int FIRST_CHOICE = 200, CHOICE_COUNT = 12;
// The stars sit in a holder on the panel.
inline constexpr int STAR_HOLDER = 240, FIRST_STAR = 500, STAR_COUNT = 5;

inline constexpr std::array<LayoutSlot, 6 + CHOICE_COUNT + STAR_COUNT> SLOTS = [] {
    std::array<LayoutSlot, 6 + CHOICE_COUNT + STAR_COUNT> slots{{
        {PANEL, WidgetKind::Image, LayoutSlot::ROOT},
        {SKIP, WidgetKind::Button, PANEL},
        {STAR_HOLDER, WidgetKind::Image, PANEL},
        {SCORE, WidgetKind::Text, PANEL},
        {TIME, WidgetKind::Text, PANEL},
        {BEST, WidgetKind::Text, PANEL},
    }};
    for (int i = 0; i < CHOICE_COUNT; ++i)
        slots[6 + i] = {FIRST_CHOICE + i, WidgetKind::Button, PANEL};
    for (int k = 0; k < STAR_COUNT; ++k)
        slots[6 + CHOICE_COUNT + k] = {FIRST_STAR + k, WidgetKind::Image, STAR_HOLDER};
    return slots;
}();

// Made in code.
inline constexpr int BTN_HOME = 101, BTN_MUSIC = 102;
inline constexpr const char* MUSIC_FILE = "snd/bg1.mp3";

inline constexpr int PICTURE_COUNT = 40;
// printf patterns: the picture number 0..39 and 1 (the plain picture) or 2 (the variant).
inline constexpr const char* CHOICE_PICTURE = "tupian/game_level_%i_%i.kvrnt";
// The countdown's numbers 3, 2, 1 and 0.
inline constexpr const char* COUNTDOWN_PICTURE = "comm/d%i.png";
inline constexpr const char* STAR_LIT = "jm_tiaozhan/star1.png";
inline constexpr const char* STAR_DIM = "jm_tiaozhan/star2.png";
inline constexpr const char* STAR_BURST = "comm/stars.kvrnt";

} // namespace ChallengeLayout

namespace ResultLayout {

inline constexpr const char* LAYOUT_FILE = "zbt_jiangli.json";

inline constexpr int PANEL = 260, HOME = 261, REPLAY = 263, SCORE = 271, FIRST_STAR = 500, STAR_COUNT = 5;

inline constexpr std::array<LayoutSlot, 4 + STAR_COUNT> SLOTS = [] {
    std::array<LayoutSlot, 4 + STAR_COUNT> slots{{
        {PANEL, WidgetKind::Image, LayoutSlot::ROOT},
        {HOME, WidgetKind::Button, PANEL},
        {REPLAY, WidgetKind::Button, PANEL},
        {SCORE, WidgetKind::Text, PANEL},
    }};
    for (int k = 0; k < STAR_COUNT; ++k)
        slots[4 + k] = {FIRST_STAR + k, WidgetKind::Image, PANEL};
    return slots;
}();

} // namespace ResultLayout
