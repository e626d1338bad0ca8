#include "tests/support/GfxTestKit.h"

#include <SDL.h>
#include <SDL_image.h>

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
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    rgba.data() + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    return s;
}

template <class Save> std::string encode(int width, int height, const std::vector<uint8_t>& rgba, Save save) {
    SurfacePtr s = surfaceOf(width, height, rgba);
    std::string buffer(size_t(width) * size_t(height) * 8 + 65536, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    if (!rw || save(s.get(), rw) != 0) {
        if (rw) SDL_RWclose(rw);
        throw std::runtime_error(IMG_GetError());
    }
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
    batches.push_back({texture, std::vector<tb::Vertex>(vertices, vertices + vertexCount),
                       std::vector<int>(indices, indices + indexCount), blend});
}

} // namespace gfxtest
