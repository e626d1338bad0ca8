#pragma once
// PNG data decoded by libpng straight into RGBA rows (8 bits a channel, straight alpha, top row
// first): one pass of inflating and no surface in between. The same pass tells whether the image
// data holds what the header calls for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tb {

struct PngPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // empty when the data could not be decoded
    std::string error;         // why, when it could not
    // What a decoder only warns about: image data beyond the header's size (not decoded) or a
    // compressed stream that stops early.
    std::vector<std::string> warnings;
};

class PngDecoder {
  public:
    // Any thread. The data must have passed the chunk checks (every chunk inside the data, IHDR
    // first); the header's size is decoded as it stands, so the caller bounds it first.
    static PngPicture decode(const unsigned char* bytes, size_t size);
};

} // namespace tb
