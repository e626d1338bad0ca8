// The canvas's encoders and decoders: PNG through cairo, JPEG and decoding through SDL2_image.
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// Cairo hands over the PNG in chunks, so this runs many times per picture; `closure` is the vector
// that toPng() passes in, and each chunk goes on its end.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// An SDL write stream that appends to a byte vector.
size_t rwWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<Bytes*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
Sint64 rwSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<Bytes*>(rw->hidden.unknown.data1)->size());
}
// The stream only grows, so its current position and its end are both the size so far. A query
// with offset 0 from either gets that size; a real move, or any seek from the start, gets SDL's
// error value -1.
Sint64 rwSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("byte sink cannot seek");
    return rwSize(rw);
}
size_t rwRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
// Nothing to release: the vector belongs to toJpeg(), and RwDeleter frees the stream structure
// itself.
int rwClose(SDL_RWops*) {
    return 0;
}

struct RwDeleter {
    void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Canvases may be encoded and decoded on several threads at once, so the flag lets one caller load
// JPEG support while the others wait for it.
void initJpeg() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG); });
}

} // namespace

Bytes Canvas::toPng() const {
    // Finishes any pending drawing, so that the encoder reads the final pixels.
    cairo_surface_flush(surface_);
    Bytes out;
    if (cairo_surface_write_to_png_stream(surface_, appendBytes, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("PNG encoding failed");
    return out;
}

Bytes Canvas::toJpeg(int quality) const {
    initJpeg();
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rgb(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24));
    if (!rgb) throw std::runtime_error(std::string("cannot create an RGB surface: ") + SDL_GetError());
    for (int y = 0; y < height_; ++y) {
        // Rows are found through the pitch, since SDL may pad them beyond width * 3 bytes.
        auto* dst = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < width_; ++x) {
            // Premultiplied colour over white.
            const uint32_t p = pixel(x, y);
            // The share of white that shows through. Half-transparent red 0x80800000 has alpha
            // 128, so blank is 127 and the result is (128 + 127, 127, 127) = (255, 127, 127). The
            // colour is already multiplied by alpha, so adding is enough; the clamp keeps a sum
            // above 255 from wrapping.
            const uint32_t blank = 255 - (p >> 24);
            dst[x * 3 + 0] = static_cast<uint8_t>(std::min<uint32_t>(255, ((p >> 16) & 0xff) + blank));
            dst[x * 3 + 1] = static_cast<uint8_t>(std::min<uint32_t>(255, ((p >> 8) & 0xff) + blank));
            dst[x * 3 + 2] = static_cast<uint8_t>(std::min<uint32_t>(255, (p & 0xff) + blank));
        }
    }
    Bytes out;
    std::unique_ptr<SDL_RWops, RwDeleter> sink(SDL_AllocRW());
    if (!sink) throw std::runtime_error("cannot allocate an SDL stream");
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &out;
    sink->size = rwSize;
    sink->seek = rwSeek;
    sink->read = rwRead;
    sink->write = rwWrite;
    sink->close = rwClose;
    // The 0 tells SDL2_image not to close the stream, which `sink` still owns.
    if (IMG_SaveJPG_RW(rgb.get(), sink.get(), 0, quality) != 0 || out.empty())
        throw std::runtime_error(std::string("JPEG encoding failed: ") + IMG_GetError());
    return out;
}

Canvas Canvas::decode(const Bytes& picture) {
    initJpeg();
    SDL_RWops* source = SDL_RWFromConstMem(picture.data(), static_cast<int>(picture.size()));
    // The 1 makes SDL2_image close `source`, also on failure, so it must not be freed here.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load_RW(source, 1));
    if (!loaded) throw std::runtime_error(std::string("cannot decode a picture: ") + IMG_GetError());
    std::unique_ptr<SDL_Surface, SurfaceDeleter> argb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) throw std::runtime_error(std::string("cannot convert a picture: ") + SDL_GetError());
    Canvas out(argb->w, argb->h);
    cairo_surface_flush(out.surface_);
    unsigned char* data = cairo_image_surface_get_data(out.surface_);
    const int stride = cairo_image_surface_get_stride(out.surface_);
    for (int y = 0; y < argb->h; ++y) {
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < argb->w; ++x) {
            // Cairo wants premultiplied alpha.
            const uint32_t p = src[x], a = p >> 24;
            // Integer division rounds down, so no channel exceeds alpha, as premultiplied pixels
            // require: 200 at alpha 128 becomes 25600 / 255 = 100.
            const uint32_t r = ((p >> 16) & 0xff) * a / 255, g = ((p >> 8) & 0xff) * a / 255,
                           b = (p & 0xff) * a / 255;
            dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // The pixels were written behind cairo's back; this makes it drop anything it cached about the
    // surface before later drawing.
    cairo_surface_mark_dirty(out.surface_);
    return out;
}
} // namespace assetgen
