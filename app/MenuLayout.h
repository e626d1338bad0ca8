#pragma once
// The main menu's layout contract and the pictures and music the menu names.
#include "app/GameTable.h"
#include "screen/ScreenContract.h"

#include <array>

namespace MenuLayout {

inline constexpr const char* LAYOUT_FILE = "ettambre_sy.json";

inline constexpr int PANEL = 5;

// The game buttons, children of the panel: one for each game of the table, in its order, with the
// descriptor's tag.
inline constexpr std::array<LayoutSlot, 1 + GAME_COUNT> SLOTS = [] {
    std::array<LayoutSlot, 1 + GAME_COUNT> slots{{{PANEL, WidgetKind::Image, LayoutSlot::ROOT}}};
    for (int i = 0; i < GAME_COUNT; ++i)
        slots[1 + i] = {GAMES[i]->menuTag, WidgetKind::Button, PANEL};
    return slots;
}();

// Where game button i of count stands once the menu has placed it, in the layout's points: evenly
// from x 260 to 692, high and low by turns (for the five: jigsaw, drag and challenge high, memory and
// fish low). On screens of 854 points and less the menu moves button i left by 20 i + 50; the places
// and the scales below keep every button whole and apart at every width from 720 to 1280 while it
// pulses, clear of the exit button at the bottom left, the agreement button at the bottom right and
// the rocking more-apps button at the right edge (tests/app/ScreenShapes_test checks the table's).
struct Place {
    double x, y;
};
inline constexpr double FIRST_X = 260, LAST_X = 692, HIGH_Y = 300, LOW_Y = 130;
constexpr double step(int count) {
    return count < 2 ? 0 : (LAST_X - FIRST_X) / (count - 1);
}
constexpr Place place(int i, int count) {
    const double x = count < 2 ? (FIRST_X + LAST_X) / 2 : FIRST_X + step(count) * i;
    return {x, i % 2 ? LOW_Y : HIGH_Y};
}
// Up to five buttons rest at 0.8 and pulse to 0.9; more shrink with their step, so neighbours of a
// row stay apart.
constexpr float sizeFactor(int count) {
    return count <= 5 ? 1.0f : float(step(count) / step(5));
}
inline constexpr float REST_SCALE = 0.8f * sizeFactor(GAME_COUNT),
                       PULSE_SCALE = 0.9f * sizeFactor(GAME_COUNT);
// The menu lowers every game button but the fourth by LOWERED as it places them, so the layout holds
// those that much higher.
inline constexpr double LOWERED = 80;
constexpr bool lowered(int i) {
    return i != 3;
}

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
