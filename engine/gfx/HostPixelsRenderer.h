#pragma once
// What draws the director's frames into pixels a host owns (a Java bitmap's buffer or int array),
// in the host's layout, drawing again only what changed since the frame it drew there last.
#include "engine/base/Geometry.h"

#include <cstddef>
#include <optional>

namespace tb {

class HostPixelsRenderer {
  public:
    // How the pixels are laid out in the host's buffer, rows top first.
    enum class Layout {
        Rgba, // bytes R, G, B, A (an Android bitmap's copyPixelsFromBuffer)
        Argb, // one 32-bit int a pixel, 0xAARRGGBB (Java's int[] of a bitmap or an image)
    };

    // A host's pixels: `bytes` bytes at `data`, rows `stride` bytes apart (width * 4 or more).
    struct HostPixels {
        void* data = nullptr;
        size_t bytes = 0;
        int width = 0, height = 0;
        size_t stride = 0;
        Layout layout = Layout::Rgba;
        // They hold the frame drawInto drew there last (wherever they are now): only what changed
        // is drawn. False: the whole frame is.
        bool kept = true;
    };

    virtual ~HostPixelsRenderer() = default;
    // Draws the frame straight into the host's pixels in their layout, only where it changed since
    // the frame drawn there last (all of it the first time, on a new size, stride or layout, or when
    // not kept). The rectangle drawn: empty when nothing changed (the pixels are as they were, the
    // host need not upload them). Nothing (logged) when the pixels are too few for the shape or
    // cannot be drawn into.
    virtual std::optional<PixelRect> drawInto(const HostPixels& out) = 0;
    // Lets go of everything kept between frames; the next frame is drawn whole.
    virtual void release() = 0;
};

} // namespace tb
