#pragma once
#include "games/jigsaw/GamePintu.h"
#include "games/jigsaw/JigsawLayout.h"
#include "screen/GameDescriptor.h"

inline constexpr GameDescriptor JIGSAW_GAME{
    .name = "jigsaw",
    .menuTag = 6,
    .button = {"Puzzle", 0x66bb6a},
    .makeScene = GamePintu::scene,
    .contract = JigsawLayout::contract,
    .autoplay = {"ui/polka", 150},
};
