#pragma once
// The frame pass on OpenGL ES 2: the director's running scene drawn into the current framebuffer (the
// host's, in its onDrawFrame), cleared and letterboxed as the software pass does. During a page-turn
// transition both scenes are drawn into pages and shown as the outgoing page turning over the incoming
// one (backwards: the incoming page comes down over the outgoing one), the curl of PageCurl drawn as
// triangles; a page is drawn again only when its scene draws something else than last frame. The two pages
// are made with the first frame of a size and kept (making them in a turn costs more than its frame): two
// frames' worth of pixels on the GPU, as the software pass keeps its own after its first turn.
#include "engine/gfx/PageCurl.h"
#include "engine/gfx/Renderer.h"
#include "engine/gl/GlRenderer.h"

#include <vector>

namespace tb {

class Scene;

class GlSceneRenderer {
  public:
    GlSceneRenderer() = default;

    // One frame of the director into the framebuffer bound now, of width x height pixels; false when
    // GL cannot draw (see GlRenderer::beginFrame).
    bool renderFrame(int width, int height);
    // The host's context went, with every object in it (see GlRenderer::contextLost).
    void contextLost();
    GlRenderer& renderer() { return renderer_; }

  private:
    // The clear of what is drawn into and one scene (null: only the clear), not yet sent.
    void queueScene(Scene* scene);
    // A scene into a page, unless the page holds what it draws already.
    void drawPage(GlPage& page, Scene* scene);
    bool drawTransition(GlPage& outPage, GlPage& inPage);
    void drawTurn(const GlPage& under, const GlPage& page, float width, float height, float turned);
    void flatSpan(const GlPage& page, float left, float right, float width, float height);
    void addStrip(std::vector<Vertex>& vertices, std::vector<int>& indices, const PageCurl::Strip& s,
                  float width, float height, PageCurl::Rgb base, uint8_t alpha);

    GlRenderer renderer_;
    PageCurl curl_;
    std::vector<Vertex> front_, back_, ghost_;
    std::vector<int> frontIndices_, backIndices_, ghostIndices_;
};

} // namespace tb
