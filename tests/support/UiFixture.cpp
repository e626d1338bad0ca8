/*
 * Runs widget tests against a live scene without a window: touches go in through the dispatcher,
 * and draw calls come out as recorded vertices. SetUp resets the engine, makes the temporary
 * folder the file loader's search path and starts an empty scene. Tests write their pictures and
 * fonts into that folder, then read drawing through render() and touch callbacks through events.
 */
#include "tests/support/UiFixture.h"

#include "engine/event/EventDispatcher.h"
#include "engine/gfx/Texture.h"
#include "engine/io/FileLoader.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <memory>

using namespace tb;

Rect RecordedDraw::bounds() const {
    // Without vertices there is no first one to start from, so the result is a default rectangle.
    if (vertices.empty()) return {};
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Corner and size, not two corners: x from 2 to 10 and y from 3 to 7 give {2, 3, 8, 4}.
    return {x0, y0, x1 - x0, y1 - y0};
}

void RecordingRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                      const int*, int, BlendMode) {
    // The vertices are copied, so a record stays valid whatever the caller does with its array;
    // the indices and blend mode are dropped.
    draws.push_back(
        {texture ? texture->key() : std::string(), std::vector<Vertex>(vertices, vertices + vertexCount)});
}

void UiFixture::SetUp() {
    EngineRuntime::reset();
    // An array rather than a literal pointer, because mkdtemp writes the final name into it.
    char pattern[] = "/tmp/tambre-ui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    FileLoader::instance().setSearchPaths({dir.string() + "/"});
    scene = Scene::create();
    Director::instance().runWithScene(scene);
    // One frame passes before the test body starts.
    Director::instance().step(1.0 / 60);
}

void UiFixture::TearDown() {
    EngineRuntime::reset();
    std::filesystem::remove_all(dir);
}

std::string UiFixture::writePicture(const std::string& name, int w, int h, Color3B color) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    EXPECT_NE(surface, nullptr);
    // SDL_MapRGBA packs the colour for this surface's format; the null rectangle fills the whole
    // surface, fully opaque.
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255));
    std::filesystem::create_directories((dir / name).parent_path());
    EXPECT_EQ(IMG_SavePNG(surface.get(), (dir / name).c_str()), 0) << IMG_GetError();
    return name;
}

std::string UiFixture::writeDigitFont(const std::string& name) {
    // For "fonts/digits.fnt" the page is "digits.png", written to "fonts/digits.png"; the font
    // text names the page without its folder.
    std::string page = std::filesystem::path(name).stem().string() + ".png";
    writePicture((std::filesystem::path(name).parent_path() / page).string(), 80, 12);
    std::string fnt =
        "info face=\"Digits\" size=12\ncommon lineHeight=12 base=10 scaleW=80 scaleH=12 pages=1\n"
        "page id=0 file=\"" +
        page + "\"\nchars count=10\n";
    for (int i = 0; i < 10; ++i) {
        // '0' + i is an int, so the character code is printed: digit 3 becomes id=51 at x=24. Ten
        // cells of 8 pixels fill the 80-pixel page.
        fnt += "char id=" + std::to_string('0' + i) + " x=" + std::to_string(8 * i) +
               " y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n";
    }
    writeFile(name, fnt);
    return name;
}

void UiFixture::writeFile(const std::string& name, const std::string& contents) {
    std::filesystem::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << contents;
}

std::vector<RecordedDraw> UiFixture::render() {
    RecordingRenderer renderer;
    Director::instance().getRunningScene()->visit(renderer, Affine::identity());
    return renderer.draws;
}

std::vector<std::string> UiFixture::drawnPictures() {
    std::vector<std::string> names;
    // An untextured draw adds an empty name, so the list keeps one entry for each draw.
    for (const RecordedDraw& d : render())
        names.push_back(std::filesystem::path(d.texture).filename().string());
    return names;
}

void UiFixture::record(Widget* widget) {
    widget->addTouchEventListener([this, widget](Ref* sender, Widget::TouchEventType type) {
        EXPECT_EQ(sender, widget);
        // Indexed by the event type's value, so the names must stay in the order of the enum.
        static const char* const names[] = {"began", "moved", "ended", "canceled"};
        events.push_back(names[int(type)]);
    });
}

void UiFixture::down(Vec2 p, int id) {
    Director::instance().getEventDispatcher().touchBegan(id, p);
}
void UiFixture::move(Vec2 p, int id) {
    Director::instance().getEventDispatcher().touchMoved(id, p);
}
void UiFixture::up(Vec2 p, int id) {
    Director::instance().getEventDispatcher().touchEnded(id, p);
}
void UiFixture::cancel(int id) {
    Director::instance().getEventDispatcher().touchCancelled(id);
}
