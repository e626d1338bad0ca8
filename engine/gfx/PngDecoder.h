#pragma once
// PNG data decoded by libpng straight into RGBA rows (8 bits a channel, straight alpha, top row
// first): one pass of inflating and no surface in between. The same pass tells whether the image
// data holds what the header calls for.
#include "engine/gfx/DecodedPicture.h"

#include <cstddef>

namespace tb {

class PngDecoder {
  public:
    // Any thread. The data must have passed the chunk checks (every chunk inside the data, IHDR
    // first); the header's size is decoded as it stands, so the caller bounds it first.
    static DecodedPicture decode(const unsigned char* bytes, size_t size);
};

} // namespace tb
