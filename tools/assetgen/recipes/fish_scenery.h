#pragma once
// The fish game's scenery: the ropes, the beach and the bucket.
#include "Registry.h"

namespace assetgen::fish {

// The rope is 800 pixels wide, one per rope unit; its line runs through the middle of the picture, so
// the rope's position is the line's.
inline constexpr int kRopeWidth = 800, kRopeHeight = 120;
// The layout places the rope, buckets and elephant in the beach picture's pixels, so the beach keeps
// the stage's size; the layout puts the bucket's number picture at the bucket's middle.
inline constexpr int kBeachWidth = 960, kBeachHeight = 540;
inline constexpr int kBucketWidth = 170, kBucketHeight = 150;

// The rope for a round of `count` animals, with a peg reaching down to each animal's tail.
Bytes rope(int count);
Bytes beach();
Bytes bucket();

} // namespace assetgen::fish
