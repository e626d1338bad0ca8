#pragma once
// The fish game's elephant, facing right towards the buckets, in the poses of its spraying animation.
#include "Canvas.h"

namespace assetgen::fish {

inline constexpr int kElephantWidth = 196, kElephantHeight = 174;

// 0: resting, trunk down; 1: trunk raised; 2..5: spraying water, weakest to strongest.
Canvas drawElephant(int pose);

} // namespace assetgen::fish
