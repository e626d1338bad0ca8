#include "engine/sdl/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <memory>

namespace tb {

bool saveScreenshot(SdlRenderer& renderer, const std::string& path) {
    std::vector<uint8_t> pixels = renderer.readPixels();
    Size size = renderer.outputSize();
    int w = int(size.width), h = int(size.height);
    if (pixels.size() != size_t(w) * size_t(h) * 4) {
        log("Screenshot: no frame to write to %s", path.c_str());
        return false;
    }
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log("Screenshot: cannot write %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

} // namespace tb
