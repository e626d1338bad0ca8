#pragma once
// A page turning over like a book page (the curl of PageCurl) on the SDL renderer.
//
// A GPU draws the strips as triangles. In software the columns where the curl lies are worked out
// once a frame and written pixel by pixel from both pictures (each pixel once, shading and paper
// mixed in the same pass); the columns either side of it are plain copies. Pictures in pages of
// pixels (drawPages) are read and written straight into the output's pixels.
#include "engine/gfx/PageCurl.h"

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tb {

class SdlRenderer;

class PageTurn {
  public:
    // Draws a picture flat over the whole output.
    void drawFlat(SdlRenderer& renderer, SDL_Texture* page, float width, float height);
    // Draws the page turned by `turned` (0: lying flat, 1: turned away entirely) over the picture
    // under it, which is drawn only where it shows; together they cover the whole output. Both
    // pictures must be opaque and of the output's size.
    void draw(SdlRenderer& renderer, SDL_Texture* under, SDL_Texture* page, float width, float height,
              float turned);
    // The same from two pages of RGBA pixels of the output's size straight into the renderer's
    // canvas; false (nothing drawn) when it has none of that size.
    bool drawPages(SdlRenderer& renderer, const uint8_t* under, const uint8_t* page, int width, int height,
                   float turned);
    // The columns [first, second) of the turning page (or of the picture under it) that drawPages
    // reads at `turned`: a page needs drawing only there.
    std::pair<int, int> columnsRead(int width, int height, float turned, bool under);
    // The same drawn with triangles on any renderer (what a GPU draws).
    void drawTriangles(SdlRenderer& renderer, SDL_Texture* under, SDL_Texture* page, float width,
                       float height, float turned);
    // Lets go of what the last turn kept (its pixels and buffers).
    void release();

  private:
    // One column of the output written in software: a column of a picture, its rows stretched
    // (16.16 source rows: start at row 0, step a row), its colour scaled by mul/256 plus add.
    struct Column {
        int picture; // 0: the turning page, 1: the one under it
        int u;       // the picture's column
        int32_t rowStart, rowStep;
        uint32_t mul, add;
    };

    // The output's columns [first, second) where the curl and its shadow lie (the curl planned).
    std::pair<int, int> curlColumns(int width) const;
    // The columns left..right of a picture, where they lie flat.
    void drawFlatSpan(SdlRenderer& renderer, SDL_Texture* page, float left, float right, float width,
                      float height);
    void addStrip(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const PageCurl::Strip& s,
                  float width, float height, SDL_Color base, uint8_t alpha);
    // The columns x0..x1 of the output, in software.
    void planColumns(int x0, int x1, float width, float height);
    bool drawColumns(SdlRenderer& renderer, SDL_Texture* under, SDL_Texture* page, int x0, int x1, int width,
                     int height);
    // The columns x0..x1 of the curl (planColumns must have run): the pixel of `row` of each.
    uint32_t columnPixel(const Column& c, const uint32_t* source, int stride, int row,
                         uint32_t lastRow) const;

    PageCurl curl_;
    std::vector<SDL_Vertex> front_, back_, ghost_, shade_;
    std::vector<int> frontIndices_, backIndices_, ghostIndices_, shadeIndices_;
    std::vector<Column> columns_;
    std::vector<uint32_t> pixels_[2];      // the columns read back of each picture
    std::vector<const uint32_t*> sources_; // each column's top pixel in them
};

} // namespace tb
