/*
 * Steps from chunk to chunk by their stated lengths, inflating nothing, and touches a payload only
 * after its length has been shown to fit. check drives walk with a callback that judges the first
 * chunk and the checksums. The callback records its own fault and stops the walk, while walk
 * returns structural faults as text; the callback's fault takes precedence in the report.
 */
#include "engine/gfx/PngChunks.h"

#include <zlib.h>

#include <cstdint>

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
        // The subtraction cannot wrap: check demands 8 bytes, and the step below stays within
        // size. With 20 bytes and at 8, exactly 12 remain, enough for one empty chunk.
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
        // A PNG checksum covers type and data but not length; the type directly precedes the data,
        // so one run of 4 + length bytes suffices.
        uLong crc = crc32(0, chunk.type, 4 + chunk.length);
        if (crc != be32(chunk.data + chunk.length))
            report.warnings.push_back("chunk " + name + " fails its checksum");
        return true;
    });
    if (report.fault.empty()) report.fault = std::move(cutShort);
    return report;
}

} // namespace tb
