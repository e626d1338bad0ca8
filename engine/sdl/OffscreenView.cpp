/*
 * Keeps two separate pairs of target and scene renderer: one owns its pixels and serves render,
 * the other draws into host memory for drawInto. A pair is reused while the shape stays the same
 * and rebuilt when it changes. Reusing the host pair is what lets drawInto redraw just the
 * changes.
 */
#include "engine/sdl/OffscreenView.h"

#include "engine/base/Log.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

namespace tb {

OffscreenView::OffscreenView() = default;
OffscreenView::~OffscreenView() = default;

void OffscreenView::release() {
    // Each scene renderer was built on its target's renderer, so it goes before the target.
    scenes_.reset();
    target_.reset();
    hostScenes_.reset();
    host_.reset();
}

std::optional<PixelRect> OffscreenView::drawInto(const HostPixels& out) {
    const size_t row = size_t(std::max(out.width, 0)) * 4;
    // The last row needs no padding: 10x3 pixels at stride 64 need 64 * 2 + 40 = 168 bytes. The
    // stride must also fit the int that SDL takes as pitch.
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
    // Drawing still queued in SDL must reach the host's memory before the caller reads it.
    SDL_RenderFlush(host_->renderer().sdl());
    return hostScenes_->changed();
}

OffscreenTarget* OffscreenView::render(int width, int height) {
    if (!target_ || target_->width() != width || target_->height() != height) {
        // This drops the host pair too, so the next drawInto builds a new one.
        release();
        target_ = OffscreenTarget::create(width, height);
        if (!target_) return nullptr;
        scenes_ = std::make_unique<SceneRenderer>(target_->renderer());
    }
    scenes_->renderFrame();
    return target_.get();
}

} // namespace tb
