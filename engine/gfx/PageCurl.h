#pragma once
// The geometry of a page turning over like a book page: its right edge lifts and the page folds over
// towards the left, wrapped around a vertical cylinder that sweeps from the right edge to past the
// left one. The page is cut into vertical strips; the curl is shaded, its back shows paper with the
// picture faintly through it, and it casts a shadow on what lies below. In pixels of a page of the
// output's size, origin top-left; every renderer draws the turn from it.
#include <cstdint>
#include <vector>

namespace tb {

class PageCurl {
  public:
    struct Rgb {
        uint8_t r, g, b;
    };
    static constexpr Rgb PAPER{242, 238, 228};
    // How much of the picture shows through the paper of the back.
    static constexpr uint8_t GHOST_ALPHA = 64;
    static constexpr uint8_t SHADOW_ALPHA = 120;

    struct Sample {
        float u, x, z, angle; // place on the page, place on screen, lift, wrap angle 0..pi
    };
    // A strip of the curl between two samples, its light at either end.
    struct Strip {
        Sample a, b;
        bool back;
        float lightA, lightB;
    };
    // The curl's shadow on the picture below: from `left`, `width` wide, fading out from `alpha`.
    struct Shadow {
        float left, width, alpha;
    };

    // The curl at `turned` (0: lying flat, 1: turned away entirely). False when there is no curl to
    // draw: the page then lies flat (turned <= 0) or is gone.
    bool plan(float width, float height, float turned);

    const std::vector<Strip>& strips() const { return strips_; }
    // Left of this the page lies flat over the one below, which shows only beyond it.
    float flatRight() const { return flatRight_; }
    // The curl's right end.
    float rightmost() const { return rightmost_; }
    float radius() const { return radius_; }
    const Shadow& shadow() const { return shadow_; }
    // Half the height of the page where it is lifted by z: the lifted page is nearer, so taller.
    static float halfHeight(float z, float width, float height);
    // A colour channel scaled by a light, rounded and held to 0..255.
    static uint8_t channel(float v);

  private:
    static float foldAt(float turned, float width, float radius);
    void buildSamples(float width, float fold, float radius);

    std::vector<Sample> samples_;
    std::vector<Strip> strips_;
    float radius_ = 0, flatRight_ = 0, rightmost_ = 0;
    Shadow shadow_{};
};

} // namespace tb
