#pragma once
// The drag game's layout contract and the pictures and sounds the game names.
#include "games/drag/DragVehicles.h"
#include "screen/Applause.h"
#include "screen/FormatText.h"
#include "screen/ScreenContract.h"

#include <array>

namespace DragLayout {

inline constexpr const char* LAYOUT_FILE = "ui_game.json";

inline constexpr int BACKGROUND = 4;
// Both ranges start at a multiple of ten and hold ten tags, because the game finds a vehicle's
// index as its tag modulo 10: tag 203 is vehicle 3.
inline constexpr int FIRST_VEHICLE = 200, FIRST_OUTLINE = 210, SLOT_COUNT = 10;
inline constexpr int HOME = 900, MUSIC = 901, NEXT = 960;

// The four single widgets come first, then the vehicles at 4 to 13 and the outlines at 14 to 23,
// which fills all 24 entries.
inline constexpr std::array<LayoutSlot, 4 + 2 * SLOT_COUNT> SLOTS = [] {
    std::array<LayoutSlot, 4 + 2 * SLOT_COUNT> slots{{
        {BACKGROUND, WidgetKind::Image, LayoutSlot::ROOT},
        {HOME, WidgetKind::Button, LayoutSlot::ROOT},
        {MUSIC, WidgetKind::Button, LayoutSlot::ROOT},
        {NEXT, WidgetKind::Button, LayoutSlot::ROOT},
    }};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        slots[4 + i] = {FIRST_VEHICLE + i, WidgetKind::Image, LayoutSlot::ROOT};
        slots[4 + SLOT_COUNT + i] = {FIRST_OUTLINE + i, WidgetKind::Image, LayoutSlot::ROOT};
    }
    return slots;
}();

// printf patterns: the set number 1..18 and the vehicle's letter.
inline constexpr const char* VEHICLE_PICTURE = "res/images/objects/%i%s.kvrnt";
inline constexpr const char* OUTLINE_PICTURE = "res/images/objects/%i%s-off.kvrnt";
// The background number 1..18.
inline constexpr const char* BACKGROUND_PICTURE = "res/images/puzzlebg%i.jpg";
inline constexpr int BACKGROUND_COUNT = 18;
inline constexpr const char* NEXT_PICTURE = "ui/btn_next_dn.png";
inline constexpr const char* MUSIC_PICTURE = "comm/musicOn.png";

inline constexpr const char* DROPPED_SOUND = "snd/dropped.mp3";
// The applause number 1..4.
// The vehicle name and the sound number 1..its count.
inline constexpr const char* ENGINE_SOUND = "snd/v_%s%i.mp3";

inline ScreenContract contract() {
    ScreenContract c{"drag", {{LAYOUT_FILE, SLOTS}}, {MUSIC_PICTURE, NEXT_PICTURE, DROPPED_SOUND}};
    for (int n = 1; n <= BACKGROUND_COUNT; ++n)
        c.paths.push_back(formatText(BACKGROUND_PICTURE, n));
    for (int set = 1; set <= DragVehicles::SET_COUNT; ++set)
        for (const char* letter : DragVehicles::index_name) {
            c.paths.push_back(formatText(VEHICLE_PICTURE, set, letter));
            c.paths.push_back(formatText(OUTLINE_PICTURE, set, letter));
        }
    for (std::string& applause : Applause::paths())
        c.paths.push_back(std::move(applause));
    // Every name of the sets, with its number of engine sounds.
    for (const auto& names : DragVehicles::VEHICLE_NAME)
        for (std::string_view name : names)
            for (int i = 1; i <= DragVehicles::soundCount(name); ++i)
                c.paths.push_back(formatText(ENGINE_SOUND, std::string(name).c_str(), i));
    return c;
}

} // namespace DragLayout
