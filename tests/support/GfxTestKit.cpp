/*
 * Builds image files in memory for picture tests in two ways: SDL_image encodes ordinary PNG and
 * JPEG pictures, while the PNG helpers assemble a file chunk by chunk, so a test controls each
 * header field. A recording renderer keeps the triangle batches it is given for later inspection.
 */
#include "tests/support/GfxTestKit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace gfxtest {
namespace {

struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

SurfacePtr surfaceOf(int width, int height, const std::vector<uint8_t>& rgba) {
    // RGBA32 means the bytes lie in the order R, G, B, A in memory on any platform, which matches
    // the input vector.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) throw std::runtime_error(SDL_GetError());
    // Copied row by row because a surface's pitch may be larger than width times 4. The vector
    // must hold width x height x 4 bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    rgba.data() + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    return s;
}

template <class Save> std::string encode(int width, int height, const std::vector<uint8_t>& rgba, Save save) {
    SurfacePtr s = surfaceOf(width, height, rgba);
    // The memory stream cannot grow, so the buffer is generous from the start: a 2x2 picture gets
    // 32 + 65536 bytes. An encoder that needs more fails and ends in the exception.
    std::string buffer(size_t(width) * size_t(height) * 8 + 65536, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    if (!rw || save(s.get(), rw) != 0) {
        if (rw) SDL_RWclose(rw);
        throw std::runtime_error(IMG_GetError());
    }
    // The stream position is the encoded size, so it must be read before the stream is closed. The
    // save functions are passed 0 so that they leave the stream open.
    buffer.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    return buffer;
}

} // namespace

std::string pngBytes(int width, int height, const std::vector<uint8_t>& rgba) {
    return encode(width, height, rgba,
                  [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::string pngBytes(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(width) * size_t(height) * 4);
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {r, g, b, a});
    return pngBytes(width, height, rgba);
}

std::string jpegBytes(int width, int height) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 200);
    return encode(width, height, rgba,
                  [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 90); });
}

void TriangleRecorder::drawTriangles(const tb::Texture* texture, const tb::Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount, tb::BlendMode blend) {
    // Vertices and indices are copied, so a batch stays readable after the caller reuses its
    // arrays. The texture is kept only as a pointer.
    batches.push_back({texture, std::vector<tb::Vertex>(vertices, vertices + vertexCount),
                       std::vector<int>(indices, indices + indexCount), blend});
}

std::string be32(uint32_t v) {
    // The highest byte goes first: 258 becomes 0, 0, 1, 2.
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string pngChunk(const std::string& type, const std::string& data) {
    std::string body = type + data;
    // The checksum covers the type and the data but not the length, and the length counts the data
    // alone, so an empty IEND has length 0.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return be32(uint32_t(data.size())) + body + be32(uint32_t(crc));
}

std::string pngOfRows(int width, int height, int depth, int colourType, const std::string& rows,
                      const std::string& chunksBeforeData, bool interlaced) {
    // compressBound gives the largest size the result can take; the string is cut to the real size
    // afterwards.
    std::string packed(compressBound(uLong(rows.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()));
    packed.resize(packedSize);
    // Thirteen bytes in fixed order: width, height, depth, colour type, two zeros for the
    // compression and filter methods, and the interlace flag. Nothing compares them with the rows.
    const std::string header = be32(uint32_t(width)) + be32(uint32_t(height)) + char(depth) +
                               char(colourType) + std::string(2, '\0') + char(interlaced ? 1 : 0);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + chunksBeforeData +
           pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

} // namespace gfxtest
