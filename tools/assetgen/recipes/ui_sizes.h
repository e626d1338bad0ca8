#pragma once
// Picture sizes the layouts depend on: a layout places children in its parent picture's pixels, so a
// picture and the layout that holds it must agree on these.
#include "assets/DesignSize.h"

#include <cstdint>

namespace assetgen::ui {

inline constexpr int kStageW = DesignSize::WIDTH, kStageH = DesignSize::HEIGHT;
// Screens of 16:10 and wider (864 points and more) show at least x 48..912 of a 960-point layout.
inline constexpr int kSafeLeft = 48, kSafeRight = 912;
// Backgrounds are wider than the stage so that screens up to about 2.37 : 1 show no bare edge.
inline constexpr int kWideW = DesignSize::MAX_VISIBLE_WIDTH;

// Main menu.
// The game buttons pulse up to 0.9 of this: they keep apart and clear of the exit button and the
// more-apps button at every visible width from 720 to 1280.
inline constexpr int kMenuButton = 190;

// Timed challenge (layout points, y up). Screens of 720 points show x 120..840 of the layout, and the
// home and music buttons then cover x 130..330 above y 430: the grid stays below them, the counters
// to their right. The star holder is a stage-sized picture (the counters' bar and the star column)
// placed with its corner on the panel's, so a star's place in it is its place in the panel.
inline constexpr int kChoice = 130, kChoiceStep = 140;
inline constexpr int kGridColumn0 = 215;
inline constexpr int kGridRows[3] = {361, 223, 85};
inline constexpr int kGridLeft = 138, kGridRight = 712; // the board under the grid
inline constexpr int kBarLeft = 335, kBarRight = 845, kBarBottom = 440, kBarTop = 534;
inline constexpr int kCounterX[3] = {420, 590, 760}; // score, time, best
inline constexpr int kLabelY = 512, kCounterY = 468;
inline constexpr int kSideX = 795; // the skip button and the star column
inline constexpr int kSkipY = 370;
inline constexpr int kStarBottom = 60, kStarStep = 45;
inline constexpr int kLabelW = 124, kLabelH = 32;
inline constexpr int kSkipW = 76, kSkipH = 116;

// Challenge result popup.
inline constexpr int kResultW = 560, kResultH = 420;
inline constexpr int kResultHome = 90, kResultReplay = 117;

// More-apps lobby.
// The board is narrower than the narrowest visible width (720), so the close button stays whole.
inline constexpr int kLobbyW = 700, kLobbyH = 480;
// Slot places on the board (x from the left, y from the bottom): two rows of five, where slots 6 and 7
// (always hidden) take the ends of the lower row and the three visible lower slots stand centred.
inline constexpr int kLobbySlotColumn[10] = {0, 1, 2, 3, 4, 1, 0, 4, 2, 3};
inline constexpr double lobbySlotX(int slot) {
    return 86 + 132 * kLobbySlotColumn[slot];
}
inline constexpr double lobbySlotY(int slot) {
    return slot < 5 ? 290 : 135;
}
inline constexpr int kTabW = 200, kTabH = 64;
inline constexpr int kClose = 84;
inline constexpr int kIcon = 120;
inline constexpr uint32_t kLobbyWell = 0xfff6e0; // the lobby's colour behind the icons
inline constexpr int kMoreButton = 110;

} // namespace assetgen::ui
