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
    // The same drawing straight into the caller's memory: rows `pitch` bytes apart, RGBA bytes or
    // (argb) 0xAARRGGBB words. The memory must outlive the target or be repointed.
    static std::unique_ptr<OffscreenTarget> createOver(void* pixels, int width, int height, int pitch,
                                                       bool argb);
    // Draws into other memory of the same shape from now on.
    void repoint(void* pixels);
    void* pixels() const;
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
    static std::unique_ptr<OffscreenTarget> make(SDL_Surface* made, int width, int height);

    int width_ = 0, height_ = 0;
    // Destroyed bottom-up: the tb renderer, then the SDL renderer, then its surface.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace tb
