/*
 * Keeps one row for each game, and derives both the menu's lookup by button tag and the full list
 * of screen contracts from those rows. A game's scene is made when a caller runs the row's
 * makeScene.
 */
#include "app/GameTable.h"

#include "app/MenuLayout.h"
#include "games/challenge/ChallengeLayout.h"
#include "games/challenge/GameTopLayer.h"
#include "games/drag/DragLayout.h"
#include "games/drag/GameTuoLayer.h"
#include "games/fish/FishLayout.h"
#include "games/fish/FishNumLayer.h"
#include "games/jigsaw/GamePintu.h"
#include "games/jigsaw/JigsawLayout.h"
#include "games/memory/GameMemoLayer.h"
#include "games/memory/MemoLayout.h"
#include "lobby/LobbyLayout.h"

#include <array>
#include <cstdlib>

namespace {

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Memory's first argument is 2 to 5: a draw of 7 gives 2 + 7 % 4 = 5.
constexpr std::array<GameEntry, 5> GAMES{{
    {"jigsaw", MenuLayout::JIGSAW, [] { return GamePintu::scene(); }, JigsawLayout::contract},
    // One of the four board sizes, drawn at each visit.
    {"memory", MenuLayout::MEMORY, [] { return GameMemoLayer::scene(2 + int(lrand48() % 4), 1); },
     MemoLayout::contract},
    {"drag", MenuLayout::DRAG, [] { return GameTuoLayer::scene(3); }, DragLayout::contract},
    {"fish", MenuLayout::FISH, [] { return FishNumLayer::createScene(); }, FishLayout::contract},
    {"challenge", MenuLayout::CHALLENGE, [] { return GameTopLayer::createScene(0); },
     ChallengeLayout::contract},
}};

} // namespace

std::span<const GameEntry> gameTable() {
    return GAMES;
}

// The pointer stays valid for the whole run, since GAMES is static.
const GameEntry* findGame(int menuTag) {
    for (const GameEntry& game : GAMES)
        if (game.menuTag == menuTag) return &game;
    return nullptr;
}

std::vector<ScreenContract> screenContracts() {
    std::vector<ScreenContract> contracts{MenuLayout::contract(), LobbyLayout::contract()};
    for (const GameEntry& game : GAMES)
        contracts.push_back(game.contract());
    return contracts;
}
