#pragma once
// What a picture decoder hands back: RGBA rows (8 bits a channel, straight alpha, top row first).
#include <cstdint>
#include <string>
#include <vector>

namespace tb {

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // empty when the data could not be decoded
    std::string error;         // why, when it could not
    // What the decoder only warns about (PNG: image data of another amount than the header's).
    std::vector<std::string> warnings;
};

} // namespace tb
