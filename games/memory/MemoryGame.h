#pragma once
#include "games/memory/GameMemoLayer.h"
#include "games/memory/MemoLayout.h"
#include "screen/GameDescriptor.h"

#include <cstdlib>

// One of the four board sizes, drawn at each visit; drifting cards included, a board is finished well
// within two minutes.
inline constexpr GameDescriptor MEMORY_GAME{"memory",
                                            7,
                                            {"Memory", 0xffa726},
                                            [] { return GameMemoLayer::scene(2 + int(lrand48() % 4), 1); },
                                            MemoLayout::contract,
                                            {"images/puzzlebg", 150}};
