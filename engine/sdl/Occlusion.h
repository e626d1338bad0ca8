#pragma once
// What is left to see of rectangles drawn under opaque ones. A frame is walked from its last
// command to its first: each opaque rectangle hides what earlier commands would draw under it.
#include <SDL.h>

#include <vector>

namespace tb {

class Occlusion {
  public:
    // Nothing covered yet; nothing outside bounds is seen.
    void reset(const SDL_Rect& bounds);
    // The parts of r inside the bounds and under no cover, appended to out (none: hidden). False,
    // with out as it was, when they would be too many pieces: r is then drawn whole.
    bool visibleParts(const SDL_Rect& r, std::vector<SDL_Rect>& out) const;
    // Whether nothing of r is seen.
    bool hidden(const SDL_Rect& r) const;
    // Everything drawn before under r is hidden.
    void cover(const SDL_Rect& r);

  private:
    SDL_Rect bounds_{};
    std::vector<SDL_Rect> covers_;
    mutable std::vector<SDL_Rect> scratch_;
};

} // namespace tb
