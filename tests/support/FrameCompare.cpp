/*
 * Compares two frames pixel by pixel, giving the average colour distance and the share of pixels
 * that no one-pixel shift explains. The mean counts each distance at its own position, even where
 * the neighbour search then forgives it.
 */
#include "tests/support/FrameCompare.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Alpha, the fourth byte, is left out.
int channelDistance(const uint8_t* a, const uint8_t* b) {
    int worst = 0;
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
    return worst;
}

} // namespace

FrameDifference compareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                              int height, int tolerance) {
    if (a.size() != b.size() || a.size() != size_t(width) * size_t(height) * 4) return {255, 1};
    size_t off = 0, sum = 0;
    auto at = [width](const std::vector<uint8_t>& p, int x, int y) {
        return p.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int d = channelDistance(at(a, x, y), at(b, x, y));
            sum += size_t(d);
            if (d <= tolerance) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    // A match in either direction is enough. A 3 x 3 white block on black that is
                    // missing from the other frame thus counts only its centre as off: the outer
                    // eight have black beside them.
                    near = channelDistance(at(a, x, y), at(b, nx, ny)) <= tolerance ||
                           channelDistance(at(b, x, y), at(a, nx, ny)) <= tolerance;
                }
            }
            if (!near) ++off;
        }
    }
    const double pixels = double(width) * double(height);
    return {double(sum) / pixels, double(off) / pixels};
}
