#pragma once
// The frame pass: clears the output and draws the director's running scene with the
// design-to-pixel view. During a page-turn transition both scenes are drawn into target textures
// (each only when it draws something else than the frame before, in software only where it does;
// there the incoming page only in the columns the turn has uncovered so far) and shown as the
// outgoing page turning over the incoming one (backwards: the incoming page comes down over the
// outgoing one); the textures go when the turn ends.
#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace tb {

class PageTurn;
class Scene;
class SdlRenderer;

class SceneRenderer {
  public:
    explicit SceneRenderer(SdlRenderer& renderer);
    ~SceneRenderer();

    // One frame of the director into the renderer's default output.
    void renderFrame();
    // The same, unless the frame would be the same as the one drawn last by this call (a window
    // that keeps its picture then needs no new one): false when nothing was drawn.
    bool renderFrameIfChanged();
    // Where the last renderFrameIfChanged drew (empty when it drew nothing).
    PixelRect changed() const { return changed_; }
    // The next renderFrameIfChanged draws (the window lost its picture).
    void invalidate();
    // Clears the current target and draws one scene (null: only the clear).
    void drawScene(Scene* scene);

  private:
    bool drawTransition();
    // Lets go of the buffers of a turn that has ended. Its pages are kept: the next turn's outgoing
    // scene is the one this turn brought in, and its page then needs drawing again only where it
    // changed.
    void endTurn();
    // The clear and the scene's commands, not yet sent.
    void queueScene(Scene* scene);

    SdlRenderer& renderer_;
    std::unique_ptr<PageTurn> pageTurn_;
    std::optional<uint64_t> lastFrame_;
    PixelRect changed_;
    bool turning_ = false;
    int outgoingSlot_ = 0; // the target slot of the outgoing scene's page
};

} // namespace tb
