#pragma once
#include "games/fish/FishLayout.h"
#include "games/fish/FishNumLayer.h"
#include "screen/GameDescriptor.h"

inline constexpr GameDescriptor FISH_GAME{
    .name = "fish",
    .menuTag = 9,
    .button = {"Fish", 0x26c6da},
    .makeScene = FishNumLayer::createScene,
    .contract = FishLayout::contract,
    .autoplay = {"fish/beach_bg", 150},
};
