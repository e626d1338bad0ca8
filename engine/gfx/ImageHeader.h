#pragma once
// The format and size of a picture, read from the first bytes of its data without decoding it:
// PNG from the IHDR chunk, JPEG from its first start-of-frame marker; the structure around them is
// checked on the way.
#include <cstddef>
#include <string>
#include <vector>

namespace tb {

struct ImageHeader {
    enum class Format { Unknown, Png, Jpeg };

    Format format = Format::Unknown;
    // 0 x 0 when the format is known but the header is cut short or broken.
    int width = 0, height = 0;
    // JPEG: the scans (start-of-scan segments) after the frame, each one pass of the decoder over
    // the whole picture; counted up to the end of the data or of its marker structure.
    int scans = 0;
    // Why the data must not reach a decoder (a PNG chunk running past the end of the data); empty
    // when it may.
    std::string fault;
    // What a decoder would only warn about (a failed checksum, JPEG data without its end marker).
    std::vector<std::string> warnings;

    static ImageHeader read(const unsigned char* bytes, size_t size);
    bool hasSize() const { return width > 0 && height > 0; }
};

} // namespace tb
