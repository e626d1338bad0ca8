#pragma once
// The main menu's layout contract and the pictures and music the menu names.
#include "screen/ScreenContract.h"

#include <array>

namespace MenuLayout {

inline constexpr const char* LAYOUT_FILE = "ettambre_sy.json";

inline constexpr int PANEL = 5;
// The game buttons, children of the panel, in the menu's order (that of the games table).
inline constexpr int JIGSAW = 6, MEMORY = 7, DRAG = 8, FISH = 9, CHALLENGE = 10;
inline constexpr std::array<int, 5> GAME_BUTTONS{JIGSAW, MEMORY, DRAG, FISH, CHALLENGE};

inline constexpr std::array<LayoutSlot, 1 + GAME_BUTTONS.size()> SLOTS = [] {
    std::array<LayoutSlot, 1 + GAME_BUTTONS.size()> slots{{{PANEL, WidgetKind::Image, LayoutSlot::ROOT}}};
    for (unsigned i = 0; i < GAME_BUTTONS.size(); ++i)
        slots[1 + i] = {GAME_BUTTONS[i], WidgetKind::Button, PANEL};
    return slots;
}();

// Made in code.
inline constexpr int BTN_MUSIC = 102, BTN_EXIT = 103;
inline constexpr const char* EXIT_NORMAL = "comm/exit.kvrnt";
inline constexpr const char* EXIT_PRESSED = "comm/exit2.kvrnt";
inline constexpr const char* MUSIC_ON = "comm/musicOn.kvrnt";
inline constexpr const char* MUSIC_OFF = "comm/musicOff.kvrnt";
inline constexpr const char* MUSIC_FILE = "snd/bg.mp3";

inline ScreenContract contract() {
    return {"menu", {{LAYOUT_FILE, SLOTS}}, {EXIT_NORMAL, EXIT_PRESSED, MUSIC_ON, MUSIC_OFF, MUSIC_FILE}};
}

} // namespace MenuLayout
