#include "engine/gfx/ImageHeader.h"

#include "engine/gfx/PngChunks.h"

#include <cstdint>
#include <cstring>

namespace tb {
namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

unsigned be16(const unsigned char* p) {
    return unsigned(p[0]) << 8 | p[1];
}

int toDimension(uint32_t v) {
    return v > 0x7fffffffu ? 0 : int(v);
}

void readPng(const unsigned char* bytes, size_t size, ImageHeader& header) {
    // signature, chunk length, "IHDR", width, height
    if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return;
    header.width = toDimension(be32(bytes + 16));
    header.height = toDimension(be32(bytes + 20));
    PngChunks::Report report = PngChunks::check(bytes, size);
    header.fault = std::move(report.fault);
    header.warnings = std::move(report.warnings);
}

// Entropy-coded data escapes every 0xff, so an end marker after the frame header is the real one (a
// thumbnail inside an earlier segment comes before it).
bool hasEndAfter(const unsigned char* bytes, size_t size, size_t scan) {
    for (size_t i = scan; i + 1 < size; ++i)
        if (bytes[i] == 0xff && bytes[i + 1] == 0xd9) return true;
    return false;
}

bool isStartOfFrame(unsigned char marker) {
    // C0..CF except DHT (C4), JPG (C8) and DAC (CC)
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool standsAlone(unsigned char marker) {
    return marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7);
}

// The index of the marker that ends the entropy-coded data starting at i (a 0xff that is neither
// stuffing, 0xff00, nor a restart marker), or size.
size_t endOfEntropyData(const unsigned char* bytes, size_t size, size_t i) {
    for (; i + 1 < size; ++i) {
        if (bytes[i] != 0xff) continue;
        const unsigned char next = bytes[i + 1];
        if (next != 0x00 && !(next >= 0xd0 && next <= 0xd7)) return i;
    }
    return size;
}

// Walks the segments from i (just after the frame header) and counts the start-of-scan ones.
int countScans(const unsigned char* bytes, size_t size, size_t i) {
    int scans = 0;
    while (i < size && bytes[i] == 0xff) {
        while (i < size && bytes[i] == 0xff)
            ++i; // fill bytes
        if (i >= size) break;
        const unsigned char marker = bytes[i++];
        if (standsAlone(marker)) continue;
        if (marker == 0xd9 || i + 2 > size) break;
        const unsigned length = be16(bytes + i);
        if (length < 2) break;
        i += length;
        if (marker == 0xda) {
            ++scans;
            i = endOfEntropyData(bytes, size, i);
        }
    }
    return scans;
}

void readJpeg(const unsigned char* bytes, size_t size, ImageHeader& header) {
    size_t i = 2;
    while (i < size) {
        if (bytes[i] != 0xff) return;
        while (i < size && bytes[i] == 0xff)
            ++i; // fill bytes
        if (i >= size) return;
        unsigned char marker = bytes[i++];
        if (standsAlone(marker)) continue;
        if (marker == 0xd9 || marker == 0xda) return; // end of image or scan data before any frame
        if (i + 2 > size) return;
        unsigned length = be16(bytes + i);
        if (length < 2) return;
        if (isStartOfFrame(marker)) {
            // length, precision, height, width
            if (length < 7 || i + 7 > size) return;
            header.height = int(be16(bytes + i + 3));
            header.width = int(be16(bytes + i + 5));
            if (!hasEndAfter(bytes, size, i))
                header.warnings.emplace_back("the data ends before its end-of-image marker");
            header.scans = countScans(bytes, size, i + length);
            return;
        }
        i += length;
    }
}

} // namespace

ImageHeader ImageHeader::read(const unsigned char* bytes, size_t size) {
    ImageHeader header;
    if (!bytes) return header;
    if (size >= sizeof PNG_SIGNATURE && std::memcmp(bytes, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0) {
        header.format = Format::Png;
        readPng(bytes, size, header);
    } else if (size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        header.format = Format::Jpeg;
        readJpeg(bytes, size, header);
    }
    return header;
}

} // namespace tb
