/*
 * Draws a page curling over the picture under it. PageCurl plans the curl as strips plus a shadow,
 * and that plan in curl_ must be made before any column or triangle is worked out. Hardware
 * renderers get the strips as triangles. For software, planColumns turns the strips into one
 * sampling recipe per screen column and columnPixel applies it row by row, while the flat parts on
 * either side are copied. drawColumns reads its pictures back from textures; drawPages takes them
 * as plain memory and writes to the canvas directly.
 */
#include "engine/sdl/PageTurn.h"

#include "engine/sdl/Blend.h"
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tb {

namespace {

constexpr SDL_Color WHITE{255, 255, 255, 255};
constexpr SDL_Color PAPER{PageCurl::PAPER.r, PageCurl::PAPER.g, PageCurl::PAPER.b, 255};
constexpr uint8_t GHOST_ALPHA = PageCurl::GHOST_ALPHA;

uint8_t channel(float v) {
    return PageCurl::channel(v);
}

SDL_Color shaded(SDL_Color base, float light, uint8_t alpha) {
    return {channel(base.r * light), channel(base.g * light), channel(base.b * light), alpha};
}

// An RGBA32 pixel (bytes r, g, b, a in memory) as a word.
uint32_t pixel(SDL_Color c) {
    // Copied as bytes, so the word matches pixels in memory on either endianness and can serve as
    // a mask or summand for them.
    const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    uint32_t p;
    std::memcpy(&p, bytes, 4);
    return p;
}

// 16.16 fixed point: 0.5 becomes 32768 and 1 becomes 65536. The value must stay below 32768 in
// magnitude to fit.
int32_t fixed(float v) {
    return int32_t(std::lround(v * 65536));
}

} // namespace

void PageTurn::drawFlat(SdlRenderer& renderer, SDL_Texture* page, float width, float height) {
    drawFlatSpan(renderer, page, 0, width, width, height);
}

void PageTurn::drawFlatSpan(SdlRenderer& renderer, SDL_Texture* page, float left, float right, float width,
                            float height) {
    if (left >= right) return;
    // Texture coordinates follow the screen position, so a span shows its own part of the picture
    // unscaled: 100 to 200 of a width of 400 samples 0.25 to 0.5.
    float u0 = left / width, u1 = right / width;
    const SDL_Vertex quad[4] = {{{left, 0}, WHITE, {u0, 0}},
                                {{right, 0}, WHITE, {u1, 0}},
                                {{right, height}, WHITE, {u1, 1}},
                                {{left, height}, WHITE, {u0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawPixelGeometry(page, quad, 4, indices, 6, SDL_BLENDMODE_NONE);
}

// Without a curl to plan, one picture fills the frame: the page at turned <= 0, otherwise the one
// under it. drawColumns draws nothing before its last step, so when it fails the triangles can
// start from an untouched frame.
void PageTurn::draw(SdlRenderer& renderer, SDL_Texture* under, SDL_Texture* page, float width, float height,
                    float turned) {
    if (!renderer.software()) {
        drawTriangles(renderer, under, page, width, height, turned);
        return;
    }
    if (!curl_.plan(width, height, turned)) {
        drawFlat(renderer, turned <= 0 ? page : under, width, height);
        return;
    }
    // Only the columns of the curl and its shadow are worked out; either side lies flat.
    const int w = int(width), h = int(height);
    const auto [x0, x1] = curlColumns(w);
    if (x1 > x0 && !drawColumns(renderer, under, page, x0, x1, w, h)) {
        drawTriangles(renderer, under, page, width, height, turned);
        return;
    }
    drawFlatSpan(renderer, page, 0, float(x0), width, height);
    drawFlatSpan(renderer, under, float(x1), width, width, height);
}

void PageTurn::planColumns(int x0, int x1, float width, float height) {
    const PageCurl::Shadow& shadow = curl_.shadow();
    const float half = height / 2;
    // The identity recipe: row y samples at y + 0.5, a mul of 256 keeps the colour, and add
    // supplies the opaque alpha that columnPixel strips.
    const Column flat{0, 0, fixed(0.5f), 65536, 256, pixel({0, 0, 0, 255})};
    columns_.assign(size_t(x1 - x0), flat);
    // What lies flat: the page left of the fold, the picture under it beyond, shaded near the curl.
    for (int x = x0; x < x1; ++x) {
        Column& c = columns_[size_t(x - x0)];
        float centre = float(x) + 0.5f;
        c.u = x;
        if (centre < curl_.flatRight()) continue;
        c.picture = 1;
        // The shadow fades linearly from its left edge. With alpha 102, halfway across, mul is 256
        // * (1 - 102 * 0.5 / 255) = 204.8, rounded to 205.
        float into = centre - shadow.left;
        if (into >= 0 && into < shadow.width)
            c.mul = uint32_t(std::lround(256 * (1 - shadow.alpha * (1 - into / shadow.width) / 255)));
    }
    // The strips over it, the front first and the back over the front.
    for (bool back : {false, true}) {
        for (const PageCurl::Strip& s : curl_.strips()) {
            // A strip seen edge-on covers no column, and its zero width would divide by zero in t.
            if (s.back != back || s.a.x == s.b.x) continue;
            // A column belongs to the strip that holds its centre: 10.2 to 12.7 gives columns 10,
            // 11 and 12. Strips sharing an edge thus neither overlap nor leave a gap. Min and max
            // are needed because a strip may run right to left.
            int from = std::max(x0, int(std::ceil(std::min(s.a.x, s.b.x) - 0.5f)));
            int to = std::min(x1, int(std::ceil(std::max(s.a.x, s.b.x) - 0.5f)));
            for (int x = from; x < to; ++x) {
                float t = (float(x) + 0.5f - s.a.x) / (s.b.x - s.a.x);
                float u = s.a.u + (s.b.u - s.a.u) * t, z = s.a.z + (s.b.z - s.a.z) * t;
                float light = s.lightA + (s.lightB - s.lightA) * t;
                // The column is drawn 2 * k tall, so one screen row advances height / (2 * k)
                // picture rows. At height 100 and k 62.5 the step is 0.8.
                float k = PageCurl::halfHeight(z, width, height), step = height / (2 * k);
                Column& c = columns_[size_t(x - x0)];
                c.picture = 0;
                c.u = std::clamp(int(u), 0, int(width) - 1);
                // The strip's top lies at half - k, so screen row 0, with its centre at 0.5,
                // starts (0.5 + k - half) rows into it. Continuing the example, 13 * 0.8 = 10.4:
                // the first screen row reads picture row 10, and the overflow above is cut off.
                c.rowStart = fixed((0.5f + k - half) * step);
                c.rowStep = fixed(step);
                if (!back) {
                    c.mul = uint32_t(std::lround(256 * light));
                    c.add = pixel({0, 0, 0, 255});
                    continue;
                }
                // The picture shaded, the paper over it: the picture shows faintly through.
                const float paper = light * float(255 - GHOST_ALPHA) / 255;
                // The two blended layers of drawTriangles fold into one step: mul carries the
                // picture's share of the light, add the paper's share, already shaded and opaque.
                c.mul = uint32_t(std::lround(256 * light * GHOST_ALPHA / 255));
                c.add = pixel(shaded(PAPER, paper, 255));
            }
        }
    }
}

// Returns false before anything is drawn when a picture cannot be read or the scratch texture
// cannot be locked. The caller's render target is restored either way.
bool PageTurn::drawColumns(SdlRenderer& renderer, SDL_Texture* under, SDL_Texture* page, int x0, int x1,
                           int width, int height) {
    planColumns(x0, x1, float(width), float(height));
    // Of each picture only the columns used are read.
    SDL_Texture* pictures[2] = {page, under};
    // Both ranges start out empty (last before first), so a picture that no column uses is skipped
    // below.
    int first[2] = {width, width}, last[2] = {-1, -1};
    for (const Column& c : columns_) {
        first[c.picture] = std::min(first[c.picture], c.u);
        last[c.picture] = std::max(last[c.picture], c.u);
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer.sdl());
    int stride[2] = {0, 0};
    for (int p = 0; p < 2; ++p) {
        if (last[p] < first[p]) continue;
        const SDL_Rect rect{first[p], 0, last[p] - first[p] + 1, height};
        stride[p] = rect.w;
        pixels_[p].resize(size_t(rect.w) * size_t(height));
        // SDL reads pixels from the current render target, so each picture has to become the
        // target first.
        renderer.setTarget(pictures[p]);
        if (SDL_RenderReadPixels(renderer.sdl(), &rect, SDL_PIXELFORMAT_RGBA32, pixels_[p].data(),
                                 rect.w * 4) != 0) {
            renderer.setTarget(target);
            return false;
        }
    }
    renderer.setTarget(target);

    SDL_Texture* canvas = renderer.scratchTexture(width, height);
    const SDL_Rect area{x0, 0, x1 - x0, height};
    void* out = nullptr;
    int pitch = 0;
    // The lock covers just the curl's area, so out points at column x0 and row[0] is the first
    // planned column. Locked memory need not hold the old pixels; the loops below write the whole
    // area.
    if (!canvas || SDL_LockTexture(canvas, &area, &out, &pitch) != 0) return false;
    const uint32_t lastRow = uint32_t(height - 1);
    sources_.resize(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        // The buffer begins at the first column read, so u is taken relative to it.
        sources_[i] = pixels_[c.picture].data() + (c.u - first[c.picture]);
    }
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + size_t(y) * size_t(pitch));
        for (size_t i = 0; i < columns_.size(); ++i)
            row[i] = columnPixel(columns_[i], sources_[i], stride[columns_[i].picture], y, lastRow);
    }
    SDL_UnlockTexture(canvas);
    // The pixels were written at x0 in a canvas of the full size, so the span lands at its own
    // place unscaled.
    drawFlatSpan(renderer, canvas, float(x0), float(x1), float(width), float(height));
    return true;
}

uint32_t PageTurn::columnPixel(const Column& c, const uint32_t* source, int stride, int row,
                               uint32_t lastRow) const {
    // Dropping the 16 fraction bits gives the picture row. Positions above or below the picture
    // repeat its first or last row.
    const uint32_t from = std::min(uint32_t(std::max(c.rowStart + row * c.rowStep, 0) >> 16), lastRow);
    const uint32_t s = source[from * uint32_t(stride)];
    // Each byte scaled by mul / 256: two bytes of every other at a time.
    const uint32_t even = ((s & 0x00ff00ffu) * c.mul >> 8) & 0x00ff00ffu;
    // Bytes 1 and 3 are moved down before multiplying, so their results land back in place without
    // a second shift. A mul of 256 gives at most 255 * 256 = 65280, which stays inside its 16-bit
    // lane. Byte 200 at mul 128 becomes 100.
    const uint32_t odd = (((s >> 8) & 0x00ff00ffu) * c.mul) & 0xff00ff00u;
    // The scaled alpha is cleared first, so adding the recipe's 255 cannot carry.
    return ((even | odd) & ~pixel({0, 0, 0, 255})) + c.add;
}

// Both pictures are RGBA bytes with rows packed at width * 4. False means nothing was drawn: there
// is no canvas, its size differs, or a picture is null.
bool PageTurn::drawPages(SdlRenderer& renderer, const uint8_t* under, const uint8_t* page, int width,
                         int height, float turned) {
    const std::optional<SdlRenderer::Canvas> out = renderer.canvas();
    if (!out || out->width != width || out->height != height || !under || !page) return false;
    // What SDL has queued lands first; the output's picture is then this one.
    renderer.flush();
    SDL_RenderFlush(renderer.sdl());
    renderer.forgetDrawnFrame();
    SpanOp copy;
    copy.blend = SpanBlend::Copy;
    copy.order = out->order;
    const size_t stride = size_t(width) * 4;
    // Copies columns x0 up to, not including, x1 of one row, converting to the canvas's byte order
    // on the way.
    auto flat = [&](const uint8_t* from, int y, int x0, int x1) {
        if (x1 > x0)
            blendSpan(copy, from + size_t(y) * stride + size_t(x0) * 4,
                      out->pixels + size_t(y) * size_t(out->pitch) + size_t(x0) * 4, size_t(x1 - x0));
    };
    if (!curl_.plan(float(width), float(height), turned)) {
        for (int y = 0; y < height; ++y)
            flat(turned <= 0 ? page : under, y, 0, width);
        return true;
    }
    // Only the columns of the curl and its shadow are worked out; either side lies flat.
    const auto [x0, x1] = curlColumns(width);
    planColumns(x0, x1, float(width), float(height));
    // The pictures are whole and in memory, so no read-back is needed: u indexes a row directly
    // and the stride is the full width.
    const uint32_t* pictures[2] = {reinterpret_cast<const uint32_t*>(page),
                                   reinterpret_cast<const uint32_t*>(under)};
    sources_.resize(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i)
        sources_[i] = pictures[columns_[i].picture] + columns_[i].u;
    const uint32_t lastRow = uint32_t(height - 1);
    const bool swap = out->order == PixelOrder::Bgra;
    for (int y = 0; y < height; ++y) {
        flat(page, y, 0, x0);
        auto* row = reinterpret_cast<uint32_t*>(out->pixels + size_t(y) * size_t(out->pitch)) + x0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            const uint32_t p = columnPixel(columns_[i], sources_[i], width, y, lastRow);
            // Swaps red and blue, keeping green and alpha: 0xFF102030 becomes 0xFF302010.
            row[i] = swap ? (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16 : p;
        }
        flat(under, y, x1, width);
    }
    return true;
}

std::pair<int, int> PageTurn::curlColumns(int width) const {
    // The columns whose centres lie between the curl's left and its shadow's right.
    const PageCurl::Shadow& shadow = curl_.shadow();
    // Strips can reach left of the fold, and either the curl or its shadow may end furthest right,
    // so the range has to enclose them all.
    float left = curl_.flatRight(), right = std::max(curl_.rightmost(), shadow.left + shadow.width);
    for (const PageCurl::Strip& s : curl_.strips())
        left = std::min({left, s.a.x, s.b.x});
    const int x0 = std::clamp(int(std::ceil(left - 0.5f)), 0, width);
    // Clamped to x0 at least, so the half-open range can be empty but never reversed.
    return {x0, std::clamp(int(std::ceil(right - 0.5f)), x0, width)};
}

// Tells which columns [first, last) of one picture a frame at this turn needs. The answer is one
// span, so it may include unused columns between used ones. The call overwrites curl_ and
// columns_, which the drawing methods plan again for themselves.
std::pair<int, int> PageTurn::columnsRead(int width, int height, float turned, bool under) {
    if (!curl_.plan(float(width), float(height), turned))
        return (turned <= 0) != under ? std::pair{0, width} : std::pair{0, 0};
    const auto [x0, x1] = curlColumns(width);
    planColumns(x0, x1, float(width), float(height));
    // Flat: the page left of the curl, the picture under it right of it.
    int first = under ? x1 : 0, last = under ? width : x0;
    for (const Column& c : columns_) {
        if ((c.picture == 1) != under) continue;
        // An empty range still has a position, which must not count: with [0, 0) and u 250, min
        // and max alone would give [0, 251) instead of [250, 251).
        if (first >= last) first = c.u, last = c.u + 1;
        first = std::min(first, c.u);
        last = std::max(last, c.u + 1);
    }
    return {first, last};
}

// Appends one quad, its left and right edges each as tall as their own depth makes them; the
// vertex colours blend the light across it.
void PageTurn::addStrip(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                        const PageCurl::Strip& s, float width, float height, SDL_Color base, uint8_t alpha) {
    const PageCurl::Sample &a = s.a, &b = s.b;
    SDL_Color colorA = shaded(base, s.lightA, alpha), colorB = shaded(base, s.lightB, alpha);
    float half = height / 2;
    float ka = PageCurl::halfHeight(a.z, width, height), kb = PageCurl::halfHeight(b.z, width, height);
    float ua = a.u / width, ub = b.u / width;
    // Indices count from the vertices already in the list, so all strips of a layer go out in one
    // draw call.
    int base0 = int(vertices.size());
    vertices.push_back({{a.x, half - ka}, colorA, {ua, 0}});
    vertices.push_back({{b.x, half - kb}, colorB, {ub, 0}});
    vertices.push_back({{b.x, half + kb}, colorB, {ub, 1}});
    vertices.push_back({{a.x, half + ka}, colorA, {ua, 1}});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base0 + i);
}

void PageTurn::drawTriangles(SdlRenderer& renderer, SDL_Texture* under, SDL_Texture* page, float width,
                             float height, float turned) {
    if (!curl_.plan(width, height, turned)) {
        drawFlat(renderer, turned <= 0 ? page : under, width, height);
        return;
    }
    for (auto* v : {&front_, &back_, &ghost_, &shade_})
        v->clear();
    for (auto* i : {&frontIndices_, &backIndices_, &ghostIndices_, &shadeIndices_})
        i->clear();
    for (const PageCurl::Strip& s : curl_.strips()) {
        if (!s.back) {
            addStrip(front_, frontIndices_, s, width, height, WHITE, 255);
            continue;
        }
        // The picture shaded, then the paper over it: the picture shows faintly through.
        addStrip(ghost_, ghostIndices_, s, width, height, WHITE, 255);
        addStrip(back_, backIndices_, s, width, height, PAPER, 255 - GHOST_ALPHA);
    }
    // The shadow is a quad fading from dark at its left edge to clear at its right. When its width
    // is 0, the lists stay empty.
    if (const PageCurl::Shadow& shadow = curl_.shadow(); shadow.width > 0) {
        float half = height / 2, k = PageCurl::halfHeight(2 * curl_.radius(), width, height);
        float l = shadow.left, r = shadow.left + shadow.width;
        SDL_Color dark{0, 0, 0, uint8_t(shadow.alpha)}, clear{0, 0, 0, 0};
        shade_.push_back({{l, half - k}, dark, {0, 0}});
        shade_.push_back({{r, half - k}, clear, {0, 0}});
        shade_.push_back({{r, half + k}, clear, {0, 0}});
        shade_.push_back({{l, half + k}, dark, {0, 0}});
        for (int i : {0, 1, 2, 0, 2, 3})
            shadeIndices_.push_back(i);
    }
    // Later layers cover earlier ones, so the order matters: the picture under, the shadow on it,
    // the flat page, the curl's front, then its back as picture and paper.
    drawFlatSpan(renderer, under, curl_.flatRight(), width, width, height);
    renderer.drawPixelGeometry(nullptr, shade_.data(), int(shade_.size()), shadeIndices_.data(),
                               int(shadeIndices_.size()), SDL_BLENDMODE_BLEND);
    // The page is opaque: copied, not blended; its back too, with the paper blended over it (a
    // blended picture costs several times a blended colour).
    drawFlatSpan(renderer, page, 0, curl_.flatRight(), width, height);
    renderer.drawPixelGeometry(page, front_.data(), int(front_.size()), frontIndices_.data(),
                               int(frontIndices_.size()), SDL_BLENDMODE_NONE);
    renderer.drawPixelGeometry(page, ghost_.data(), int(ghost_.size()), ghostIndices_.data(),
                               int(ghostIndices_.size()), SDL_BLENDMODE_NONE);
    renderer.drawPixelGeometry(nullptr, back_.data(), int(back_.size()), backIndices_.data(),
                               int(backIndices_.size()), SDL_BLENDMODE_BLEND);
}

void PageTurn::release() {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // The next drawing sizes the buffers again.
    for (auto& p : pixels_)
        std::vector<uint32_t>().swap(p);
    std::vector<Column>().swap(columns_);
    std::vector<const uint32_t*>().swap(sources_);
}

} // namespace tb
