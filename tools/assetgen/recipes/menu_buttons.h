#pragma once
// The main menu's game buttons: a picture of the game over its descriptor's word, in its colour.
#include "Canvas.h"
#include "app/GameTable.h"

#include <array>

namespace assetgen::menu {

// The menu's games as the table of descriptors lists them, taken at compile time: the generator
// builds none of the games' code.
struct MenuGame {
    const char* name;
    int tag;
    GameDescriptor::Button look;
};
inline constexpr std::array<MenuGame, GAME_COUNT> kGames = [] {
    std::array<MenuGame, GAME_COUNT> games{};
    for (int i = 0; i < GAME_COUNT; ++i)
        games[i] = {GAMES[i]->name, GAMES[i]->menuTag, GAMES[i]->button};
    return games;
}();

// Draws button `game` into the whole (square) canvas.
void drawGameButton(Canvas& canvas, const MenuGame& game, bool pressed);

} // namespace assetgen::menu
