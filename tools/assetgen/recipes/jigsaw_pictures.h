#pragma once
// The finished jigsaw pictures: a small scene with one of the memory game's animals and two of its
// objects, inside a white frame with rounded corners.
#include "Canvas.h"

namespace assetgen::jigsaw {

// `picture` is 0-based. The picture fills width x height pixels from (left, top) of a canvas that is
// transparent above and left of it.
Canvas drawPicture(int picture, int left, int top, int width, int height);

} // namespace assetgen::jigsaw
