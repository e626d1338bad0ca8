#pragma once
// Picture sizes the layouts depend on: a layout places children in its parent picture's pixels, so a
// picture and the layout that holds it must agree on these.
#include <cstdint>

namespace assetgen::ui {

inline constexpr int kStageW = 960, kStageH = 540;
// Screens of 16:10 and wider (864 points and more) show at least x 48..912 of a 960-point layout.
inline constexpr int kSafeLeft = 48, kSafeRight = 912;
// Backgrounds are wider than the stage so that screens up to about 2.37 : 1 show no bare edge.
inline constexpr int kWideW = 1280;

// Main menu.
inline constexpr int kMenuButton = 210;

// Timed challenge: picture buttons, the info board (the star holder: a stage-high picture whose
// board spans x kInfoLeft..kInfoRight), labels, skip button, and the board under the grid.
inline constexpr int kChoice = 140;
inline constexpr int kInfoW = 240, kInfoLeft = 52, kInfoRight = 232;
inline constexpr int kLabelW = 164, kLabelH = 44;
inline constexpr int kGridLeft = 230, kGridRight = 918;
inline constexpr int kSkipW = 76, kSkipH = 116;

// Challenge result popup.
inline constexpr int kResultW = 560, kResultH = 420;
inline constexpr int kResultHome = 90, kResultReplay = 117;

// More-apps lobby.
inline constexpr int kLobbyW = 800, kLobbyH = 480;
inline constexpr int kTabW = 200, kTabH = 64;
inline constexpr int kClose = 84;
inline constexpr int kIcon = 120;
inline constexpr uint32_t kLobbyWell = 0xfff6e0; // the lobby's colour behind the icons
inline constexpr int kMoreButton = 110;

} // namespace assetgen::ui
