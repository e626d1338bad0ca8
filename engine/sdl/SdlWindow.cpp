#include "engine/sdl/SdlWindow.h"

#include "engine/base/Log.h"

namespace tb {

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height,
                                             bool fullscreen) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Window: cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    w->video_.on = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags));
    if (!w->window_) {
        log("Window: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    w->sdlRenderer_.reset(
        SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
    if (!w->sdlRenderer_) {
        log("Window: no accelerated renderer (%s), drawing in software", SDL_GetError());
        w->sdlRenderer_.reset(
            SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!w->sdlRenderer_) {
        log("Window: cannot make a renderer: %s", SDL_GetError());
        return nullptr;
    }
    w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_.get());
    return w;
}

Size SdlWindow::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
    return {float(w), float(h)};
}

Vec2 SdlWindow::toPixels(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    Size pixels = pixelSize();
    if (ww <= 0 || wh <= 0) return {float(x), float(y)};
    return {x * pixels.width / ww, y * pixels.height / wh};
}

} // namespace tb
