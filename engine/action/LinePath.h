#pragma once
// A straight path between two fixed points, walked with std::lerp's formulas. Which formula applies
// depends on the ends only, so it is chosen once when the path is made rather than every frame; at()
// gives the same floats as std::lerp for every t.
#include "engine/base/Geometry.h"

namespace tb {

class LinePath {
  public:
    LinePath() = default;
    LinePath(Vec2 from, Vec2 to) : from_(from), to_(to), x_(caseOf(from.x, to.x)), y_(caseOf(from.y, to.y)) {}

    Vec2 at(float t) const {
        // Before the end (every running frame) the t tests are made once for both axes.
        if (t < 1) return {along<true>(from_.x, to_.x, t, x_), along<true>(from_.y, to_.y, t, y_)};
        return {along<false>(from_.x, to_.x, t, x_), along<false>(from_.y, to_.y, t, y_)};
    }
    Vec2 to() const { return to_; }

  private:
    struct Case {
        bool straddles = true; // the ends lie either side of 0, or one is 0
        bool rising = false;   // to > from
    };
    static Case caseOf(float a, float b) { return {(a <= 0 && b >= 0) || (a >= 0 && b <= 0), b > a}; }
    template <bool beforeEnd> static float along(float a, float b, float t, Case c) {
        if (c.straddles) return t * b + (1 - t) * a;
        if (!beforeEnd && t == 1) return b;
        const float x = a + t * (b - a);
        // Monotonic near t = 1.
        if ((!beforeEnd && t > 1) == c.rising) return b < x ? x : b;
        return b > x ? x : b;
    }

    Vec2 from_, to_;
    Case x_, y_;
};

} // namespace tb
