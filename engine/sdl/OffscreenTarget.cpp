/*
 * Sets up SDL's software renderer over a 32-bit surface, whose pixels SDL allocates or the caller
 * lends. Both factories check the shape and hand the surface to make, which builds the SDL
 * renderer on it and the tb renderer on that. Everything later draws through that one surface
 * object, so swapping its pixel pointer redirects the drawing.
 */
#include "engine/sdl/OffscreenTarget.h"

#include "engine/base/Log.h"
#include "engine/sdl/SdlMemory.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

namespace tb {

void OffscreenTarget::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

void OffscreenTarget::RendererDeleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

OffscreenTarget::~OffscreenTarget() = default;

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height) {
    useSdlMemory();
    if (width <= 0 || height <= 0) {
        log("Offscreen: invalid size %dx%d", width, height);
        return nullptr;
    }
    return make(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), width, height);
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::createOver(void* pixels, int width, int height, int pitch,
                                                             bool argb) {
    useSdlMemory();
    // A pixel takes 4 bytes, so 100 pixels need a pitch of at least 400; a larger pitch leaves
    // padding after each row.
    if (width <= 0 || height <= 0 || !pixels || pitch < width * 4) {
        log("Offscreen: invalid pixels %dx%d, %d bytes a row", width, height, pitch);
        return nullptr;
    }
    const Uint32 format = argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    return make(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, format), width, height);
}

void OffscreenTarget::repoint(void* pixels) {
    // Size, pitch and format stay as the surface was made with, so the new memory must match them.
    surface_->pixels = pixels;
}

void* OffscreenTarget::pixels() const {
    return surface_->pixels;
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::make(SDL_Surface* made, int width, int height) {
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->width_ = width;
    target->height_ = height;
    // Owned before the checks, so the early returns below free whatever was already made.
    target->surface_.reset(made);
    if (!target->surface_) {
        log("Offscreen: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    target->sdlRenderer_.reset(SDL_CreateSoftwareRenderer(target->surface_.get()));
    if (!target->sdlRenderer_) {
        log("Offscreen: cannot make a software renderer: %s", SDL_GetError());
        return nullptr;
    }
    target->renderer_ = std::make_unique<SdlRenderer>(target->sdlRenderer_.get());
    SDL_Surface* surface = target->surface_.get();
    target->renderer_->setOutputSurface([surface] { return surface; });
    return target;
}

} // namespace tb
