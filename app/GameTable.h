#pragma once
// The games the main menu opens, in the menu's order: one descriptor each, from the game's folder. The
// menu, the asset generator's menu recipes, the tests that visit every game and the autoplay read this
// table; a new game is one more row.
#include "games/challenge/ChallengeGame.h"
#include "games/drag/DragGame.h"
#include "games/fish/FishGame.h"
#include "games/jigsaw/JigsawGame.h"
#include "games/memory/MemoryGame.h"
#include "screen/GameDescriptor.h"

#include <array>
#include <span>
#include <vector>

inline constexpr std::array GAMES{&JIGSAW_GAME, &MEMORY_GAME, &DRAG_GAME, &FISH_GAME, &CHALLENGE_GAME};
inline constexpr int GAME_COUNT = int(GAMES.size());

std::span<const GameDescriptor* const> gameTable();
// The game whose button has the tag; null for any other tag.
const GameDescriptor* findGame(int menuTag);
// The contracts of every screen: the menu, the lobby and each game of the table.
std::vector<ScreenContract> screenContracts();
