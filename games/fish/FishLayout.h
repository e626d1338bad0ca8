#pragma once
// The fish counting game's layout contract, the animals' frame names and rope placements, and the
// pictures, sheets, sounds and music the game names. The asset generator draws the sheets and the
// ropes' pegs from the same tables.
#include "screen/CornerButtons.h"
#include "screen/FormatText.h"
#include "screen/ScreenContract.h"

#include <array>

namespace FishLayout {

inline constexpr const char* LAYOUT_FILE = "ui_fish.json";

inline constexpr int BACKGROUND = 2, ROPE = 605, COUNT = 620, ELEPHANT_MARK = 650;
inline constexpr int FIRST_BUCKET = 610, FIRST_BUCKET_NUMBER = 613, BUCKET_COUNT = 3;
inline constexpr int BTN_MUSIC = 630, BTN_HOME = 631, BTN_SPARE = 632;

inline constexpr std::array<LayoutSlot, 7 + 2 * BUCKET_COUNT> SLOTS = [] {
    std::array<LayoutSlot, 7 + 2 * BUCKET_COUNT> slots{{
        {BACKGROUND, WidgetKind::Image, LayoutSlot::ROOT},
        {ROPE, WidgetKind::Image, BACKGROUND},
        {COUNT, WidgetKind::Image, BACKGROUND},
        {ELEPHANT_MARK, WidgetKind::Image, BACKGROUND},
        {BTN_MUSIC, WidgetKind::Button, BACKGROUND},
        {BTN_HOME, WidgetKind::Button, BACKGROUND},
        {BTN_SPARE, WidgetKind::Button, BACKGROUND},
    }};
    for (int i = 0; i < BUCKET_COUNT; ++i) {
        slots[7 + i] = {FIRST_BUCKET + i, WidgetKind::Image, BACKGROUND};
        slots[7 + BUCKET_COUNT + i] = {FIRST_BUCKET_NUMBER + i, WidgetKind::Image, FIRST_BUCKET + i};
    }
    return slots;
}();

inline constexpr const char* BACKGROUND_PICTURE = "fish/beach_bg3.jpg";
// printf patterns of a count 1..10: the rope of a round, and the number in a bucket or the count display.
inline constexpr const char* ROPE_PICTURE = "fish/rope%i.kvrnt";
inline constexpr const char* NUMBER_PICTURE = "plist/%i.kvrnt";
inline constexpr const char* MUSIC_ON = "fish/musicOn.kvrnt";
inline constexpr const char* MUSIC_OFF = "fish/musicOff.kvrnt";
inline constexpr const char* MUSIC_FILE = "raw/fishbg1.mp3";

inline constexpr const char* ANIMAL_SHEET = "plist/beach_0.plist";
inline constexpr const char* ANIMAL_TEXTURE = "plist/beach_0.kvrnt";
inline constexpr const char* ELEPHANT_SHEET = "plist/elephant.plist";
inline constexpr const char* ELEPHANT_TEXTURE = "plist/elephant.kvrnt";

inline constexpr int MAX_COUNT = 10;
// Frame-name stems by count - 1; a frame is named "%s%i.png" with the stem and the frame number 1 or 2.
inline constexpr const char* FISH_NAME[MAX_COUNT] = {"shark",         "whale",      "dolphin", "octopus",
                                                     "sea_horse",     "turtle",     "lobster", "crab",
                                                     "tropical_fish", "little_fish"};
inline constexpr const char* ANIMAL_FRAME = "%s%i.png";
// Every animal starts with this frame, before its first round.
inline constexpr const char* FIRST_ANIMAL_FRAME = "dolphin1.png";

// Per count: the animals' x on the rope (800 units wide, its middle at 400), their rotation in degrees
// (clockwise) and the row's y offset in rope units.
struct Placement {
    std::array<int, MAX_COUNT> x;
    int rotation;
    int yOffset;
};
inline constexpr int ROPE_UNITS = 800, ROPE_MIDDLE = 400;
inline constexpr Placement PLACEMENTS[MAX_COUNT] = {
    {{425}, -90, -1},
    {{325, 530}, -90, -10},
    {{260, 430, 619}, -90, 0},
    {{215, 355, 490, 640}, 0, 10},
    {{205, 310, 410, 520, 635}, 0, -10},
    {{185, 270, 361, 451, 550, 647}, -90, -10},
    {{155, 241, 330, 410, 495, 585, 670}, -90, 20},
    {{140, 215, 295, 375, 445, 515, 599, 680}, -90, 20},
    {{130, 205, 280, 355, 415, 485, 555, 630, 705}, -90, 20},
    {{130, 190, 255, 320, 385, 445, 510, 575, 640, 700}, -90, 20},
};
// An animal's centre hangs this far below the rope, and odd-indexed ones (all of them up to three
// animals) another ZIGZAG lower.
inline constexpr int HANG = 60, ZIGZAG = 20;

// The elephant's frames: it rests on "daxiang_1.png"; its spray runs ELEPHANT_FIRST_FRAME, then the
// pattern for 5 down to 1.
inline constexpr const char* ELEPHANT_FIRST_FRAME = "daxiang1.png";
inline constexpr const char* ELEPHANT_FRAME = "daxiang_%i.png";
inline constexpr int ELEPHANT_POSES = 5;

inline constexpr const char* WRONG_SOUND = "raw/zh/wrong.mp3";
inline constexpr const char* SPRAY_SOUND = "raw/zh/penshui.mp3";
// printf pattern of the spoken number 1..10.
inline constexpr const char* NUMBER_SOUND = "raw/zh/number/sound%i.mp3";

inline ScreenContract contract() {
    ScreenContract c{"fish",
                     {{LAYOUT_FILE, SLOTS}},
                     {BACKGROUND_PICTURE, MUSIC_ON, MUSIC_OFF, ANIMAL_SHEET, ANIMAL_TEXTURE, ELEPHANT_SHEET,
                      ELEPHANT_TEXTURE, MUSIC_FILE, WRONG_SOUND, SPRAY_SOUND, CornerButtons::HOME_NORMAL,
                      CornerButtons::HOME_PRESSED}};
    for (int n = 1; n <= MAX_COUNT; ++n) {
        c.paths.push_back(formatText(ROPE_PICTURE, n));
        c.paths.push_back(formatText(NUMBER_PICTURE, n));
        c.paths.push_back(formatText(NUMBER_SOUND, n));
    }
    return c;
}

} // namespace FishLayout
