#pragma once
// The format and size of a picture, read from the first bytes of its data without decoding it:
// PNG from the IHDR chunk, JPEG from its first start-of-frame marker.
#include <cstddef>

namespace tb {

struct ImageHeader {
    enum class Format { Unknown, Png, Jpeg };

    Format format = Format::Unknown;
    // 0 x 0 when the format is known but the header is cut short or broken.
    int width = 0, height = 0;

    static ImageHeader read(const unsigned char* bytes, size_t size);
    bool hasSize() const { return width > 0 && height > 0; }
};

} // namespace tb
