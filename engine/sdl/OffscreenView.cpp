#include "engine/sdl/OffscreenView.h"

#include "engine/base/Log.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace tb {

OffscreenView::OffscreenView() = default;
OffscreenView::~OffscreenView() = default;

void OffscreenView::release() {
    scenes_.reset();
    target_.reset();
    hostScenes_.reset();
    host_.reset();
}

std::optional<PixelRect> OffscreenView::drawInto(const HostPixels& out) {
    const size_t row = size_t(std::max(out.width, 0)) * 4;
    if (out.width <= 0 || out.height <= 0 || !out.data || out.stride < row || out.stride % 4 != 0 ||
        out.stride > size_t(INT32_MAX) || out.bytes < out.stride * size_t(out.height - 1) + row) {
        if (out.stride == row) {
            log("Offscreen: a %dx%d frame does not fit in %zu bytes", out.width, out.height, out.bytes);
        } else {
            log("Offscreen: a %dx%d frame, %zu bytes a row, does not fit in %zu bytes", out.width, out.height,
                out.stride, out.bytes);
        }
        return std::nullopt;
    }
    const bool same = host_ && host_->width() == out.width && host_->height() == out.height &&
                      hostStride_ == out.stride && hostLayout_ == out.layout;
    if (!same) {
        hostScenes_.reset();
        host_ = OffscreenTarget::createOver(out.data, out.width, out.height, int(out.stride),
                                            out.layout == Layout::Argb);
        if (!host_) return std::nullopt;
        hostScenes_ = std::make_unique<SceneRenderer>(host_->renderer());
        hostStride_ = out.stride;
        hostLayout_ = out.layout;
    } else {
        host_->repoint(out.data);
        if (!out.kept) hostScenes_->invalidate();
    }
    hostScenes_->renderFrameIfChanged();
    SDL_RenderFlush(host_->renderer().sdl());
    return hostScenes_->changed();
}

OffscreenTarget* OffscreenView::render(int width, int height) {
    if (!target_ || target_->width() != width || target_->height() != height) {
        release();
        target_ = OffscreenTarget::create(width, height);
        if (!target_) return nullptr;
        scenes_ = std::make_unique<SceneRenderer>(target_->renderer());
    }
    scenes_->renderFrame();
    return target_.get();
}

bool OffscreenView::renderInto(int width, int height, void* out, size_t bytes, Layout layout) {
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
        const unsigned char* src = rows + size_t(y) * size_t(surface->pitch);
        unsigned char* row = dst + size_t(y) * rowBytes;
        if (layout == Layout::Rgba) {
            std::memcpy(row, src, rowBytes);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = src + size_t(x) * 4;
            const uint32_t argb =
                uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
            std::memcpy(row + size_t(x) * 4, &argb, 4);
        }
    }
    return true;
}

} // namespace tb
