#pragma once
// Helpers of the picture tests: small PNG and JPEG files made in memory with SDL_image, and a
// renderer that records every triangle batch it is given.
#include "engine/gfx/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gfxtest {

// rgba: width x height x 4 bytes, top row first.
std::string pngBytes(int width, int height, const std::vector<uint8_t>& rgba);
// A picture of one colour.
std::string pngBytes(int width, int height, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255,
                     uint8_t a = 255);
std::string jpegBytes(int width, int height);

struct Batch {
    const tb::Texture* texture;
    std::vector<tb::Vertex> vertices; // as given
    std::vector<int> indices;         // three a triangle
    tb::BlendMode blend;
};

class TriangleRecorder : public tb::Renderer {
  public:
    void drawTriangles(const tb::Texture* texture, const tb::Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, tb::BlendMode blend) override;
    std::vector<Batch> batches;
};

} // namespace gfxtest
