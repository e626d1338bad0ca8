#pragma once
// Fixture of the widget tests: a fresh director with a running scene, a temporary folder that the
// file loader reads from, tiny pictures and a bitmap font written into it, touches injected through
// the event dispatcher, and a renderer that records what the scene draws.
#include "engine/base/Geometry.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tb {
class Scene;
}

struct RecordedDraw {
    std::string texture; // the texture's key (its resolved path); empty when untextured
    std::vector<tb::Vertex> vertices;
    tb::Rect bounds() const; // of the vertex positions
};

class RecordingRenderer : public tb::Renderer {
  public:
    void drawTriangles(const tb::Texture* texture, const tb::Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, tb::BlendMode blend) override;
    std::vector<RecordedDraw> draws;
};

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A w x h picture of one colour, written as PNG under the temporary folder; returns its name.
    std::string writePicture(const std::string& name, int w, int h, tb::Color3B color = tb::Color3B::WHITE);
    // A bitmap font of the digits 0..9, each glyph 8 x 12 with an advance of 10; returns its name.
    std::string writeDigitFont(const std::string& name);
    void writeFile(const std::string& name, const std::string& contents);
    // Draws the running scene.
    std::vector<RecordedDraw> render();
    // The file name part of the texture keys drawn, in order.
    std::vector<std::string> drawnPictures();

    // A touch callback that appends "began", "moved", "ended" or "canceled" to events, after checking
    // that the sender is the widget.
    void record(tb::Widget* widget);

    void down(tb::Vec2 p, int id = 0);
    void move(tb::Vec2 p, int id = 0);
    void up(tb::Vec2 p, int id = 0);
    void cancel(int id = 0);

    tb::Scene* scene = nullptr;
    std::vector<std::string> events;
    std::filesystem::path dir;
};
