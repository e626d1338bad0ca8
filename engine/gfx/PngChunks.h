#pragma once
// The chunk structure of PNG data, checked before any byte goes to the decoder: a chunk that claims
// more bytes than the data holds would keep the decoder waiting for them.
#include <cstddef>
#include <string>
#include <vector>

namespace tb {

class PngChunks {
  public:
    struct Report {
        std::string fault;                 // why the data must not be decoded; empty when it may
        std::vector<std::string> warnings; // what a decoder would only warn about
    };

    // Walks the chunks after the signature: each must lie inside the data, IHDR must come first with
    // its 13 bytes, and IEND must end them. A checksum that does not match is a warning.
    static Report check(const unsigned char* bytes, size_t size);
};

} // namespace tb
