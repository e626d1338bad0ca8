#include "engine/gfx/PageCurl.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

constexpr int STRIPS = 64;
constexpr float PI = 3.14159265f;
// How much a lifted strip grows in height per pixel of lift, relative to the page width.
constexpr float PERSPECTIVE = 0.5f;

float smoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

uint8_t PageCurl::channel(float v) {
    return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

float PageCurl::halfHeight(float z, float width, float height) {
    return height / 2 * (1 + PERSPECTIVE * z / width);
}

void PageCurl::buildSamples(float width, float fold, float radius) {
    samples_.clear();
    float cuts[STRIPS + 4];
    int count = 0;
    // Cuts fall on whole pixels: a strip that lies flat is drawn as a rectangle, and a rectangle with
    // fractional edges would leave a column of pixels uncovered next to its neighbour.
    for (int i = 0; i <= STRIPS; ++i)
        cuts[count++] = std::round(width * float(i) / STRIPS);
    // Extra cuts where the page leaves the floor, tops the cylinder and lies on its back.
    for (float d : {0.0f, PI * radius / 2, PI * radius}) {
        if (fold + d > 0 && fold + d < width) cuts[count++] = std::round(fold + d);
    }
    std::sort(cuts, cuts + count);
    for (int i = 0; i < count; ++i) {
        float u = cuts[i];
        float d = u - fold;
        if (d <= 0) {
            samples_.push_back({u, u, 0, 0});
        } else if (d < PI * radius) {
            float a = d / radius;
            samples_.push_back({u, fold + radius * std::sin(a), radius * (1 - std::cos(a)), a});
        } else {
            samples_.push_back({u, fold - (d - PI * radius), 2 * radius, PI});
        }
    }
}

float PageCurl::foldAt(float turned, float width, float radius) {
    // The fold line travels from the right edge to where even the flap's far end has left the page.
    return width + (-1.2f * radius - width) * smoothStep(turned);
}

bool PageCurl::plan(float width, float height, float turned) {
    if (turned <= 0 || turned >= 1 || width <= 0 || height <= 0) return false;
    const float radius = radius_ = std::max(8.0f, width * 0.08f);
    buildSamples(width, foldAt(turned, width, radius), radius);
    flatRight_ = 0;
    rightmost_ = 0;
    strips_.clear();
    for (size_t i = 0; i < samples_.size(); ++i) {
        const Sample& a = samples_[i];
        if (a.angle == 0) flatRight_ = a.x;
        rightmost_ = std::max(rightmost_, a.x);
        if (i + 1 == samples_.size()) break;
        const Sample& b = samples_[i + 1];
        if (b.u - a.u <= 0 || (a.angle == 0 && b.angle == 0)) continue;
        if ((a.angle + b.angle) / 2 < PI / 2) {
            // Front: darker as the strip turns away from the light.
            strips_.push_back(
                {a, b, false, 0.55f + 0.45f * std::cos(a.angle), 0.55f + 0.45f * std::cos(b.angle)});
        } else {
            strips_.push_back({a, b, true, 0.7f - 0.3f * std::cos(a.angle), 0.7f - 0.3f * std::cos(b.angle)});
        }
    }
    // The curl's shadow on what lies below, right of the curl.
    float strength = std::sin(PI * turned);
    shadow_ = {rightmost_, radius * 1.5f * strength, float(channel(SHADOW_ALPHA * strength))};
    if (rightmost_ >= width || shadow_.width < 1) shadow_.width = 0;
    return true;
}

} // namespace tb
