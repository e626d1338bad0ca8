#pragma once
// The fish game's sea animals (two frames each) and how the game hangs them on the rope. The game keeps
// its own copy of the name and placement tables; both must match for the rope's pegs to meet the animals.
#include "Canvas.h"

#include <array>

namespace assetgen::fish {

inline constexpr int kKinds = 10;

// Frame-name stems by count - 1; frames are "<stem>1.png" and "<stem>2.png".
inline constexpr const char* FISH_NAME[kKinds] = {"shark",         "whale",      "dolphin", "octopus",
                                                  "sea_horse",     "turtle",     "lobster", "crab",
                                                  "tropical_fish", "little_fish"};

struct FrameSize {
    int width, height;
};

// Frames as drawn, facing left (the tail on the right) or upright. Animals turned by -90 degrees hang
// head down with their tail at the top, so their width becomes their height on screen.
inline constexpr FrameSize kFrameSize[kKinds] = {{140, 64}, {130, 80}, {120, 60}, {96, 100}, {60, 100},
                                                 {92, 66},  {80, 48},  {76, 60},  {76, 54},  {66, 44}};

// Per count: the animals' x on the 800-unit rope, their rotation in degrees and their y offset.
struct Placement {
    std::array<int, 10> x;
    int rotation;
    int yOffset;
};

inline constexpr Placement kPlacements[kKinds] = {
    {{425}, -90, -1},
    {{325, 530}, -90, -10},
    {{260, 430, 619}, -90, 0},
    {{215, 355, 490, 640}, 0, 10},
    {{205, 310, 410, 520, 635}, 0, -10},
    {{185, 270, 361, 451, 550, 647}, -90, -10},
    {{155, 241, 330, 410, 495, 585, 670}, -90, 20},
    {{140, 215, 295, 375, 445, 515, 599, 680}, -90, 20},
    {{130, 205, 280, 355, 415, 485, 555, 630, 705}, -90, 20},
    {{130, 190, 255, 320, 385, 445, 510, 575, 640, 700}, -90, 20},
};

// How far below the rope the top of animal `index` of a round of `count` animals hangs, in rope units:
// the game puts its centre 60 below the rope, 20 lower for odd indexes from four animals on (and for
// all of them up to three), then moves it by the row's y offset.
inline double topBelowRope(int count, int index) {
    const Placement& p = kPlacements[count - 1];
    const FrameSize size = kFrameSize[count - 1];
    const double drop = index % 2 == 1 || count <= 3 ? 20 : 0;
    const double tall = p.rotation == 0 ? size.height : size.width;
    return 60 + drop - p.yOffset - tall / 2;
}

// Frame 1 or 2 of animal `kind` (count - 1), at its frame size.
Canvas drawAnimal(int kind, int frame);

} // namespace assetgen::fish
