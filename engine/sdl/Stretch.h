#pragma once
// Bilinear stretching of a rectangle of RGBA pixels onto another size, pixel centres onto pixel
// centres with the edges held. Any window of the stretched picture can be made on its own, with the
// same pixels as the whole picture has there, so only what shows needs stretching.
#include <SDL.h>

#include <cstdint>

namespace tb {

// `pixels`: RGBA rows `width` pixels wide. `src` (inside them) is stretched to w x h, then flipped;
// the `window` of that picture (inside 0, 0, w, h) is written to `out`, rows `pitch` bytes apart.
void stretchBilinear(const uint8_t* pixels, int width, const SDL_Rect& src, int w, int h,
                     SDL_RendererFlip flip, const SDL_Rect& window, uint8_t* out, int pitch);

} // namespace tb
