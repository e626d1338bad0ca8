#pragma once
// The main menu's layout contract and the pictures and music the menu names.
#include "screen/LayoutContract.h"

#include <array>

namespace MenuLayout {

inline constexpr const char* LAYOUT_FILE = "ettambre_sy.json";

inline constexpr int PANEL = 5;
// The game buttons, children of the panel, in the menu's order.
inline constexpr int JIGSAW = 6, MEMORY = 7, DRAG = 8, FISH = 9, CHALLENGE = 10;
inline constexpr int FIRST_GAME = JIGSAW, GAME_COUNT = 5;

inline constexpr std::array<LayoutSlot, 6> SLOTS{{
    {PANEL, WidgetKind::Image, LayoutSlot::ROOT},
    {JIGSAW, WidgetKind::Button, PANEL},
    {MEMORY, WidgetKind::Button, PANEL},
    {DRAG, WidgetKind::Button, PANEL},
    {FISH, WidgetKind::Button, PANEL},
    {CHALLENGE, WidgetKind::Button, PANEL},
}};

// Made in code.
inline constexpr int BTN_MUSIC = 102, BTN_EXIT = 103;
inline constexpr const char* EXIT_NORMAL = "comm/exit.kvrnt";
inline constexpr const char* EXIT_PRESSED = "comm/exit2.kvrnt";
inline constexpr const char* MUSIC_ON = "comm/musicOn.kvrnt";
inline constexpr const char* MUSIC_OFF = "comm/musicOff.kvrnt";
inline constexpr const char* MUSIC_FILE = "snd/bg.mp3";

} // namespace MenuLayout
