#pragma once
// The games the main menu opens, in one table: for each game its button's tag in the menu layout and
// how its scene is made. The menu's click handler and the tests that visit every game read it; a new
// game is one more row (and its button in the menu layout).
#include "screen/ScreenContract.h"

#include <span>

namespace tb {
class Scene;
}

struct GameEntry {
    const char* name; // as tests and failure messages name the game
    int menuTag;      // its button in the menu layout
    tb::Scene* (*makeScene)();
    ScreenContract (*contract)(); // from the game's layout header
};

std::span<const GameEntry> gameTable();
// The row whose button has the tag; null for any other tag.
const GameEntry* findGame(int menuTag);
// The contracts of every screen: the menu, the lobby and each game of the table.
std::vector<ScreenContract> screenContracts();
