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
    DecodedImage image = decodePixels(data, key);
    for (const std::string& note : image.notes)
        logText(note);
    if (!image.ok()) return nullptr;
    return create(image.width, image.height, std::move(image.rgba), key);
}

DecodedImage Texture::decodePixels(const Data& data, const std::string& key, int maxDimension) {
    DecodedImage image;
    auto note = [&](const std::string& text) { image.notes.push_back("Texture: " + key + text); };
    auto refuse = [&](const std::string& text) {
        note(text);
        return std::move(image);
    };
    if (data.isNull()) {
        image.notes.push_back("Texture: no data for " + key);
        return image;
    }
    if (data.size() > MAX_DATA_SIZE)
        return refuse(" has " + std::to_string(data.size()) + " bytes, more than 32 MiB; refused");
    ImageHeader header = ImageHeader::read(data.bytes(), data.size());
    if (header.format == ImageHeader::Format::Unknown) return refuse(" is neither PNG nor JPEG; refused");
    if (!header.hasSize()) return refuse(" has no readable picture size; refused");
    if (!header.fault.empty()) return refuse(": " + header.fault + "; refused");
    for (const std::string& warning : header.warnings)
        note(": " + warning);
    if (header.width > maxDimension || header.height > maxDimension) {
        const std::string most = std::to_string(maxDimension);
        return refuse(" is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                      ", larger than " + most + " x " + most + "; refused");
    }
    if (header.scans > MAX_JPEG_SCANS)
        return refuse(" is a JPEG of " + std::to_string(header.scans) + " scans, more than " +
                      std::to_string(MAX_JPEG_SCANS) + "; refused");

    if (header.format == ImageHeader::Format::Png) {
        if (auto problem = PngChunks::imageDataProblem(data.bytes(), data.size())) note(": " + *problem);
    }

    RWopsPtr rw(SDL_RWFromConstMem(data.bytes(), int(data.size())));
    if (!rw) {
        image.notes.push_back("Texture: cannot read " + key + ": " + SDL_GetError());
        return image;
    }
    const char* type = header.format == ImageHeader::Format::Png ? "PNG" : "JPG";
    SurfacePtr decoded(IMG_LoadTyped_RW(rw.get(), 0, type));
    if (!decoded) {
        image.notes.push_back("Texture: cannot decode " + key + ": " + IMG_GetError());
        return image;
    }
    SurfacePtr rgbaSurface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgbaSurface) {
        image.notes.push_back("Texture: cannot convert " + key + ": " + SDL_GetError());
        return image;
    }
    if (rgbaSurface->w != header.width || rgbaSurface->h != header.height) {
        return refuse(" decoded as " + std::to_string(rgbaSurface->w) + " x " +
                      std::to_string(rgbaSurface->h) + ", its header says " + std::to_string(header.width) +
                      " x " + std::to_string(header.height) + "; refused");
    }
    image.rgba = copyPixels(rgbaSurface.get());
    if (image.rgba.empty()) {
        image.notes.push_back("Texture: cannot lock the pixels of " + key);
        return image;
    }
    image.width = rgbaSurface->w;
    image.height = rgbaSurface->h;
    return image;
}

} // namespace tb
