#pragma once
// A software renderer drawing into an RGBA surface in memory: the headless runner's screenshots,
// pixel tests and benchmarks. Needs no video driver. The header names SDL's types only by
// declaration, so its users need no SDL headers.
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace tb {

class SdlRenderer;

class OffscreenTarget {
  public:
    // Null (logged) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<OffscreenTarget> create(int width, int height);
    ~OffscreenTarget();

    int width() const { return width_; }
    int height() const { return height_; }
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_.get(); }

  private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const;
    };

    OffscreenTarget() = default;

    int width_ = 0, height_ = 0;
    // Destroyed bottom-up: the tb renderer, then the SDL renderer, then its surface.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace tb
