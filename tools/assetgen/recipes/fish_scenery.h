#pragma once
// The fish game's scenery: the ropes, the beach and the bucket.
#include "Registry.h"
#include "ui_sizes.h"

namespace assetgen::fish {

// The rope is 800 pixels wide, one per rope unit; its line runs through the middle of the picture, so
// the rope's position is the line's.
inline constexpr int kRopeWidth = 800, kRopeHeight = 120;
// The beach is as wide as the widest screen, centred on the stage, so the layout places the rope,
// buckets and elephant in its pixels kBeachLeft right of the stage's. The bucket is small enough for the
// elephant and three buckets (one swollen to 1.5) to stand side by side on a 4:3 screen; the layout puts
// its number picture kNumberDrop below its middle.
inline constexpr int kBeachWidth = ui::kWideW, kBeachHeight = ui::kStageH;
inline constexpr int kBeachLeft = (kBeachWidth - ui::kStageW) / 2;
inline constexpr const char* kBucketPicture = "fish/tong.png";
inline constexpr int kBucketWidth = 120, kBucketHeight = 106;
inline constexpr double kNumberDrop = 6;
// The number pictures of the buckets and of the count display.
inline constexpr int kNumberSize = 80;

// The rope for a round of `count` animals, with a peg reaching down to each animal's tail.
Bytes rope(int count);
Bytes beach();
Bytes bucket();

} // namespace assetgen::fish
