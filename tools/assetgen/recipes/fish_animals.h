#pragma once
// The fish game's sea animals (two frames each) and how the game hangs them on the rope: the names and
// the placement table are the game's own, so the rope's pegs meet the animals.
#include "Canvas.h"
#include "games/fish/FishLayout.h"

namespace assetgen::fish {

inline constexpr int kKinds = FishLayout::MAX_COUNT;
using FishLayout::FISH_NAME;

struct FrameSize {
    int width, height;
};

// Frames as drawn, facing left (the tail on the right) or upright. Animals turned by -90 degrees hang
// head down with their tail at the top, so their width becomes their height on screen.
inline constexpr FrameSize kFrameSize[kKinds] = {{140, 64}, {130, 80}, {120, 60}, {96, 100}, {60, 100},
                                                 {92, 66},  {80, 48},  {76, 60},  {76, 54},  {66, 44}};

// How far below the rope the top of animal `index` of a round of `count` animals hangs, in rope units:
// the game puts its centre HANG below the rope, ZIGZAG lower for odd indexes from four animals on (and
// for all of them up to three), then moves it by the row's y offset.
inline double topBelowRope(int count, int index) {
    const FishLayout::Placement& p = FishLayout::PLACEMENTS[count - 1];
    const FrameSize size = kFrameSize[count - 1];
    const double drop = index % 2 == 1 || count <= 3 ? FishLayout::ZIGZAG : 0;
    const double tall = p.rotation == 0 ? size.height : size.width;
    return FishLayout::HANG + drop - p.yOffset - tall / 2;
}

// Frame 1 or 2 of animal `kind` (count - 1), at its frame size.
Canvas drawAnimal(int kind, int frame);

} // namespace assetgen::fish
