#pragma once
// The main menu's five game buttons: a picture of the game over a short word.
#include "Canvas.h"

namespace assetgen::menu {

inline constexpr int kGameCount = 5;
// Index 0..4: jigsaw, memory, drag, fish, challenge (the menu's button order).
inline constexpr const char* kGameNames[kGameCount] = {"jigsaw", "memory", "drag", "fish", "challenge"};

// Draws button `game` into the whole (square) canvas.
void drawGameButton(Canvas& canvas, int game, bool pressed);

} // namespace assetgen::menu
