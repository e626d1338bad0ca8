#pragma once
// The director's frames drawn by the software renderer at the frame size of each call, for a
// platform that shows pixels itself (a Java host) and for the runner's screenshots. The target is
// made again when the size changes.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tb {

class OffscreenTarget;
class SceneRenderer;

class OffscreenView {
  public:
    // How the pixels are laid out in the caller's buffer, rows top first, no padding.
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
    // Draws and copies into out, which holds `bytes` bytes. False, leaving out as it was, when it
    // cannot draw or out is smaller than width x height x 4.
    bool renderInto(int width, int height, void* out, size_t bytes, Layout layout);
    void release();

  private:
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<SceneRenderer> scenes_;
};

} // namespace tb
