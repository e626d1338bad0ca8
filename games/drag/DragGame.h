#pragma once
#include "games/drag/DragLayout.h"
#include "games/drag/GameTuoLayer.h"
#include "screen/GameDescriptor.h"

inline constexpr GameDescriptor DRAG_GAME{
    .name = "drag",
    .menuTag = 8,
    .button = {"Cars", 0x42a5f5},
    .makeScene = [] { return GameTuoLayer::scene(3); },
    .contract = DragLayout::contract,
    .autoplay = {"res/images/puzzlebg", 150},
};
