#include "engine/sdl/PageTurn.h"

#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

constexpr int STRIPS = 64;
constexpr float PI = 3.14159265f;
// How much a lifted strip grows in height per pixel of lift, relative to the page width.
constexpr float PERSPECTIVE = 0.5f;
constexpr SDL_Color PAPER{242, 238, 228, 255};
constexpr uint8_t GHOST_ALPHA = 64;
constexpr uint8_t SHADOW_ALPHA = 120;

float smoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

uint8_t channel(float v) {
    return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

SDL_Color shaded(SDL_Color base, float light, uint8_t alpha) {
    return {channel(base.r * light), channel(base.g * light), channel(base.b * light), alpha};
}

} // namespace

void PageTurn::drawFlat(SdlRenderer& renderer, SDL_Texture* page, float width, float height) {
    drawFlatSpan(renderer, page, 0, width, width, height);
}

void PageTurn::drawFlatSpan(SdlRenderer& renderer, SDL_Texture* page, float left, float right, float width,
                            float height) {
    if (left >= right) return;
    const SDL_Color white{255, 255, 255, 255};
    float u0 = left / width, u1 = right / width;
    const SDL_Vertex quad[4] = {{{left, 0}, white, {u0, 0}},
                                {{right, 0}, white, {u1, 0}},
                                {{right, height}, white, {u1, 1}},
                                {{left, height}, white, {u0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawPixelGeometry(page, quad, 4, indices, 6, SDL_BLENDMODE_NONE);
}

void PageTurn::buildSamples(float width, float fold, float radius) {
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

void PageTurn::addStrip(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const Sample& a,
                        const Sample& b, float width, float height, SDL_Color colorA, SDL_Color colorB) {
    float half = height / 2;
    float ka = half * (1 + PERSPECTIVE * a.z / width), kb = half * (1 + PERSPECTIVE * b.z / width);
    float ua = a.u / width, ub = b.u / width;
    int base = int(vertices.size());
    vertices.push_back({{a.x, half - ka}, colorA, {ua, 0}});
    vertices.push_back({{b.x, half - kb}, colorB, {ub, 0}});
    vertices.push_back({{b.x, half + kb}, colorB, {ub, 1}});
    vertices.push_back({{a.x, half + ka}, colorA, {ua, 1}});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

void PageTurn::draw(SdlRenderer& renderer, SDL_Texture* under, SDL_Texture* page, float width, float height,
                    float turned) {
    if (turned <= 0) {
        drawFlat(renderer, page, width, height);
        return;
    }
    if (turned >= 1 || width <= 0 || height <= 0) {
        drawFlat(renderer, under, width, height);
        return;
    }
    float radius = std::max(8.0f, width * 0.08f);
    buildSamples(width, foldAt(turned, width, radius), radius);
    // Left of the fold the turning page lies flat over the one below, which shows only beyond it.
    float flatRight = 0;
    for (const Sample& s : samples_) {
        if (s.angle == 0) flatRight = s.x;
    }
    drawFlatSpan(renderer, under, flatRight, width, width, height);
    drawCurl(renderer, page, width, height, turned, radius, flatRight);
}

float PageTurn::foldAt(float turned, float width, float radius) {
    // The fold line travels from the right edge to where even the flap's far end has left the page.
    return width + (-1.2f * radius - width) * smoothStep(turned);
}

void PageTurn::drawCurl(SdlRenderer& renderer, SDL_Texture* page, float width, float height, float turned,
                        float radius, float flatRight) {

    for (auto* v : {&front_, &back_, &ghost_, &shadow_})
        v->clear();
    for (auto* i : {&frontIndices_, &backIndices_, &ghostIndices_, &shadowIndices_})
        i->clear();
    const SDL_Color white{255, 255, 255, 255};
    float rightmost = 0;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Sample &a = samples_[i], &b = samples_[i + 1];
        rightmost = std::max({rightmost, a.x, b.x});
        // The flat part is one rectangle, drawn as a copy.
        if (b.u - a.u <= 0 || (a.angle == 0 && b.angle == 0)) continue;
        if ((a.angle + b.angle) / 2 < PI / 2) {
            // Front: darker as the strip turns away from the light.
            addStrip(front_, frontIndices_, a, b, width, height,
                     shaded(white, 0.55f + 0.45f * std::cos(a.angle), 255),
                     shaded(white, 0.55f + 0.45f * std::cos(b.angle), 255));
        } else {
            float la = 0.7f - 0.3f * std::cos(a.angle), lb = 0.7f - 0.3f * std::cos(b.angle);
            // The picture shaded, then the paper over it: the picture shows faintly through.
            addStrip(ghost_, ghostIndices_, a, b, width, height, shaded(white, la, 255),
                     shaded(white, lb, 255));
            addStrip(back_, backIndices_, a, b, width, height, shaded(PAPER, la, 255 - GHOST_ALPHA),
                     shaded(PAPER, lb, 255 - GHOST_ALPHA));
        }
    }

    // The curl's shadow on what lies below, right of the curl.
    float strength = std::sin(PI * turned);
    float shadowWidth = radius * 1.5f * strength;
    if (rightmost < width && shadowWidth >= 1) {
        float half = height / 2, k = half * (1 + PERSPECTIVE * 2 * radius / width);
        SDL_Color dark{0, 0, 0, channel(SHADOW_ALPHA * strength)}, clear{0, 0, 0, 0};
        shadow_.push_back({{rightmost, half - k}, dark, {0, 0}});
        shadow_.push_back({{rightmost + shadowWidth, half - k}, clear, {0, 0}});
        shadow_.push_back({{rightmost + shadowWidth, half + k}, clear, {0, 0}});
        shadow_.push_back({{rightmost, half + k}, dark, {0, 0}});
        for (int i : {0, 1, 2, 0, 2, 3})
            shadowIndices_.push_back(i);
    }

    renderer.drawPixelGeometry(nullptr, shadow_.data(), int(shadow_.size()), shadowIndices_.data(),
                               int(shadowIndices_.size()), SDL_BLENDMODE_BLEND);
    // The page is opaque: copied, not blended; its back too, with the paper blended over it (a
    // blended picture costs several times a blended colour).
    drawFlatSpan(renderer, page, 0, flatRight, width, height);
    renderer.drawPixelGeometry(page, front_.data(), int(front_.size()), frontIndices_.data(),
                               int(frontIndices_.size()), SDL_BLENDMODE_NONE);
    renderer.drawPixelGeometry(page, ghost_.data(), int(ghost_.size()), ghostIndices_.data(),
                               int(ghostIndices_.size()), SDL_BLENDMODE_NONE);
    renderer.drawPixelGeometry(nullptr, back_.data(), int(back_.size()), backIndices_.data(),
                               int(backIndices_.size()), SDL_BLENDMODE_BLEND);
}

} // namespace tb
