#pragma once
// Numbers from outside (a host's frame time, a touch far off the screen) made safe before the engine
// adds them up or converts them to int.
#include <algorithm>
#include <climits>
#include <cmath>

namespace tb {

// A frame time as a host may give it: NaN, infinite or negative counts as 0, more than longest is
// cut to longest.
inline double frameSeconds(double seconds, double longest) {
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    return std::min(seconds, longest);
}

// A float for an int conversion: NaN is 0, the rest is kept within -bound..bound, at most int's range
// (a plain conversion of a value outside it is undefined). A smaller bound leaves room for sums.
inline int clampToInt(double value, double bound = INT_MAX) {
    if (std::isnan(value)) return 0;
    return int(std::clamp(value, -bound, bound));
}

} // namespace tb
