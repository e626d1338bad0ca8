#pragma once
// Helpers of the rendering tests: a node that fills its box with its colour, pictures made from a
// function, and pixel lookups with a tolerance.
#include "engine/gfx/Renderer.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tb {
class Texture;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);
// Every channel within tolerance.
bool near(Rgb a, Rgb b, int tolerance);

// An untextured box of its content size in its colour and opacity.
class FlatQuad : public tb::Node {
  public:
    static FlatQuad* create(tb::Size size, tb::Color3B color, tb::BlendMode blend = tb::BlendMode::Alpha);
    void draw(tb::Renderer& renderer, const tb::Affine& nodeToWorld) override;

  protected:
    FlatQuad() = default;

  private:
    tb::BlendMode blend_ = tb::BlendMode::Alpha;
};

struct Rgba {
    uint8_t r, g, b, a;
};
// An autoreleased texture whose pixel (x, y) (top row first) is pixel(x, y).
tb::Texture* makeTexture(int width, int height, const std::function<Rgba(int x, int y)>& pixel,
                         const std::string& key);
// The colour at (x, y) of RGBA pixels, top row first.
Rgb pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y);
