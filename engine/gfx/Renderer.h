#pragma once
// What the scene tree draws through. Vertices are in design points (world space, y up).
#include "engine/base/Geometry.h"

#include <cstdint>

namespace tb {

class Texture;

enum class BlendMode { Alpha, Additive };

struct Vertex {
    Vec2 position;
    Vec2 texCoord; // 0..1, origin at the texture's top-left
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Triangles of a texture (null: untextured) with per-vertex colour, in index order.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;
};

} // namespace tb
