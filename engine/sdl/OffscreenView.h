#pragma once
// The director's frames drawn by the software renderer at the frame size of each call, for a
// platform that shows pixels itself (a Java host) and for the runner's screenshots. The target is
// made again when the size changes.
#include "engine/sdl/SceneRenderer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace tb {

class OffscreenTarget;
class SceneRenderer;

class OffscreenView {
  public:
    // How the pixels are laid out in the caller's buffer, rows top first.
    enum class Layout {
        Rgba, // bytes R, G, B, A (an Android bitmap's copyPixelsFromBuffer)
        Argb, // one 32-bit int a pixel, 0xAARRGGBB (Java's int[] of a bitmap or an image)
    };

    OffscreenView();
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // Draws the current frame at this size; null (logged) when the target cannot be made.
    OffscreenTarget* render(int width, int height);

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
    // Draws the frame straight into the host's pixels in their layout, only where it changed since
    // the frame drawn there last (all of it the first time, on a new size, stride or layout, or when
    // not kept). The rectangle drawn: empty when nothing changed (the pixels are as they were, the
    // host need not upload them). Nothing (logged) when the pixels are too few for the shape or
    // cannot be drawn into.
    std::optional<PixelRect> drawInto(const HostPixels& out);
    void release();

  private:
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<SceneRenderer> scenes_;
    // Over the host's pixels.
    std::unique_ptr<OffscreenTarget> host_;
    std::unique_ptr<SceneRenderer> hostScenes_;
    size_t hostStride_ = 0;
    Layout hostLayout_ = Layout::Rgba;
};

} // namespace tb
