#pragma once
// The timed challenge's layout contracts (the game screen and its result popup) and the pictures,
// sounds and music the challenge names.
#include "screen/CornerButtons.h"
#include "screen/FormatText.h"
#include "screen/ScreenContract.h"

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
// The floating score: the font and its glyphs' size and first character.
inline constexpr const char* SCORE_FONT = "fonts/FZHuPo-M04S";
inline constexpr int SCORE_GLYPH_WIDTH = 25, SCORE_GLYPH_HEIGHT = 32;
inline constexpr char SCORE_FIRST_GLYPH = '0';

inline constexpr const char* COUNTDOWN_SOUND = "snd/sound 184.mp3";
// A right and a wrong tap each play one of two sounds, drawn at random; a skip the second wrong one.
inline constexpr std::array<const char*, 2> RIGHT_SOUNDS{"snd/sound_right.mp3", "snd/sound_right_1.mp3"};
inline constexpr std::array<const char*, 2> WRONG_SOUNDS{"snd/sound_wrong.mp3", "snd/sound_wrong_1.mp3"};
inline constexpr const char* SKIP_SOUND = WRONG_SOUNDS[1];

} // namespace ChallengeLayout

namespace ResultLayout {

inline constexpr const char* LAYOUT_FILE = "zbt_jiangli.json";
inline constexpr const char* RESULT_SOUND = "snd/gameresult.mp3";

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

namespace ChallengeLayout {

inline ScreenContract contract() {
    ScreenContract c{"challenge",
                     {{LAYOUT_FILE, SLOTS}, {ResultLayout::LAYOUT_FILE, ResultLayout::SLOTS}},
                     {STAR_LIT, STAR_DIM, STAR_BURST, CornerButtons::HOME_NORMAL, CornerButtons::HOME_PRESSED,
                      std::string(SCORE_FONT) + ".fnt", COUNTDOWN_SOUND, MUSIC_FILE,
                      ResultLayout::RESULT_SOUND}};
    c.paths.insert(c.paths.end(), RIGHT_SOUNDS.begin(), RIGHT_SOUNDS.end());
    c.paths.insert(c.paths.end(), WRONG_SOUNDS.begin(), WRONG_SOUNDS.end());
    for (int i = 0; i <= 3; ++i)
        c.paths.push_back(formatText(COUNTDOWN_PICTURE, i));
    for (int p = 0; p < PICTURE_COUNT; ++p) {
        c.paths.push_back(formatText(CHOICE_PICTURE, p, 1));
        c.paths.push_back(formatText(CHOICE_PICTURE, p, 2));
    }
    return c;
}

} // namespace ChallengeLayout
