/*
 * Bundles the jigsaw's scene factory and asset contract into one compile-time descriptor.
 */
#pragma once
#include "games/jigsaw/GamePintu.h"
#include "games/jigsaw/JigsawLayout.h"
#include "screen/GameDescriptor.h"

inline constexpr GameDescriptor JIGSAW_GAME{
    "jigsaw", 6, {"Puzzle", 0x66bb6a}, GamePintu::scene, JigsawLayout::contract, {"ui/polka", 150}};
