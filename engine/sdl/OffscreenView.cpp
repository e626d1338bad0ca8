/*
 * Keeps one offscreen target and the scene renderer built on it, and reuses both while the frame
 * size stays the same. render() draws a frame into the target's surface; renderInto() checks the
 * caller's buffer first, draws through render(), then copies the surface out row by row in the
 * requested layout.
 */
#include "engine/sdl/OffscreenView.h"

#include "engine/base/Log.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SceneRenderer.h"

#include <SDL.h>

#include <cstring>

namespace tb {

OffscreenView::OffscreenView() = default;
OffscreenView::~OffscreenView() = default;

void OffscreenView::release() {
    // The scene renderer was built on the target's renderer, so it goes first.
    scenes_.reset();
    target_.reset();
}

OffscreenTarget* OffscreenView::render(int width, int height) {
    if (!target_ || target_->width() != width || target_->height() != height) {
        release();
        target_ = OffscreenTarget::create(width, height);
        // Both pointers are empty after a failure, so the next call tries again.
        if (!target_) return nullptr;
        scenes_ = std::make_unique<SceneRenderer>(target_->renderer());
    }
    scenes_->renderFrame();
    return target_.get();
}

bool OffscreenView::renderInto(int width, int height, void* out, size_t bytes, Layout layout) {
    // Dividing avoids the overflow that width * height * 4 could hit. For 100x50, 19999 bytes give
    // 4999 pixels and 49 full rows, so the buffer is refused.
    if (width <= 0 || height <= 0 || bytes / 4 / size_t(width) < size_t(height)) {
        log("Offscreen: a %dx%d frame does not fit in %zu bytes", width, height, bytes);
        return false;
    }
    OffscreenTarget* target = render(width, height);
    if (!target) return false;
    const SDL_Surface* surface = target->surface();
    const auto* rows = static_cast<const unsigned char*>(surface->pixels);
    const size_t rowBytes = size_t(width) * 4;
    auto* dst = static_cast<unsigned char*>(out);
    for (int y = 0; y < height; ++y) {
        // The surface's pitch may exceed width * 4, while the output rows are packed.
        const unsigned char* src = rows + size_t(y) * size_t(surface->pitch);
        unsigned char* row = dst + size_t(y) * rowBytes;
        if (layout == Layout::Rgba) {
            std::memcpy(row, src, rowBytes);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = src + size_t(x) * 4;
            // Bytes 10, 20, 30, FF (hex) become 0xFF102030, stored in native byte order; memcpy
            // lets out have any alignment.
            const uint32_t argb =
                uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
            std::memcpy(row + size_t(x) * 4, &argb, 4);
        }
    }
    return true;
}

} // namespace tb
