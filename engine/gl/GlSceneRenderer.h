#pragma once
// The frame pass on OpenGL ES 2: the director's running scene drawn into the current framebuffer (the
// host's, in its onDrawFrame), cleared and letterboxed as the software pass does. During a page-turn
// transition the outgoing page turns over the incoming one (backwards: the incoming page comes down
// over the outgoing one), the curl of PageCurl drawn as triangles: what lies flat of either scene is
// drawn straight into the output, within its columns, and only the columns of the turning page that
// curl are drawn into a page first, to be mapped onto the curl. The page is made with the first
// frame of a size and kept (making it in a turn costs more than its frame): one frame's worth of
// pixels on the GPU.
#include "engine/gfx/ContextRenderer.h"
#include "engine/gfx/PageCurl.h"
#include "engine/gfx/Renderer.h"
#include "engine/gl/GlRenderer.h"

#include <vector>

namespace tb {

class Scene;

class GlSceneRenderer : public ContextRenderer {
  public:
    GlSceneRenderer() = default;

    // One frame of the director into the framebuffer bound now, of width x height pixels; false when
    // GL cannot draw (see GlRenderer::beginFrame).
    bool renderFrame(int width, int height) override;
    // The host's context went, with every object in it (see GlRenderer::contextLost).
    void contextLost() override;
    GlRenderer& renderer() { return renderer_; }

  private:
    // The clear of what is drawn into and one scene (null: only the clear), within the given columns
    // of it (none: all of it), not yet sent.
    void queueScene(Scene* scene, std::optional<ScissorRect> columns);
    bool drawTransition(GlPage& page);
    void drawTurn(Scene* under, Scene* turning, GlPage& page, float width, float height, float turned);
    void addStrip(std::vector<Vertex>& vertices, std::vector<int>& indices, const PageCurl::Strip& s,
                  float width, float height, PageCurl::Rgb base, uint8_t alpha);

    GlRenderer renderer_;
    PageCurl curl_;
    std::vector<Vertex> front_, back_, ghost_;
    std::vector<int> frontIndices_, backIndices_, ghostIndices_;
};

} // namespace tb
