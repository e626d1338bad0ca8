/*
 * Supplies a plain coloured node, textures computed pixel by pixel and tolerant colour checks for
 * rendering tests. makeTexture and pixelAt share one layout: four bytes a pixel, rows from the top
 * without padding.
 */
#include "tests/support/SdlTestKit.h"

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"

#include <cstdlib>

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

FlatQuad* FlatQuad::create(tb::Size size, tb::Color3B color, tb::BlendMode blend) {
    auto* quad = new FlatQuad();
    quad->setContentSize(size);
    quad->setColor(color);
    quad->blend_ = blend;
    // The caller receives a pointer it does not own.
    quad->autorelease();
    return quad;
}

void FlatQuad::draw(tb::Renderer& renderer, const tb::Affine& nodeToWorld) {
    tb::Size s = getContentSize();
    tb::Color3B c = getColor();
    // Corners run around the box in the node's own space; nodeToWorld then applies position, scale
    // and rotation to each.
    const tb::Vec2 corners[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
    tb::Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = nodeToWorld.apply(corners[i]);
        v[i].r = c.r;
        v[i].g = c.g;
        v[i].b = c.b;
        v[i].a = getOpacity();
    }
    // Two triangles share the diagonal from corner 0 to corner 2.
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, v, 4, INDICES, 6, blend_);
}

tb::Texture* makeTexture(int width, int height, const std::function<Rgba(int x, int y)>& pixel,
                         const std::string& key) {
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgba p = pixel(x, y);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return tb::Texture::create(width, height, std::move(rgba), key);
}

Rgb pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    // With width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    // Past the end of the buffer the result is -1 in each channel, a value no stored byte can
    // equal.
    if (i + 2 >= rgba.size()) return {-1, -1, -1};
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}
