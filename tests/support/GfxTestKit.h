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

// Big-endian 32 bits, as PNG stores its numbers.
std::string be32(uint32_t v);
// A PNG chunk with its length and checksum.
std::string pngChunk(const std::string& type, const std::string& data);
// A PNG written by hand: the header's fields as given, the chunks before the image data (PLTE, tRNS),
// and rows (each with its filter byte) compressed into one IDAT.
std::string pngOfRows(int width, int height, int depth, int colourType, const std::string& rows,
                      const std::string& chunksBeforeData = "", bool interlaced = false);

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
