#include "engine/gfx/Texture.h"

#include "engine/base/Log.h"
#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/PngChunks.h"
#include "engine/io/Data.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace tb {
namespace {

struct RWopsCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsCloser>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// Rows of an RGBA32 surface, top row first, without the pitch padding.
std::vector<uint8_t> copyPixels(SDL_Surface* surface) {
    const size_t rowBytes = size_t(surface->w) * 4;
    std::vector<uint8_t> rgba(rowBytes * size_t(surface->h));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
    const auto* src = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(rgba.data() + size_t(y) * rowBytes, src + size_t(y) * size_t(surface->pitch), rowBytes);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return rgba;
}

} // namespace

Texture::Texture(int w, int h, std::vector<uint8_t> rgba, std::string key)
    : width_(w), height_(h), pixels_(std::move(rgba)), key_(std::move(key)) {}

Texture* Texture::create(int width, int height, std::vector<uint8_t> rgba, std::string key) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        log("Texture: %s has %zu bytes of pixels for %d x %d; refused", key.c_str(), rgba.size(), width,
            height);
        return nullptr;
    }
    auto* texture = new Texture(width, height, std::move(rgba), std::move(key));
    texture->autorelease();
    return texture;
}

Texture* Texture::decode(const Data& data, const std::string& key) {
    if (data.isNull()) {
        log("Texture: no data for %s", key.c_str());
        return nullptr;
    }
    if (data.size() > MAX_DATA_SIZE) {
        log("Texture: %s has %zu bytes, more than 32 MiB; refused", key.c_str(), data.size());
        return nullptr;
    }
    ImageHeader header = ImageHeader::read(data.bytes(), data.size());
    if (header.format == ImageHeader::Format::Unknown) {
        log("Texture: %s is neither PNG nor JPEG; refused", key.c_str());
        return nullptr;
    }
    if (!header.hasSize()) {
        log("Texture: %s has no readable picture size; refused", key.c_str());
        return nullptr;
    }
    if (!header.fault.empty()) {
        log("Texture: %s: %s; refused", key.c_str(), header.fault.c_str());
        return nullptr;
    }
    for (const std::string& warning : header.warnings)
        log("Texture: %s: %s", key.c_str(), warning.c_str());
    if (header.width > MAX_DIMENSION || header.height > MAX_DIMENSION) {
        log("Texture: %s is %d x %d, larger than 4096 x 4096; refused", key.c_str(), header.width,
            header.height);
        return nullptr;
    }

    if (header.format == ImageHeader::Format::Png) {
        if (auto problem = PngChunks::imageDataProblem(data.bytes(), data.size()))
            log("Texture: %s: %s", key.c_str(), problem->c_str());
    }

    RWopsPtr rw(SDL_RWFromConstMem(data.bytes(), int(data.size())));
    if (!rw) {
        log("Texture: cannot read %s: %s", key.c_str(), SDL_GetError());
        return nullptr;
    }
    const char* type = header.format == ImageHeader::Format::Png ? "PNG" : "JPG";
    SurfacePtr decoded(IMG_LoadTyped_RW(rw.get(), 0, type));
    if (!decoded) {
        log("Texture: cannot decode %s: %s", key.c_str(), IMG_GetError());
        return nullptr;
    }
    SurfacePtr rgbaSurface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgbaSurface) {
        log("Texture: cannot convert %s: %s", key.c_str(), SDL_GetError());
        return nullptr;
    }
    if (rgbaSurface->w != header.width || rgbaSurface->h != header.height) {
        log("Texture: %s decoded as %d x %d, its header says %d x %d; refused", key.c_str(), rgbaSurface->w,
            rgbaSurface->h, header.width, header.height);
        return nullptr;
    }
    std::vector<uint8_t> rgba = copyPixels(rgbaSurface.get());
    if (rgba.empty()) {
        log("Texture: cannot lock the pixels of %s", key.c_str());
        return nullptr;
    }
    return create(rgbaSurface->w, rgbaSurface->h, std::move(rgba), key);
}

} // namespace tb
