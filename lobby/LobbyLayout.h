#pragma once
// The more-apps lobby's layout contract (both pages), the pictures the lobby names, and the pictures
// of the more-apps button and the privacy layer on the main menu.
#include "screen/FormatText.h"
#include "screen/ScreenContract.h"

#include <array>

namespace LobbyLayout {

inline constexpr const char* PAGE0_FILE = "gmore/dt1.json";
inline constexpr const char* PAGE1_FILE = "gmore/dt2.json";

inline constexpr int BOARD = 10, TAB0 = 11, TAB1 = 12, CLOSE = 13;
inline constexpr int FIRST_SLOT = 21, SLOT_COUNT = 10;

inline constexpr std::array<LayoutSlot, 4 + SLOT_COUNT> SLOTS = [] {
    std::array<LayoutSlot, 4 + SLOT_COUNT> slots{{
        {BOARD, WidgetKind::Image, LayoutSlot::ROOT},
        {TAB0, WidgetKind::Button, BOARD},
        {TAB1, WidgetKind::Button, BOARD},
        {CLOSE, WidgetKind::Button, BOARD},
    }};
    for (int i = 0; i < SLOT_COUNT; ++i)
        slots[4 + i] = {FIRST_SLOT + i, WidgetKind::Button, BOARD};
    return slots;
}();

inline constexpr const char* BOARD_PICTURE = "gmore/dt/bg.kvjpg";
inline constexpr const char* CLOSE_PICTURE = "gmore/dt/button3.kvrnt";
// Tab pictures: the one ending in 2 marks the page shown.
inline constexpr const char* TAB0_SELECTED = "gmore/dt/button1_2.kvrnt";
inline constexpr const char* TAB0_OTHER = "gmore/dt/button1_1.kvrnt";
inline constexpr const char* TAB1_SELECTED = "gmore/dt/button2_2.kvrnt";
inline constexpr const char* TAB1_OTHER = "gmore/dt/button2_1.kvrnt";

// printf pattern of a slot's packaged icon, with a name of ICONS0 (page 0) or ICONS1 (page 1).
inline constexpr const char* ICON_PICTURE = "gmore/dt/%s.kvjpg";
inline constexpr std::array<const char*, SLOT_COUNT> ICONS0 = {"x1", "x2", "x3", "x4", "x5",
                                                               "x6", "x1", "x1", "x7", "x8"};
inline constexpr std::array<const char*, SLOT_COUNT> ICONS1 = {"p1", "p2", "p3", "p4", "p5",
                                                               "p6", "x1", "x1", "p7", "p8"};
// Slots 6 and 7 are hidden on both pages.
inline constexpr bool isHiddenSlot(int slot) {
    return slot == 6 || slot == 7;
}

// The more-apps button, by package type 1, 2 and any other.
inline constexpr const char* MORE_TYPE1 = "gmore/dt/more.kvrnt";
inline constexpr const char* MORE_TYPE2 = "gmore/dt/more_vemo.kvrnt";
inline constexpr const char* MORE_OTHER = "gmore/dt/button5.kvrnt";

// The privacy layer: printf pattern with the layer's number, and the agreement button by package type.
inline constexpr const char* PRIVACY_PICTURE = "gmore/pr%i.png";
inline constexpr const char* AGREEMENT_TYPE1 = "gmore/agent1.png";
inline constexpr const char* AGREEMENT_OTHER = "gmore/agent0.png";

// The lobby with the more-apps button and the privacy layer that open it from the menu.
inline ScreenContract contract() {
    ScreenContract c{"lobby",
                     {{PAGE0_FILE, SLOTS}, {PAGE1_FILE, SLOTS}},
                     {formatText(PRIVACY_PICTURE, 0), AGREEMENT_TYPE1, AGREEMENT_OTHER, MORE_TYPE1,
                      MORE_TYPE2, MORE_OTHER, BOARD_PICTURE, TAB0_SELECTED, TAB0_OTHER, TAB1_SELECTED,
                      TAB1_OTHER, CLOSE_PICTURE}};
    for (const auto* icons : {&ICONS0, &ICONS1})
        for (const char* icon : *icons)
            c.paths.push_back(formatText(ICON_PICTURE, icon));
    return c;
}

} // namespace LobbyLayout
