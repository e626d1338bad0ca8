#pragma once
// A page turning over like a book page: its right edge lifts and the page folds over towards the
// left, wrapped around a vertical cylinder that sweeps from the right edge to past the left one.
// The page is cut into vertical strips of triangles; the curl is shaded, its back shows paper with
// the picture faintly through it, and it casts a shadow on what lies below.
#include <SDL.h>

#include <vector>

namespace tb {

class SdlRenderer;

class PageTurn {
  public:
    // Draws a picture flat over the whole output.
    void drawFlat(SdlRenderer& renderer, SDL_Texture* page, float width, float height);
    // Draws the page turned by `turned` (0: lying flat, 1: turned away entirely) over the picture
    // under it, which is drawn only where it shows; together they cover the whole output. Both
    // pictures must be opaque.
    void draw(SdlRenderer& renderer, SDL_Texture* under, SDL_Texture* page, float width, float height,
              float turned);

  private:
    struct Sample {
        float u, x, z, angle; // place on the page, place on screen, lift, wrap angle 0..pi
    };
    static float foldAt(float turned, float width, float radius);
    void buildSamples(float width, float fold, float radius);
    // The columns left..right of a picture, where they lie flat.
    void drawFlatSpan(SdlRenderer& renderer, SDL_Texture* page, float left, float right, float width,
                      float height);
    void drawCurl(SdlRenderer& renderer, SDL_Texture* page, float width, float height, float turned,
                  float radius, float flatRight);
    void addStrip(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const Sample& a,
                  const Sample& b, float width, float height, SDL_Color colorA, SDL_Color colorB);

    std::vector<Sample> samples_;
    std::vector<SDL_Vertex> front_, back_, ghost_, shadow_;
    std::vector<int> frontIndices_, backIndices_, ghostIndices_, shadowIndices_;
};

} // namespace tb
