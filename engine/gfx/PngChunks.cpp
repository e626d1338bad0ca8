#include "engine/gfx/PngChunks.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace tb {
namespace {

constexpr size_t SIGNATURE_BYTES = 8;
constexpr size_t IHDR_BYTES = 13;
// length, type, data, checksum
constexpr size_t CHUNK_OVERHEAD = 12;

uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

struct Chunk {
    const unsigned char* type;
    const unsigned char* data;
    uint32_t length;
};

// Calls visit for every chunk that lies inside the data until it returns false or IEND is seen;
// the fault when a chunk runs past the end or IEND is never reached.
template <class Visit> std::string walk(const unsigned char* bytes, size_t size, Visit visit) {
    size_t at = SIGNATURE_BYTES;
    while (true) {
        if (size - at < CHUNK_OVERHEAD) return "the data ends before its IEND chunk";
        Chunk chunk{bytes + at + 4, bytes + at + 8, be32(bytes + at)};
        std::string name(reinterpret_cast<const char*>(chunk.type), 4);
        if (chunk.length > size - at - CHUNK_OVERHEAD)
            return "chunk " + name + " claims " + std::to_string(chunk.length) +
                   " bytes, past the end of the data";
        if (!visit(chunk, name)) return {};
        if (name == "IEND") return {};
        at += CHUNK_OVERHEAD + chunk.length;
    }
}

unsigned channelsOf(unsigned colourType) {
    switch (colourType) {
    case 0:
    case 3:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    }
    return 0;
}

// Filtered bytes of a w x h image: each row has a filter byte, then its packed pixels.
uint64_t rawBytes(uint64_t w, uint64_t h, unsigned bitsPerPixel) {
    if (w == 0 || h == 0) return 0;
    return h * (1 + (w * bitsPerPixel + 7) / 8);
}

// What the header calls for, with the seven passes of an interlaced image; 0 for a header that no
// decoder accepts.
uint64_t expectedImageBytes(const unsigned char* ihdr) {
    uint64_t w = be32(ihdr), h = be32(ihdr + 4);
    unsigned depth = ihdr[8], channels = channelsOf(ihdr[9]), interlace = ihdr[12];
    if (channels == 0 || depth == 0 || depth > 16 || interlace > 1) return 0;
    unsigned bits = channels * depth;
    if (interlace == 0) return rawBytes(w, h, bits);
    static constexpr std::array<unsigned, 4> passes[7] = {
        {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& [x0, y0, dx, dy] : passes) {
        uint64_t pw = w > x0 ? (w - x0 + dx - 1) / dx : 0;
        uint64_t ph = h > y0 ? (h - y0 + dy - 1) / dy : 0;
        total += rawBytes(pw, ph, bits);
    }
    return total;
}

} // namespace

PngChunks::Report PngChunks::check(const unsigned char* bytes, size_t size) {
    Report report;
    if (!bytes || size < SIGNATURE_BYTES) {
        report.fault = "no PNG signature";
        return report;
    }
    bool first = true;
    std::string cutShort = walk(bytes, size, [&](const Chunk& chunk, const std::string& name) {
        if (first && (name != "IHDR" || chunk.length != IHDR_BYTES)) {
            report.fault = "the first chunk is not a 13-byte IHDR";
            return false;
        }
        first = false;
        uLong crc = crc32(0, chunk.type, 4 + chunk.length);
        if (crc != be32(chunk.data + chunk.length))
            report.warnings.push_back("chunk " + name + " fails its checksum");
        return true;
    });
    if (report.fault.empty()) report.fault = std::move(cutShort);
    return report;
}

std::optional<std::string> PngChunks::imageDataProblem(const unsigned char* bytes, size_t size) {
    Report report = check(bytes, size);
    if (!report.fault.empty()) return std::nullopt;
    const unsigned char* ihdr = bytes + SIGNATURE_BYTES + 8;
    uint64_t expected = expectedImageBytes(ihdr);
    if (expected == 0) return std::nullopt; // the decoder refuses such a header itself

    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    std::array<unsigned char, 16384> scratch;
    uint64_t produced = 0;
    int status = Z_OK;
    walk(bytes, size, [&](const Chunk& chunk, const std::string& name) {
        if (name != "IDAT") return true;
        z.next_in = const_cast<unsigned char*>(chunk.data);
        z.avail_in = chunk.length;
        // Stops as soon as the data holds more than the header calls for.
        while (z.avail_in > 0 && status == Z_OK && produced <= expected) {
            z.next_out = scratch.data();
            z.avail_out = scratch.size();
            status = inflate(&z, Z_NO_FLUSH);
            produced += scratch.size() - z.avail_out;
        }
        return status == Z_OK && produced <= expected;
    });
    inflateEnd(&z);
    if (status != Z_OK && status != Z_STREAM_END) return "its image data is not a valid compressed stream";
    if (produced == expected) {
        if (status == Z_STREAM_END) return std::nullopt;
        return "its image data stream is cut short";
    }
    std::string amount = produced > expected ? "more" : "less";
    return "its image data holds " + amount + " than the " + std::to_string(be32(ihdr)) + " x " +
           std::to_string(be32(ihdr + 4)) + " of its header";
}

} // namespace tb
