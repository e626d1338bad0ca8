/*
 * Reads the fixed games array at run time: whole, by menu tag through a linear search, or as
 * screen contracts.
 */
#include "app/GameTable.h"

#include "app/MenuLayout.h"
#include "lobby/LobbyLayout.h"

std::span<const GameDescriptor* const> gameTable() {
    return GAMES;
}

const GameDescriptor* findGame(int menuTag) {
    for (const GameDescriptor* game : GAMES)
        if (game->menuTag == menuTag) return game;
    // LevelLayer's click handler takes null as a corner button's tag.
    return nullptr;
}

std::vector<ScreenContract> screenContracts() {
    std::vector<ScreenContract> contracts{MenuLayout::contract(), LobbyLayout::contract()};
    for (const GameDescriptor* game : GAMES)
        contracts.push_back(game->contract());
    return contracts;
}
