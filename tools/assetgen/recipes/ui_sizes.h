#pragma once
// Picture sizes the layouts depend on: a layout places children in its parent picture's pixels, so a
// picture and the layout that holds it must agree on these.
#include <cstdint>

namespace assetgen::ui {

inline constexpr int kStageW = 960, kStageH = 540;
// Backgrounds are wider than the stage so that screens up to about 2.37 : 1 show no bare edge.
inline constexpr int kWideW = 1280;

// Main menu.
inline constexpr int kMenuButton = 210;

// Timed challenge: picture buttons, the info board (the star holder), labels and skip button.
inline constexpr int kChoice = 150;
inline constexpr int kInfoW = 215;
inline constexpr int kLabelW = 176, kLabelH = 46;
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
