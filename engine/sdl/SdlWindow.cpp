#include "engine/sdl/SdlWindow.h"

#include "engine/base/Log.h"
#include "engine/sdl/SdlMemory.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace tb {

namespace {

// A GL that is itself a software rasterizer (Mesa's llvmpipe, softpipe or swrast: no GPU, or a
// virtual display) costs more than SDL's software renderer, which draws again only what changed.
std::string softwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr; // GL_RENDERER
    if (!name) return {};
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* rasterizer : {"llvmpipe", "softpipe", "swrast"}) {
        if (text.find(rasterizer) != std::string::npos) return text;
    }
    return {};
}

// Mesa draws GL in software where it finds no GPU device; opening that GL only to find so costs
// about a tenth of a second at start-up. A renderer chosen through SDL's own setting is left to SDL.
bool noGpuDevice() {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) return false;
    }
    return !std::filesystem::exists("/dev/nvidia0", ec);
}

// SDL's accelerated renderer, or null where SDL's software renderer draws faster.
SDL_Renderer* acceleratedRenderer(SDL_Window* window) {
    if (noGpuDevice()) {
        log("Window: no GPU device; drawing with SDL's software renderer");
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        log("Window: no accelerated renderer (%s), drawing in software", SDL_GetError());
        return nullptr;
    }
    std::string gl = softwareGl(renderer);
    if (gl.empty()) return renderer;
    log("Window: the GL draws in software (%s); drawing with SDL's software renderer", gl.c_str());
    SDL_DestroyRenderer(renderer);
    return nullptr;
}

// The part of the first display that windows may take (less panels and docks), if SDL can tell.
SDL_Rect usableBounds() {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return {0, 0, 0, 0};
    return r;
}

// A window larger than the bounds shrinks to fit them, keeping its shape, and is centred in them;
// one that fits is centred as it is. Empty bounds leave it to SDL.
void fitInto(const SDL_Rect& bounds, int& x, int& y, int& width, int& height) {
    if (bounds.w <= 0 || bounds.h <= 0 || width <= 0 || height <= 0) return;
    if (width > bounds.w || height > bounds.h) {
        const double scale = std::min(double(bounds.w) / width, double(bounds.h) / height);
        width = std::max(1, int(width * scale));
        height = std::max(1, int(height * scale));
    }
    x = bounds.x + (bounds.w - width) / 2;
    y = bounds.y + (bounds.h - height) / 2;
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height,
                                             bool fullscreen) {
    useSdlMemory();
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Window: cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    w->video_.on = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode display;
    if (fullscreen && SDL_GetDesktopDisplayMode(0, &display) == 0) {
        // Without a window manager nobody resizes a full-screen window: it is made the display's size.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        x = y = 0;
        width = display.w;
        height = display.h;
    } else if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else {
        fitInto(usableBounds(), x, y, width, height);
    }
    w->window_.reset(SDL_CreateWindow(title.c_str(), x, y, width, height, flags));
    if (!w->window_) {
        log("Window: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    w->sdlRenderer_.reset(acceleratedRenderer(w->window_.get()));
    if (!w->sdlRenderer_) {
        // The window's own framebuffer then, not one shown through GL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->sdlRenderer_.reset(
            SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!w->sdlRenderer_) {
        log("Window: cannot make a renderer: %s", SDL_GetError());
        return nullptr;
    }
    w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_.get());
    // SDL's software renderer draws into the window's surface.
    if (w->renderer_->software()) {
        SDL_Window* window = w->window_.get();
        w->renderer_->setOutputSurface([window] { return SDL_GetWindowSurface(window); });
    }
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
