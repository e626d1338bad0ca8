#pragma once
// The director's frames drawn by the software renderer at the frame size of each call, for a
// platform that shows pixels itself (a Java host) and for the runner's screenshots. The target is
// made again when the size changes.
#include "engine/gfx/HostPixelsRenderer.h"
#include "engine/sdl/SceneRenderer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace tb {

class OffscreenTarget;
class SceneRenderer;

class OffscreenView : public HostPixelsRenderer {
  public:
    OffscreenView();
    ~OffscreenView() override;
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // Draws the current frame at this size; null (logged) when the target cannot be made.
    OffscreenTarget* render(int width, int height);

    std::optional<PixelRect> drawInto(const HostPixels& out) override;
    void release() override;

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
