#pragma once
// A resizable SDL2 window with its renderer (vsync, render targets), and the engine renderer on it.
// Owns SDL's video subsystem for its lifetime.
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace tb {

class SdlWindow {
  public:
    // Null (logged) when SDL cannot open the window. A window larger than the display's usable area
    // is made smaller, with the same shape, to fit in it: ask the window for the size it got.
    static std::unique_ptr<SdlWindow> create(const std::string& title, int width, int height,
                                             bool fullscreen);

    SDL_Window* window() const { return window_.get(); }
    SdlRenderer& renderer() { return *renderer_; }
    // Size of the drawable area in pixels (larger than the window size on high-density screens).
    Size pixelSize() const;
    // A point in window coordinates (mouse events) in drawable pixels.
    Vec2 toPixels(int x, int y) const;
    void present() { SDL_RenderPresent(sdlRenderer_.get()); }

  private:
    struct Video {
        bool on = false;
        Video() = default;
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video() {
            if (on) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    };
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };

    SdlWindow() = default;

    // Destroyed bottom-up: engine renderer, SDL renderer, window, video subsystem.
    Video video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace tb
