#pragma once
// A software renderer drawing into an RGBA surface in memory: the headless runner's screenshots,
// pixel tests and benchmarks. Needs no video driver.
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace tb {

class OffscreenTarget {
  public:
    // Null (logged) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<OffscreenTarget> create(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_.get(); }

  private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };

    OffscreenTarget() = default;

    int width_ = 0, height_ = 0;
    // Destroyed bottom-up: the tb renderer, then the SDL renderer, then its surface.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace tb
