#include "engine/sdl/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/io/LocalFile.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace tb {

namespace {

// A write-only stream that collects what is written in a string.
size_t appendToString(SDL_RWops* rw, const void* bytes, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)
        ->append(static_cast<const char*>(bytes), size * count);
    return count;
}

Sint64 stringSize(SDL_RWops* rw) {
    return Sint64(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}

Sint64 seekEnd(SDL_RWops* rw, Sint64 offset, int whence) {
    if (offset != 0 || whence == RW_SEEK_SET) return -1; // only "where am I"
    return stringSize(rw);
}

int freeStream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// The PNG of a surface, or nothing when it cannot be encoded.
std::optional<std::string> encodePng(SDL_Surface* surface) {
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return std::nullopt;
    rw->size = stringSize;
    rw->seek = seekEnd;
    rw->write = appendToString;
    rw->close = freeStream;
    rw->hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) return std::nullopt;
    return png;
}

} // namespace

bool saveScreenshot(SdlRenderer& renderer, const std::string& path) {
    std::vector<uint8_t> pixels = renderer.readPixels();
    Size size = renderer.outputSize();
    int w = int(size.width), h = int(size.height);
    if (pixels.size() != size_t(w) * size_t(h) * 4) {
        log("Screenshot: no frame to write to %s", path.c_str());
        return false;
    }
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    std::optional<std::string> png = surface ? encodePng(surface.get()) : std::nullopt;
    if (!png) {
        log("Screenshot: cannot encode %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Every write is checked: a full disk is an error and leaves no picture cut short.
    if (!LocalFile::write(path, *png)) {
        log("Screenshot: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace tb
