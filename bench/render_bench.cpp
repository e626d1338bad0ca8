// Offscreen software rendering of 200 sprites through the scene tree, against a bare loop of
// SDL_RenderGeometry calls drawing the same 200 quads with the same texture on the same target.
#include "bench/BenchReport.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int W = 960, H = 540, SPRITES = 200, PICTURE = 64;
constexpr int FRAMES_PER_SAMPLE = 3, SAMPLES = 21;

struct Fixture {
    std::unique_ptr<tb::OffscreenTarget> target;
    std::unique_ptr<tb::SceneRenderer> frames;
    tb::RefPtr<tb::Scene> scene;
    tb::RefPtr<tb::Texture> picture;
    std::vector<SDL_Vertex> quads; // the same sprites, four pixel-space corners each
    // Corners come as bottom left, bottom right, top left, top right, so the two triangles 0 1 2
    // and 1 3 2 share the diagonal from corner 1 to corner 2.
    int indices[6] = {0, 1, 2, 1, 3, 2};

    Fixture() {
        tb::LogCapture::instance().setEchoToStderr(false);
        tb::Director::instance().setFrameSize({W, H});
        tb::Director::instance().setDesignResolutionSize(W, H);
        target = tb::OffscreenTarget::create(W, H);
        frames = std::make_unique<tb::SceneRenderer>(target->renderer());
        std::vector<uint8_t> rgba;
        for (int y = 0; y < PICTURE; ++y) {
            for (int x = 0; x < PICTURE; ++x) {
                // Distance from the centre as a share of the half width, which sets the alpha: 255
                // in the centre, 127 at d = 0.5, and 0 from the rim outwards. Without the d < 1
                // test the corners, at about 1.41, would convert a negative float to a byte.
                float d = std::hypot(x - PICTURE / 2.0f, y - PICTURE / 2.0f) / (PICTURE / 2.0f);
                rgba.insert(rgba.end(),
                            {uint8_t(x * 4), uint8_t(y * 4), 180, uint8_t(d < 1 ? 255 * (1 - d) : 0)});
            }
        }
        picture = tb::Texture::create(PICTURE, PICTURE, std::move(rgba), "bench-ball");
        scene = tb::Scene::create();
        tb::Layer* layer = tb::Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < SPRITES; ++i) {
            // The remainders spread position, angle, scale and opacity the same way on every run.
            // Sprite 10 stands at (10, 530), turned by 70, at scale 0.8 and opacity 165; opacity
            // stays within 155 to 254.
            tb::Sprite* s = tb::Sprite::createWithTexture(picture.get());
            s->setPosition(float((i * 97) % W), float((i * 53) % H));
            s->setRotation(float(i * 7 % 360));
            s->setScale(0.8f + float(i % 5) * 0.1f);
            s->setOpacity(uint8_t(155 + i % 100));
            layer->addChild(s);
            // Comes after the setters and addChild, since the quad copies the world transform and
            // opacity as they are now; a later change to the sprite would not reach it.
            addQuad(*s);
        }
        tb::AutoreleasePool::instance().drain();
    }

    void addQuad(const tb::Sprite& s) {
        tb::Affine m = s.nodeToWorldTransform();
        // Each row is local x, y and texture u, v. Local y points up while the picture's rows run
        // down, hence v = 1 at the bottom edge.
        const float corners[4][4] = {
            {0, 0, 0, 1}, {PICTURE, 0, 1, 1}, {0, PICTURE, 0, 0}, {PICTURE, PICTURE, 1, 0}};
        for (const auto& c : corners) {
            tb::Vec2 p = m.apply({c[0], c[1]});
            // SDL counts y from the top, so world y 530 becomes pixel row 10. White leaves the
            // texture's colours as they are, and the sprite's opacity goes into the vertex alpha.
            quads.push_back({{p.x, H - p.y}, {255, 255, 255, s.getOpacity()}, {c[2], c[3]}});
        }
    }
};

double secondsPerFrame(const std::function<void()>& frame) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES_PER_SAMPLE; ++i)
        frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           FRAMES_PER_SAMPLE;
}

// Takes a copy because nth_element reorders it. The list must not be empty; with 21 samples the
// result is the element at index 10.
double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    Fixture f;
    SDL_Renderer* r = f.target->renderer().sdl();
    SDL_Texture* texture = f.target->renderer().textureFor(*f.picture);
    auto treeFrame = [&] {
        // SDL queues draw calls, so the flush makes the drawing itself happen inside the timed
        // frame, here and in bareFrame.
        f.frames->drawScene(f.scene.get());
        SDL_RenderFlush(r);
    };
    auto bareFrame = [&] {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // Sprite i owns vertices 4i to 4i + 3, so sprite 3 starts at vertex 12; each sprite costs
        // one call.
        for (int i = 0; i < SPRITES; ++i)
            SDL_RenderGeometry(r, texture, &f.quads[size_t(i) * 4], 4, f.indices, 6);
        SDL_RenderFlush(r);
    };
    // One untimed frame of each kind keeps first-use costs out of the samples.
    treeFrame();
    bareFrame();
    // Interleaved samples, so that a busy machine slows both sides alike.
    std::vector<double> ratios, tree, bare;
    for (int s = 0; s < SAMPLES; ++s) {
        bare.push_back(secondsPerFrame(bareFrame));
        tree.push_back(secondsPerFrame(treeFrame));
        ratios.push_back(tree.back() / bare.back());
    }
    std::printf("render: scene tree %.0f us per frame, bare SDL_RenderGeometry loop %.0f us per frame\n",
                median(tree) * 1e6, median(bare) * 1e6);
    // The median of the pairwise ratios, not the ratio of the two printed medians. The limit is an
    // upper one: 390 us for the tree against 300 us for the bare loop would just meet 1.3.
    reportBench("render", median(ratios), 1.3, true);
    return 0;
}
