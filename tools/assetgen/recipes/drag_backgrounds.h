#pragma once
// The drag game's plain backgrounds: calm outdoor scenes that leave the vehicle outlines easy to see.
// The game shows them 1.4 times larger, centred, so the scenery keeps to the middle of the picture.
#include "Registry.h"

namespace assetgen::drag {

// Background `n` (1-based) as a 960 x 540 JPEG.
Bytes background(int n);

} // namespace assetgen::drag
