#include "app/GameTable.h"

#include "app/MenuLayout.h"
#include "games/challenge/GameTopLayer.h"
#include "games/drag/GameTuoLayer.h"
#include "games/fish/FishNumLayer.h"
#include "games/jigsaw/GamePintu.h"
#include "games/memory/GameMemoLayer.h"

#include <array>
#include <cstdlib>

namespace {

constexpr std::array<GameEntry, 5> GAMES{{
    {"jigsaw", MenuLayout::JIGSAW, [] { return GamePintu::scene(); }},
    // One of the four board sizes, drawn at each visit.
    {"memory", MenuLayout::MEMORY, [] { return GameMemoLayer::scene(2 + int(lrand48() % 4), 1); }},
    {"drag", MenuLayout::DRAG, [] { return GameTuoLayer::scene(3); }},
    {"fish", MenuLayout::FISH, [] { return FishNumLayer::createScene(); }},
    {"challenge", MenuLayout::CHALLENGE, [] { return GameTopLayer::createScene(0); }},
}};

} // namespace

std::span<const GameEntry> gameTable() {
    return GAMES;
}

const GameEntry* findGame(int menuTag) {
    for (const GameEntry& game : GAMES)
        if (game.menuTag == menuTag) return &game;
    return nullptr;
}
