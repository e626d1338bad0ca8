/*
 * Ties the fish game's scene factory and layout contract into one compile-time descriptor.
 */
#pragma once
#include "games/fish/FishLayout.h"
#include "games/fish/FishNumLayer.h"
#include "screen/GameDescriptor.h"

inline constexpr GameDescriptor FISH_GAME{
    "fish", 9, {"Fish", 0x26c6da}, FishNumLayer::createScene, FishLayout::contract, {"fish/beach_bg", 150}};
