#pragma once
// JPEG data decoded by libjpeg straight into RGBA rows (alpha 255): no surface in between. Grey and
// YCbCr pictures come out as RGB; CMYK (and YCCK) ones are turned into RGB, inverted as Adobe
// writes them when it says so.
#include "engine/gfx/DecodedPicture.h"

#include <cstddef>

namespace tb {

class JpegDecoder {
  public:
    // Any thread. The header's size is decoded as it stands, so the caller bounds it (and the
    // number of scans) first. Data that ends early decodes, its missing part grey, as libjpeg fills it.
    static DecodedPicture decode(const unsigned char* bytes, size_t size);
};

} // namespace tb
