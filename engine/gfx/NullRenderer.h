#pragma once
// A renderer that draws nothing: for visiting a tree without pixels (its draw order, its culling).
#include "engine/gfx/Renderer.h"

namespace tb {

class NullRenderer : public Renderer {
  public:
    void drawTriangles(const Texture*, const Vertex*, int, const int*, int, BlendMode) override {}
};

} // namespace tb
