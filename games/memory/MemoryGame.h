#pragma once
#include "games/memory/GameMemoLayer.h"
#include "games/memory/MemoLayout.h"
#include "screen/GameDescriptor.h"

#include <cstdlib>

inline constexpr GameDescriptor MEMORY_GAME{
    .name = "memory",
    .menuTag = 7,
    .button = {"Memory", 0xffa726},
    // One of the four board sizes, drawn at each visit.
    .makeScene = [] { return GameMemoLayer::scene(2 + int(lrand48() % 4), 1); },
    .contract = MemoLayout::contract,
    // Drifting cards included, a board is finished well within two minutes.
    .autoplay = {"images/puzzlebg", 150},
};
