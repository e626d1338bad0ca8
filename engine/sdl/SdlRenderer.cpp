/*
 * Queues triangles in pixel coordinates and sends them to SDL, or blends them itself where it
 * knows the pixels. In software an axis-aligned textured quad becomes a rectangle copy, which can
 * be cut into visible parts and can hide what lies under it. Hashes and boxes of the commands let
 * a flush redraw just the rectangle that differs, with separate records for the output, the target
 * slots and the pages. A page swaps renderer_ until endPage. Commands belong to the target they
 * were queued for, so changing target or page flushes first, while clear drops what is still
 * queued.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/base/Clamp.h"
#include "engine/base/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/sdl/Blend.h"
#include "engine/sdl/Stretch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <list>
#include <unordered_set>
#include <utility>

namespace tb {

namespace {

// A place far off any frame is as good as a farther one; this bound leaves room for the sums of
// rectangles (x + w) in int.
constexpr double FARTHEST_PIXEL = 1 << 28;

// Callers round, floor or ceil beforehand, so what is left to do here is to bound the value.
int pixelInt(double value) {
    return clampToInt(value, FARTHEST_PIXEL);
}

struct SdlTextureData;

// A stretched copy unused for this many clears is let go.
constexpr uint64_t COPY_LIFETIME = 120;
// A picture that shows this many pixels at a new size is stretched at once, where it shows: SDL's
// triangles take longer to draw it than the stretch and the copy together. Smaller ones are left to
// SDL the first time.
constexpr int64_t STRETCH_AT_ONCE = 64 * 64;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

// Held through shared_ptr by the renderer and by its pictures' records, so either side may go
// first: a record that outlives the renderer still has a registry to look at.
struct SdlRenderer::Registry {
    SdlRenderer* owner = nullptr; // null once the renderer is gone
    // Not owned. A record enters itself when made and leaves when destroyed, unless the renderer
    // has released it before.
    std::unordered_set<SdlTextureData*> live;
    // Starts at 1 because a command without a texture carries serial 0. Serials are not reused, so
    // a new picture at a freed one's address still hashes differently.
    uint64_t nextSerial = 1;
};

namespace {

// Pixels of a stretched copy, left unwritten: it is stretched where it is drawn, a part at a time, and
// its pages are faulted in as those parts are written.
struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
};
// Uses malloc because a vector would write zeros over the whole block first. A failed allocation
// leaves it empty, which ready() reports as no copy.
class CopyPixels {
  public:
    CopyPixels() = default;
    explicit CopyPixels(size_t bytes) : data_(static_cast<uint8_t*>(std::malloc(bytes))) {}
    uint8_t* data() const { return data_.get(); }
    bool empty() const { return !data_; }

  private:
    std::unique_ptr<uint8_t, Free> data_;
};

} // namespace

namespace {

struct TextureDestroyer {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDestroyer>;

} // namespace

// A rectangle of a picture as a stretched (or flipped) copy of the size it is drawn at, or of the
// window of it that showed when it was made.
struct SdlRenderer::StretchedCopy {
    // Together with w, h and flip this is the key stretchedCopy searches by; the position on the
    // target is not part of it, so a picture that moves keeps its copy.
    SDL_Rect src;
    int w, h;
    SDL_RendererFlip flip;
    CopyPixels pixels; // RGBA, empty while the size was asked for once only
    SDL_Rect window;   // of the w x h picture, what the pixels hold
    SDL_Rect filled;   // of the w x h picture, the part of the window stretched so far
    // Both are values of tick_, which counts clears. They stay equal until the copy is asked for
    // after a later clear, which is how forgetFreshCopies knows a size that was used once.
    uint64_t made, lastUsed;
    TexturePtr texture; // the pixels for SDL to draw, made when SDL draws them
    bool ready() const { return !pixels.empty(); }
};

namespace {

// The remembered answer of regionOpaque for one rectangle. It is not worked out again, so a
// picture's pixels must not change while its record lives.
struct RegionOpacity {
    SDL_Rect src;
    bool opaque;
};

// The SDL copies of one picture, owned by the Texture; destroyed with it or with the renderer. The
// copy of the picture as it is is made when first drawn from: one shown only stretched never needs it.
struct SdlTextureData : Texture::BackendData {
    // registry is declared before serial and so is set first; the counter can be read through it
    // here.
    explicit SdlTextureData(std::shared_ptr<SdlRenderer::Registry> r)
        : registry(std::move(r)), serial(registry->nextSerial++) {
        registry->live.insert(this);
    }
    ~SdlTextureData() override {
        // A record released by the renderer's destructor has given up its textures and left the
        // registry already.
        if (released) return;
        // Must come before release: queued commands may point at the texture and the copies, and
        // are drawn while these still exist.
        if (registry->owner) registry->owner->textureGoing(serial);
        release();
        registry->live.erase(this);
    }
    SdlTextureData(const SdlTextureData&) = delete;
    SdlTextureData& operator=(const SdlTextureData&) = delete;

    void release() {
        copies.clear();
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        // Keeps the destructor from doing this twice, and makes keepRecord replace the record if
        // the picture is drawn again.
        released = true;
    }

    std::shared_ptr<SdlRenderer::Registry> registry;
    SDL_Texture* texture = nullptr;
    bool released = false; // with the renderer
    uint64_t serial;
    // A list because adding an entry leaves the addresses of the others alone. Old entries are
    // erased from clear, after the queue has been emptied.
    std::list<SdlRenderer::StretchedCopy> copies; // commands point at them
    std::vector<RegionOpacity> opacity;
};

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Decides whether a copy may be drawn without blending. The rectangle must lie inside the picture,
// which queueCopy has checked; the scan stops at the first texel whose alpha is not 255, and the
// result is kept so that later frames skip the scan.
bool regionOpaque(SdlTextureData& data, const Texture& texture, const SDL_Rect& src) {
    if (texture.opaque()) return true;
    for (const RegionOpacity& r : data.opacity) {
        if (sameRect(r.src, src)) return r.opaque;
    }
    const uint8_t* pixels = texture.pixels().data();
    bool opaque = true;
    for (int y = src.y; opaque && y < src.y + src.h; ++y) {
        const uint8_t* row = pixels + (size_t(y) * size_t(texture.width()) + size_t(src.x)) * 4;
        for (int x = 0; x < src.w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    data.opacity.push_back({src, opaque});
    return opaque;
}

// The smallest rectangle holding both (either may be empty).
SDL_Rect hull(const SDL_Rect& a, const SDL_Rect& b) {
    if (SDL_RectEmpty(&a)) return b;
    if (SDL_RectEmpty(&b)) return a;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

} // namespace

// The copy's pixels made to hold `need` (of the w x h picture, inside the window): what is stretched
// already stays, the rest of the rectangle around both is stretched now.
void SdlRenderer::fillCopy(const Texture& texture, StretchedCopy& copy, const SDL_Rect& need) {
    // Allocates nothing: it returns if the copy has no pixels or if the need misses its window.
    SDL_Rect want;
    if (copy.pixels.empty() || !SDL_IntersectRect(&need, &copy.window, &want)) return;
    // The filled part stays one rectangle, so some pixels around the need may be stretched too.
    // With {10,10,20,20} had and {0,0,15,15} wanted, all is {0,0,30,30}: above is {0,0,30,10},
    // left is {0,10,10,20}, while below and right come out empty and are skipped.
    const SDL_Rect had = copy.filled, all = hull(had, want);
    if (sameRect(all, had)) return;
    auto stretch = [&](const SDL_Rect& part) {
        if (SDL_RectEmpty(&part)) return;
        // part counts from the corner of the whole w x h picture, but the buffer begins at the
        // window's corner, hence the subtraction.
        uint8_t* out = copy.pixels.data() + size_t(part.y - copy.window.y) * size_t(copy.window.w) * 4 +
                       size_t(part.x - copy.window.x) * 4;
        stretchBilinear(texture.pixels().data(), texture.width(), copy.src, copy.w, copy.h, copy.flip, part,
                        out, copy.window.w * 4);
    };
    if (SDL_RectEmpty(&had)) {
        stretch(all);
    } else {
        // Above, below, then left and right of what was there.
        stretch({all.x, all.y, all.w, had.y - all.y});
        stretch({all.x, had.y + had.h, all.w, all.y + all.h - had.y - had.h});
        stretch({all.x, had.y, had.x - all.x, had.h});
        stretch({had.x + had.w, had.y, all.x + all.w - had.x - had.w, had.h});
    }
    copy.filled = all;
    // An SDL texture made earlier lacks the new pixels; dropping it makes sdlTextureOf upload them
    // afresh.
    copy.texture.reset();
}

namespace {

SpanBlend spanBlend(SDL_BlendMode mode) {
    if (mode == SDL_BLENDMODE_NONE) return SpanBlend::Copy;
    return mode == SDL_BLENDMODE_ADD ? SpanBlend::Add : SpanBlend::Blend;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// FNV-1a, continued from h, so several calls chain into one hash and their order counts. The bytes
// are taken as they lie in memory, so a struct passed here must have no padding.
uint64_t hashBytes(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

} // namespace

// A textured quad in pixels, as drawTriangles received it.
struct SdlRenderer::Quad {
    SDL_Vertex v[4];
    int indices[6];
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), output_(renderer), registry_(std::make_shared<Registry>()) {
    registry_->owner = this;
    SDL_RendererInfo info;
    // If the query fails the renderer counts as not software, which turns off the rounding, the
    // copies and the partial redraws.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Room for 1024 quads of 4 vertices and 6 indices before the arrays have to grow.
    vertices_.reserve(4096);
    indices_.reserve(6144);
    Size out = outputSize();
    // Until a caller sets a view, one unit is one pixel.
    setView(out, out);
}

SdlRenderer::~SdlRenderer() {
    // Cleared before the records are released, so none of them can call back into a renderer that
    // is going.
    registry_->owner = nullptr;
    for (SdlTextureData* data : registry_->live)
        data->release();
    // Released records do not take themselves out when they are destroyed later, so the set must
    // not keep their addresses.
    registry_->live.clear();
}

// The size of whatever is drawn into now: the bound target texture if there is one, otherwise the
// output of renderer_, which is the page's while a page is open.
Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    return {float(w), float(h)};
}

void SdlRenderer::setView(Size visible, Size pixels) {
    ViewTransform view;
    // An empty visible size gives scale 1 instead of a division by zero.
    view.scale = {visible.width > 0 ? pixels.width / visible.width : 1,
                  visible.height > 0 ? pixels.height / visible.height : 1};
    view.visibleHeight = visible.height;
    setView(view);
}

void SdlRenderer::setView(const ViewTransform& view) {
    scaleX_ = view.scale.x;
    scaleY_ = view.scale.y;
    offsetX_ = view.offset.x;
    // The pixel row of design height 0, since design y grows upwards and pixel rows grow
    // downwards. With offset 0, visible height 320 and scale 2 it is 640, and a point at y = 100
    // lands on row 640 - 200 = 440.
    height_ = view.offset.y + view.visibleHeight * view.scale.y;
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    // Makes sure the record exists, as the casts of backendData below and in queueCopy rely on it.
    if (texture && !keepRecord(*texture)) return;
    // Leftover indices that make no whole triangle are dropped: 8 become 6.
    int count = indexCount - indexCount % 3;
    for (int i = 0; i < count; ++i) {
        // One index out of range rejects the whole call before anything is queued.
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    }
    auto toPixels = [&](const Vertex& v) {
        SDL_FPoint p{offsetX_ + v.position.x * scaleX_, height_ - v.position.y * scaleY_};
        // Whole pixels let neighbouring quads meet without a gap and let queueCopy treat a quad as
        // a rectangle of pixels.
        if (software_) p = {std::round(p.x), std::round(p.y)};
        return SDL_Vertex{p, {v.r, v.g, v.b, v.a}, {v.texCoord.x, v.texCoord.y}};
    };
    if (software_ && texture && vertexCount == 4 && count == 6) {
        Quad quad;
        for (int i = 0; i < 4; ++i)
            quad.v[i] = toPixels(vertices[i]);
        std::copy(indices, indices + 6, quad.indices);
        // On false no command has been queued, and the quad goes on to the triangles below.
        if (queueCopy(*texture, quad, blend)) return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(*texture);
        if (!sdlTexture) return;
    }
    auto* data = texture ? static_cast<SdlTextureData*>(texture->backendData.get()) : nullptr;
    SDL_BlendMode mode = sdlBlend(blend);
    // Triangles join the last command if texture and blend agree. A copy in between starts a new
    // command, because the queue's order is the drawing order.
    if (commands_.empty() || commands_.back().copy || commands_.back().texture != sdlTexture ||
        commands_.back().blend != mode)
        commands_.push_back(
            {sdlTexture, data ? data->serial : 0, mode, false, int(indices_.size()), 0, {}, {}, {}, {}, 0});
    // The commands share one vertex array, so the caller's indices are shifted by what it already
    // holds.
    int base = int(vertices_.size());
    for (int i = 0; i < vertexCount; ++i)
        vertices_.push_back(toPixels(vertices[i]));
    for (int i = 0; i < count; ++i)
        indices_.push_back(base + indices[i]);
    commands_.back().indexCount += count;
}

// Queues a textured quad as a rectangle copy if it is exactly that: one tint, upright sides, two
// triangles that fill it and whole texels. Otherwise it returns false and the caller draws
// triangles. Works on rounded positions, so it is called in software alone.
bool SdlRenderer::queueCopy(const Texture& texture, const Quad& quad, BlendMode blend) {
    const SDL_Vertex* v = quad.v;
    // One colour, corners on two columns and two rows, and the picture's axes along the target's.
    for (int i = 1; i < 4; ++i) {
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    }
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& c : quad.v) {
        x0 = std::min(x0, c.position.x), x1 = std::max(x1, c.position.x);
        y0 = std::min(y0, c.position.y), y1 = std::max(y1, c.position.y);
    }
    if (x1 <= x0 || y1 <= y0) return false;
    // Negative means not seen yet. Two corners on the same side must then agree on their texture
    // coordinate, which rules out turned or skewed pictures.
    float uLeft = -1, uRight = -1, vTop = -1, vBottom = -1;
    int corners = 0;
    for (const SDL_Vertex& c : quad.v) {
        bool left = c.position.x == x0, top = c.position.y == y0;
        if (!left && c.position.x != x1) return false;
        if (!top && c.position.y != y1) return false;
        // One bit a corner: left top 8, left bottom 4, right top 2, right bottom 1. Four different
        // corners add up to 15; a doubled corner leaves a bit out.
        corners |= 1 << (int(left) * 2 + int(top));
        float& u = left ? uLeft : uRight;
        float& t = top ? vTop : vBottom;
        if ((u >= 0 && u != c.tex_coord.x) || (t >= 0 && t != c.tex_coord.y)) return false;
        u = c.tex_coord.x;
        t = c.tex_coord.y;
    }
    if (corners != 15) return false;
    // Two triangles that share a diagonal: the corner each one leaves out lies opposite the other's.
    int missing[2];
    // Indices 0,1,2 and 2,1,3 set bits 7 and 14, so the corners left out are 3 and 0. A triangle
    // that repeats an index has fewer than three bits and is refused.
    for (int t = 0; t < 2; ++t) {
        int used = 0;
        for (int i = 0; i < 3; ++i)
            used |= 1 << quad.indices[t * 3 + i];
        if (__builtin_popcount(used) != 3) return false;
        missing[t] = __builtin_ctz(~used & 15);
    }
    const SDL_FPoint &a = v[missing[0]].position, &b = v[missing[1]].position;
    // Corners sharing a column or row are not opposite, so the triangles would overlap and leave
    // part of the rectangle bare.
    if (a.x == b.x || a.y == b.y) return false;

    // Whole texels only: anything else is left to SDL's triangles.
    const float texW = float(texture.width()), texH = float(texture.height());
    // Allows for float error alone: 0.25 of 64 texels is 16 and passes, 0.3 is 19.2 and fails.
    auto texel = [](float t, float size, int* out) {
        float p = t * size;
        *out = pixelInt(std::round(p));
        return std::fabs(p - float(*out)) < 0.01f;
    };
    int su0, su1, sv0, sv1;
    if (!texel(std::min(uLeft, uRight), texW, &su0) || !texel(std::max(uLeft, uRight), texW, &su1) ||
        !texel(std::min(vTop, vBottom), texH, &sv0) || !texel(std::max(vTop, vBottom), texH, &sv1))
        return false;
    SDL_Rect src{su0, sv0, su1 - su0, sv1 - sv0};
    // Keeps the rectangle inside the picture: its pixels are later read directly, with no further
    // bounds check.
    if (src.w <= 0 || src.h <= 0 || su0 < 0 || sv0 < 0 || su1 > texture.width() || sv1 > texture.height())
        return false;
    SDL_Rect dst{pixelInt(x0), pixelInt(y0), pixelInt(x1 - x0), pixelInt(y1 - y0)};
    // A larger texture coordinate at the left or top edge means that the picture is mirrored along
    // that axis.
    int flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);

    auto& data = *static_cast<SdlTextureData*>(texture.backendData.get());
    SDL_Color mod = v[0].color;
    SDL_BlendMode mode = sdlBlend(blend);
    // Opaque texels under full alpha look the same copied as blended. The copy costs less, and
    // planVisible lets it hide what lies below.
    if (blend == BlendMode::Alpha && mod.a == 255 && regionOpaque(data, texture, src))
        mode = SDL_BLENDMODE_NONE;

    // Into a canvas of known pixels the copy is drawn here from the picture's pixels; elsewhere SDL
    // draws it from its texture.
    const bool own = canvas().has_value();
    // Stays null for a copy drawn from our own pixels; send tells the two kinds apart by it.
    SDL_Texture* from = nullptr;
    SDL_Rect fromRect = src;
    const uint8_t* pixels = texture.pixels().data();
    int pitch = texture.width() * 4;
    StretchedCopy* stretched = nullptr;
    SDL_Point origin{};
    // Past this branch the copy is one texel a pixel, since a flip or another size is first worked
    // into a stretched copy.
    if (flip || src.w != dst.w || src.h != dst.h) {
        stretched = stretchedCopy(texture, src, dst, SDL_RendererFlip(flip));
        if (!stretched) return false;
        // Drawn here, a copy is stretched only where it is drawn; SDL draws from it whole.
        if (!own) {
            fillCopy(texture, *stretched, stretched->window);
            if (!(from = sdlTextureOf(*stretched))) return false;
        }
        // Where the whole w x h picture begins, taken before dst shrinks to the window. With dst
        // {-100,0,400,300} and a window {100,0,300,300}, dst becomes {0,0,300,300} while origin
        // stays {-100,0}, from which drawOwn finds its place in the picture.
        origin = {dst.x, dst.y};
        // Left null because the copy's buffer may be replaced before the flush; drawOwn asks the
        // copy for it when it draws.
        pixels = nullptr;
        pitch = 0;
        const SDL_Rect& window = stretched->window;
        fromRect = {0, 0, window.w, window.h};
        dst = {dst.x + window.x, dst.y + window.y, window.w, window.h};
    } else if (!own && !(from = textureFor(texture))) {
        return false;
    }
    // The blend mode is NONE just for opaque pixels under full alpha, so a copy that also spans
    // the output leaves nothing visible beneath it.
    if (mode == SDL_BLENDMODE_NONE && dst.x <= 0 && dst.y <= 0) {
        Size out = outputSize();
        // What came before is hidden. The clear stays: it is what a redraw of changed parts starts
        // from, and drawing leaves it out while this copy covers it.
        if (float(dst.x + dst.w) >= out.width && float(dst.y + dst.h) >= out.height) discardCommands();
    }
    // fromRect is where the pixels are read, while src goes in as the part of the picture shown.
    // For a stretched copy fromRect is merely the window's size, so without src two parts of a
    // picture drawn alike would hash the same.
    commands_.push_back({from, data.serial, mode, true, 0, 0, fromRect, dst, mod, src, flip, pixels, pitch,
                         stretched, &texture, origin});
    return true;
}

// What a picture drawn at another size (or flipped) is copied from; null: SDL's triangles draw it.
// A large picture is stretched on first ask, only where it shows (STRETCH_AT_ONCE); a small one gets
// its copy when the size comes again. A copy that no longer holds all that shows is made whole.
SdlRenderer::StretchedCopy* SdlRenderer::stretchedCopy(const Texture& texture, const SDL_Rect& src,
                                                       const SDL_Rect& dst, SDL_RendererFlip flip) {
    auto& data = *static_cast<SdlTextureData*>(texture.backendData.get());
    const Size out = outputSize();
    const SDL_Rect target{0, 0, int(out.width), int(out.height)};
    SDL_Rect shows;
    // A picture wholly outside the target gets no copy and is not remembered either.
    if (!SDL_IntersectRect(&dst, &target, &shows)) return nullptr;
    // From here on shows is measured from the picture's own corner, as window and filled are.
    shows.x -= dst.x;
    shows.y -= dst.y;
    const SDL_Rect whole{0, 0, dst.w, dst.h};
    auto it = std::find_if(data.copies.begin(), data.copies.end(), [&](const StretchedCopy& c) {
        return sameRect(c.src, src) && c.w == dst.w && c.h == dst.h && c.flip == flip;
    });
    auto pixelsOf = [](const SDL_Rect& r) { return CopyPixels(size_t(r.w) * size_t(r.h) * 4); };
    if (it == data.copies.end()) {
        // Without pixels the entry just notes that the size was asked for; the next ask finds it
        // and allocates.
        StretchedCopy asked{src, dst.w, dst.h, flip, {}, whole, {}, tick_, tick_, nullptr};
        // The visible part counts, not the whole: 100 x 30 showing is 3000 pixels and waits, 64 x
        // 64 is 4096 and is stretched now. The product is taken in 64 bits.
        if (int64_t(shows.w) * shows.h >= STRETCH_AT_ONCE) {
            asked.window = shows;
            asked.pixels = pixelsOf(shows);
            // Tells clear to look for copies that are not asked for again.
            freshCopies_ = true;
        }
        data.copies.push_back(std::move(asked));
        return data.copies.back().ready() ? &data.copies.back() : nullptr;
    }
    it->lastUsed = tick_;
    // Also reached when a picture has moved and shows more than the window held; the whole size
    // then spares further reallocations.
    if (!it->ready() || !contains(it->window, shows)) {
        it->window = whole;
        // The new buffer has another row length and unwritten pixels, so nothing of the old
        // filling counts.
        it->filled = {};
        it->pixels = pixelsOf(whole);
        it->texture.reset();
    }
    // Still null if the allocation failed, and the picture falls back to triangles.
    return it->ready() ? &*it : nullptr;
}

void SdlRenderer::flush() {
    // drawn_ describes the pixels of the default output. Drawing there without recording it makes
    // the record wrong, so it is dropped; flushDamage writes it anew after calling this.
    if (page_ < 0 && !SDL_GetRenderTarget(renderer_) && (pendingClear_ || !commands_.empty())) drawn_.reset();
    sendVisible();
    discardPending();
}

// Works out which parts of the queued commands will be seen. In a span, count 0 means hidden, a
// negative count means draw it whole, and a positive one gives that many rectangles in pieces_
// from first on.
void SdlRenderer::planVisible() {
    Size out = outputSize();
    const SDL_Rect whole{0, 0, int(out.width), int(out.height)};
    SDL_Rect clip = whole;
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    occlusion_.reset(clip);
    pieces_.clear();
    spans_.assign(commands_.size(), Span{});
    // From the last command to the first, because what is drawn later hides what was drawn
    // earlier.
    for (size_t i = commands_.size(); i-- > 0;) {
        const Command& c = commands_[i];
        if (!c.copy) {
            // Triangles are drawn whole or not at all: their box can be tested but they are not
            // cut into pieces.
            if (occlusion_.hidden(boxOf(c))) spans_[i] = {0, 0};
            continue;
        }
        // Copies are drawn one texel a pixel, so any part of one is a copy of the same part.
        if (c.src.w == c.dst.w && c.src.h == c.dst.h) {
            const int first = int(pieces_.size());
            if (occlusion_.visibleParts(c.dst, pieces_)) spans_[i] = {first, int(pieces_.size()) - first};
        }
        // Comes after the copy's own visibility is settled, or it would hide itself. Blended
        // copies and triangles let what is below show through, so they cover nothing.
        if (c.blend == SDL_BLENDMODE_NONE && c.mod.a == 255) occlusion_.cover(c.dst);
    }
    clearPieces_.clear();
    // The clear reaches past the clip; what the clip leaves out is never covered.
    if (pendingClear_ && (!sameRect(clip, whole) || !occlusion_.visibleParts(whole, clearPieces_))) {
        clearPieces_.assign(1, whole);
    }
}

void SdlRenderer::sendVisible() {
    planVisible();
    // No pieces means that opaque copies hide the whole background, and the clear is left out.
    if (pendingClear_ && !clearPieces_.empty()) {
        SDL_SetRenderDrawColor(renderer_, pendingClear_->r, pendingClear_->g, pendingClear_->b,
                               pendingClear_->a);
        Size out = outputSize();
        // SDL_RenderClear ignores the clip, so it fills the bars beside a scene as well.
        if (clearPieces_.size() == 1 && clearPieces_[0].w == int(out.width) &&
            clearPieces_[0].h == int(out.height)) {
            SDL_RenderClear(renderer_);
        } else {
            // The colour must replace what is there, whatever blend mode the last drawing set.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRects(renderer_, clearPieces_.data(), int(clearPieces_.size()));
        }
    }
    for (size_t i = 0; i < commands_.size(); ++i)
        send(commands_[i], spans_[i]);
}

void SdlRenderer::send(const Command& c, const Span& span) {
    if (span.count == 0) return;
    // Copies queued for a canvas have no texture and are blended here in their turn.
    if (c.copy && !c.texture) {
        drawOwn(c, span);
        return;
    }
    setBlend(c.texture, c.blend);
    if (!c.copy) {
        // The indices already count from the start of the shared array, so the vertices are passed
        // whole and just the index range is cut out.
        SDL_RenderGeometry(renderer_, c.texture, vertices_.data(), int(vertices_.size()),
                           indices_.data() + c.firstIndex, c.indexCount);
        return;
    }
    // Set for each copy because the modulation stays on the texture and several commands may share
    // one.
    SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetTextureAlphaMod(c.texture, c.mod.a);
    if (span.count < 0) {
        SDL_RenderCopy(renderer_, c.texture, &c.src, &c.dst);
        return;
    }
    for (int i = span.first; i < span.first + span.count; ++i) {
        const SDL_Rect& to = pieces_[size_t(i)];
        // The piece's offset in dst is also its offset in src, as the sizes match: for dst.x 100
        // and a piece at 110, reading starts 10 texels into src.
        const SDL_Rect from{c.src.x + to.x - c.dst.x, c.src.y + to.y - c.dst.y, to.w, to.h};
        SDL_RenderCopy(renderer_, c.texture, &from, &to);
    }
}

void SdlRenderer::setOutputSurface(std::function<SDL_Surface*()> surface) {
    // Kept as a function and asked again by canvas, so a surface replaced in between, as after a
    // resize, is picked up.
    outputSurface_ = std::move(surface);
}

// The pixels that drawing may write directly, if any: the open page's, or the output surface in
// software. Empty when a target texture is bound, the surface needs locking or its format is not
// one that blendSpan is told about here.
std::optional<SdlRenderer::Canvas> SdlRenderer::canvas() const {
    if (page_ >= 0) {
        SDL_Surface* page = pages_[page_].surface.get();
        return Canvas{static_cast<uint8_t*>(page->pixels), page->pitch, page->w, page->h, PixelOrder::Rgba};
    }
    if (!software_ || !outputSurface_ || SDL_GetRenderTarget(renderer_)) return std::nullopt;
    SDL_Surface* surface = outputSurface_();
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return std::nullopt;
    Canvas canvas{static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h,
                  PixelOrder::Rgba};
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGBA32) return canvas;
    // Both are 32-bit words with blue in the lowest byte, which in little-endian memory reads B,
    // G, R and then the fourth byte.
    const bool word = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    if (!word || SDL_BYTEORDER != SDL_LIL_ENDIAN) return std::nullopt;
    canvas.order = PixelOrder::Bgra;
    return canvas;
}

void SdlRenderer::drawOwn(const Command& c, const Span& span) {
    const std::optional<Canvas> out = canvas();
    if (!out) return;
    // What SDL has queued lands first.
    SDL_RenderFlush(renderer_);
    SpanOp op;
    op.blend = spanBlend(c.blend);
    op.order = out->order;
    const uint8_t tint[4] = {c.mod.r, c.mod.g, c.mod.b, c.mod.a};
    std::copy(std::begin(tint), std::end(tint), op.tint);
    // These writes bypass SDL, so both the canvas's edges and the clip that SDL would apply are
    // enforced here.
    SDL_Rect clip{0, 0, out->width, out->height};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect set;
        SDL_RenderGetClipRect(renderer_, &set);
        if (!SDL_IntersectRect(&clip, &set, &clip)) return;
    }
    auto draw = [&](const SDL_Rect& to) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&to, &clip, &part)) return;
        const uint8_t* from = c.pixels;
        int pitch = c.pitch;
        // The part's place in the source, offset as in send; replaced below for a stretched copy.
        SDL_Point at{c.src.x + part.x - c.dst.x, c.src.y + part.y - c.dst.y};
        if (StretchedCopy* copy = c.stretched) {
            // Where the part lies in the stretched picture, then in the copy's window of it.
            const SDL_Rect need{part.x - c.origin.x, part.y - c.origin.y, part.w, part.h};
            // Must run before the pixels are read: this is where a copy drawn on a canvas gets
            // stretched, as far as it shows.
            fillCopy(*c.source, *copy, need);
            from = copy->pixels.data();
            pitch = copy->window.w * 4;
            at = {need.x - copy->window.x, need.y - copy->window.y};
        }
        from += size_t(at.y) * size_t(pitch) + size_t(at.x) * 4;
        uint8_t* row = out->pixels + size_t(part.y) * size_t(out->pitch) + size_t(part.x) * 4;
        for (int y = 0; y < part.h; ++y, from += pitch, row += out->pitch)
            blendSpan(op, from, row, size_t(part.w));
    };
    if (span.count < 0) {
        draw(c.dst);
        return;
    }
    for (int i = span.first; i < span.first + span.count; ++i)
        draw(pieces_[size_t(i)]);
}

// Opens a page, a picture of our own pixels that drawing goes to until endPage. False when a page
// is open already or there is no canvas, as on a GPU; the caller then uses target textures.
bool SdlRenderer::beginPage(int slot, int width, int height) {
    if (slot < 0 || slot >= TARGET_SLOTS || page_ >= 0 || width <= 0 || height <= 0 || !canvas())
        return false;
    Page& page = pages_[slot];
    if (!page.surface || page.surface->w != width || page.surface->h != height) {
        flush();
        (void)std::exchange(page, Page{}); // its renderer, surface and pixels go in that order
        // The bytes are left unwritten. The fresh Page has no drawn record, so flushIntoPage finds
        // nothing to compare with and does not rely on them.
        page.pixels.reset(static_cast<uint8_t*>(std::malloc(size_t(width) * size_t(height) * 4)));
        if (page.pixels)
            page.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(page.pixels.get(), width, height, 32,
                                                                  width * 4, SDL_PIXELFORMAT_RGBA32));
        if (page.surface) page.sdl.reset(SDL_CreateSoftwareRenderer(page.surface.get()));
        // One test covers three steps: each is tried only if the one before succeeded, so any
        // failure leaves sdl null.
        if (!page.sdl) {
            log("Renderer: cannot make a %dx%d page: %s", width, height, SDL_GetError());
            (void)std::exchange(page, Page{});
            return false;
        }
    }
    // What is queued belongs to the output, so it must be sent before renderer_ changes.
    flush();
    renderer_ = page.sdl.get();
    page_ = slot;
    return true;
}

void SdlRenderer::endPage() {
    if (page_ < 0) return;
    // Sent while renderer_ is still the page's.
    flush();
    // SDL may hold drawing back in a batch, while pagePixels reads the memory directly.
    SDL_RenderFlush(renderer_);
    renderer_ = output_;
    page_ = -1;
}

bool SdlRenderer::flushIntoPage(int from, int to) {
    if (page_ < 0 || !pendingClear_) {
        flush();
        return true;
    }
    Page& page = pages_[page_];
    const int h = page.surface->h;
    // Clamped in this order, to is never below from; an empty range is allowed and gives an empty
    // need.
    from = std::clamp(from, 0, page.surface->w);
    to = std::clamp(to, from, page.surface->w);
    const SDL_Rect need{from, 0, to - from, h};
    std::vector<Drawn> now = describePending();
    std::optional<SDL_Rect> damage = differences(page.drawn, now);
    // Stored even when little or nothing is drawn below; page.valid then says how much of the page
    // matches it.
    page.drawn = {*pendingClear_, std::move(now)};
    // What differs outside the columns asked for is left for later: the page's pixels are then
    // right only in those columns.
    SDL_Rect inside{};
    if (damage && SDL_IntersectRect(&*damage, &page.valid, &inside) && !contains(need, inside))
        damage.reset();
    // No usable comparison is left, so the old columns count for nothing and the band shrinks to
    // those asked for.
    if (!damage) page.valid = {};
    // The columns asked for and those still right, drawn together as one band, within the caller's
    // clip (the scene's area), which then holds again.
    const SDL_Rect band = hull(page.valid, need);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Rect set{}, clip = band;
    if (clipped) SDL_RenderGetClipRect(renderer_, &set);
    // Nothing to show yet, as for the incoming page in the first frame of a turn.
    if (SDL_RectEmpty(&band) || (clipped && !SDL_IntersectRect(&band, &set, &clip))) {
        page.valid = {};
        discardPending();
        return false;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    bool drawn = true;
    if (SDL_RectEmpty(&page.valid)) {
        // With a narrower clip the background still fills the whole page while the commands stop
        // at the clip, so just the band becomes valid.
        flush();
    } else {
        // Differences where the pixels were right, and the new columns either side of them.
        const SDL_Rect& valid = page.valid;
        // With columns 600 to 800 valid and 500 to 800 needed, the new strip is {500,0,100,h} and
        // the one on the right is empty; the area is the hull of that strip and the differences.
        const int right = valid.x + valid.w;
        SDL_Rect area = hull(inside, {band.x, 0, valid.x - band.x, h});
        area = hull(area, {right, 0, band.x + band.w - right, h});
        drawn = drawDamage(area, nullptr);
    }
    page.valid = band;
    // The caller's clip comes back as it was, or none if none was set.
    SDL_RenderSetClipRect(renderer_, clipped ? &set : nullptr);
    return drawn;
}

const uint8_t* SdlRenderer::pagePixels(int slot) const {
    if (slot < 0 || slot >= TARGET_SLOTS || !pages_[slot].surface) return nullptr;
    return static_cast<const uint8_t*>(pages_[slot].surface->pixels);
}

// Drops the pages' SDL textures but keeps their pixels and records, so the next turn can still
// redraw just the differences; textureFor makes the textures again when needed.
void SdlRenderer::releasePageTextures() {
    for (Page& page : pages_)
        page.textures.clear();
}

SDL_Texture* SdlRenderer::sdlTextureOf(StretchedCopy& copy) {
    // Still current, because fillCopy and stretchedCopy drop the texture whenever the pixels
    // change.
    if (copy.texture) return copy.texture.get();
    copy.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         copy.window.w, copy.window.h));
    if (copy.texture) SDL_UpdateTexture(copy.texture.get(), nullptr, copy.pixels.data(), copy.window.w * 4);
    return copy.texture.get();
}

SdlRenderer::Drawn SdlRenderer::describe(const Command& c) const {
    Drawn d;
    // The serial stands in for the texture, so the hash holds no address.
    const uint64_t fields[] = {c.serial, uint64_t(c.blend), uint64_t(c.copy)};
    d.hash = hashBytes(14695981039346656037ull, fields, sizeof(fields));
    if (c.copy) {
        d.hash = hashBytes(d.hash, &c.src, sizeof(c.src));
        d.hash = hashBytes(d.hash, &c.dst, sizeof(c.dst));
        d.hash = hashBytes(d.hash, &c.mod, sizeof(c.mod));
        const int shown[5] = {c.shown.x, c.shown.y, c.shown.w, c.shown.h, c.flip};
        d.hash = hashBytes(d.hash, shown, sizeof(shown));
    } else {
        // Hashes the vertices the indices lead to and not the index values. Those shift when an
        // earlier command grows, and this command would then seem changed though it draws the
        // same.
        for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            const SDL_Vertex& v = vertices_[size_t(indices_[size_t(i)])];
            d.hash = hashBytes(d.hash, &v, sizeof(v));
        }
    }
    d.box = boxOf(c);
    return d;
}

SDL_Rect SdlRenderer::boxOf(const Command& c) const {
    SDL_Rect box = c.dst;
    if (!c.copy) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            const SDL_Vertex& v = vertices_[size_t(indices_[size_t(i)])];
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        // Width and height are measured from the floored corner: for x from 10.4 to 20.2 that is
        // ceil(20.2 - 10) = 11, so the box spans 10 to 21 before the margin is added.
        box = {pixelInt(std::floor(x0)), pixelInt(std::floor(y0)), pixelInt(std::ceil(x1 - std::floor(x0))),
               pixelInt(std::ceil(y1 - std::floor(y0)))};
    }
    // A pixel around it: filtering and edge rounding reach that far.
    return {box.x - 1, box.y - 1, box.w + 2, box.h + 2};
}

// Draws the queue into the default output, in software just where it differs from the last frame,
// and leaves the rectangle in changed_. False means that nothing was drawn.
bool SdlRenderer::flushChanges() {
    const Size out = outputSize();
    changed_ = {0, 0, int(out.width), int(out.height)};
    // A partial redraw needs the last frame's pixels still in place and a clear colour to start
    // from; otherwise the queue is drawn whole.
    if (!software_ || page_ >= 0 || SDL_GetRenderTarget(renderer_) || !pendingClear_) {
        flush();
        return true;
    }
    return flushDamage(drawn_, &changed_);
}

std::vector<SdlRenderer::Drawn> SdlRenderer::describePending() const {
    std::vector<Drawn> now;
    now.reserve(commands_.size());
    for (const Command& c : commands_)
        now.push_back(describe(c));
    return now;
}

// The rectangle in which two frames differ. Empty means they match, while nullopt means that they
// cannot be compared and the frame must be drawn whole.
std::optional<SDL_Rect> SdlRenderer::differences(const std::optional<DrawnFrame>& drawn,
                                                 const std::vector<Drawn>& now) const {
    // Commands are compared by their position in the list, so a different number of them cannot be
    // lined up.
    if (!drawn || drawn->list.size() != now.size() ||
        std::memcmp(&drawn->clear, &*pendingClear_, sizeof(SDL_Color)) != 0)
        return std::nullopt;
    SDL_Rect damage{0, 0, 0, 0};
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].hash == drawn->list[i].hash) continue;
        // Both boxes count: the old one so that the picture is wiped where it was, the new one so
        // that it appears where it is now.
        for (const SDL_Rect& box : {now[i].box, drawn->list[i].box})
            SDL_UnionRect(&damage, &box, &damage);
    }
    return damage;
}

bool SdlRenderer::flushDamage(std::optional<DrawnFrame>& drawn, SDL_Rect* changed) {
    std::vector<Drawn> now = describePending();
    const std::optional<SDL_Rect> damage = differences(drawn, now);
    if (!damage) {
        // Copied first because flush resets pendingClear_.
        const SDL_Color clearColor = *pendingClear_;
        flush();
        // Written after flush, which drops drawn_ when it draws into the default output.
        drawn = {clearColor, std::move(now)};
        return true;
    }
    // The clear colour was just found equal, so the list alone needs replacing.
    drawn->list = std::move(now);
    return drawDamage(*damage, changed);
}

// Redraws one rectangle of the current target from the queue and empties the queue. Needs a
// pending clear, and the pixels outside the rectangle must already be right. Returns false if
// nothing of it lies inside the clip.
bool SdlRenderer::drawDamage(SDL_Rect damage, SDL_Rect* changed) {
    const SDL_Color clearColor = *pendingClear_;
    // Nothing is drawn past the clip (the bars beside a scene).
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Rect clip{};
    if (clipped) {
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&damage, &clip, &damage)) damage = {0, 0, 0, 0};
    }
    if (changed) *changed = damage;
    if (SDL_RectEmpty(&damage)) {
        discardPending();
        return false;
    }
    // Only the damaged rectangle is drawn again: its background, then whatever reaches into it.
    SDL_RenderSetClipRect(renderer_, &damage);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Filled as a rectangle because SDL_RenderClear would wipe the rest of the picture too.
    SDL_RenderFillRect(renderer_, &damage);
    // Runs after the clip is set to the damage, so visibility is worked out for that rectangle
    // alone.
    planVisible();
    for (size_t i = 0; i < commands_.size(); ++i) {
        const SDL_Rect box = boxOf(commands_[i]);
        if (SDL_HasIntersection(&box, &damage)) send(commands_[i], spans_[i]);
    }
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    discardPending();
    return true;
}

// One hash for the whole queue, used to skip a frame equal to the last. It tells that something
// differs, not where; describe serves for that.
uint64_t SdlRenderer::pendingSignature() const {
    uint64_t h = 14695981039346656037ull;
    if (pendingClear_) h = hashBytes(h, &*pendingClear_, sizeof(SDL_Color));
    for (const Command& c : commands_) {
        // The index ranges belong in it because the vertices and indices are hashed as two plain
        // runs, which do not show where one command ends and the next begins.
        const uint64_t fields[] = {c.serial, uint64_t(c.blend), uint64_t(c.copy), uint64_t(c.firstIndex),
                                   uint64_t(c.indexCount)};
        h = hashBytes(h, fields, sizeof(fields));
        if (c.copy) {
            const SDL_Rect rects[] = {c.src, c.dst, c.shown};
            h = hashBytes(h, rects, sizeof(rects));
            h = hashBytes(h, &c.mod, sizeof(c.mod));
            h = hashBytes(h, &c.flip, sizeof(c.flip));
        }
    }
    h = hashBytes(h, vertices_.data(), vertices_.size() * sizeof(SDL_Vertex));
    return hashBytes(h, indices_.data(), indices_.size() * sizeof(int));
}

// Sends the queue into a slot's texture, which the caller must have bound with setTarget, as the
// slot's record is what the queue is compared with. False when the texture already shows it.
bool SdlRenderer::flushIntoSlot(int slot) {
    if (slot < 0 || slot >= TARGET_SLOTS) return false;
    Target& target = targets_[slot];
    // In software the texture keeps its pixels: only what changed is drawn again.
    if (software_ && pendingClear_) return flushDamage(target.drawn);
    // Otherwise it is all or nothing: the same signature keeps the texture as it is, another one
    // draws it whole.
    uint64_t signature = pendingSignature();
    if (target.signature == signature) {
        discardPending();
        return false;
    }
    flush();
    target.signature = signature;
    return true;
}

void SdlRenderer::discardPending() {
    pendingClear_.reset();
    discardCommands();
}

void SdlRenderer::discardCommands() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

// Starts a new picture. Whatever is queued is dropped unsent, since the clear would paint over it,
// and this also makes it possible to erase copies below that commands pointed at.
void SdlRenderer::clear(SDL_Color color) {
    discardPending();
    pendingClear_ = color;
    ++tick_;
    if (freshCopies_) forgetFreshCopies();
    // Checked every 32 clears, so a copy goes when it has been unused for 121 to 152 of them.
    if (tick_ % 32 == 0) forgetUnusedCopies();
}

// A copy made on first ask and not asked for in the next frame is let go at once: a picture whose
// size changes every frame would otherwise keep a screenful of pixels for each size it passed.
void SdlRenderer::forgetFreshCopies() {
    // Set again below if a copy is still too young to judge, so the next clear looks once more.
    freshCopies_ = false;
    for (SdlTextureData* data : registry_->live) {
        std::erase_if(data->copies, [&](StretchedCopy& c) {
            // A copy asked for again after a later clear has another lastUsed and falls under
            // COPY_LIFETIME instead.
            if (!c.ready() || c.lastUsed != c.made) return false;
            // A page turn clears twice a frame, once for each scene. A copy made at tick 10 is
            // asked for again at 12, so it must outlast that clear and goes at 13.
            if (tick_ - c.made > 2) return true;
            freshCopies_ = true;
            return false;
        });
    }
}

void SdlRenderer::forgetUnusedCopies() {
    for (SdlTextureData* data : registry_->live) {
        std::erase_if(data->copies,
                      [&](const StretchedCopy& c) { return tick_ - c.lastUsed > COPY_LIFETIME; });
    }
}

size_t SdlRenderer::stretchedCopyBytes() const {
    // Four bytes a pixel, eight once SDL holds a texture of it as well: a 100 x 50 window then
    // counts as 40000.
    size_t bytes = 0;
    for (const SdlTextureData* data : registry_->live)
        for (const StretchedCopy& c : data->copies)
            if (c.ready()) bytes += size_t(c.window.w) * size_t(c.window.h) * (c.texture ? 8 : 4);
    return bytes;
}

void SdlRenderer::setBlend(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        // Triangles without a texture take the renderer's draw blend mode.
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
}

bool SdlRenderer::keepRecord(const Texture& texture) {
    auto* data = dynamic_cast<SdlTextureData*>(texture.backendData.get());
    // A record made for another renderer, or released with one, does not count, because its
    // textures cannot be drawn with this one.
    if (data && data->registry == registry_ && !data->released) return true;
    int w = texture.width(), h = texture.height();
    // A picture with fewer pixels than its size calls for is refused, so the scans, stretches and
    // uploads can rely on w * h * 4 bytes.
    if (w <= 0 || h <= 0 || texture.pixels().size() < size_t(w) * size_t(h) * 4) return false;
    // Replacing a record destroys the old one, which lets its own renderer draw what it had queued
    // of the picture first.
    texture.backendData = std::make_unique<SdlTextureData>(registry_);
    return true;
}

SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    if (!keepRecord(texture)) return nullptr;
    auto* data = static_cast<SdlTextureData*>(texture.backendData.get());
    const int w = texture.width(), h = texture.height();
    if (page_ >= 0) {
        // A page's renderer has textures of its own.
        auto& kept = pages_[page_].textures;
        // Found by serial and not by address, which a later picture could share.
        for (auto& [serial, t] : kept)
            if (serial == data->serial) return t.get();
        std::unique_ptr<SDL_Texture, TargetDeleter> t(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!t) return nullptr;
        SDL_UpdateTexture(t.get(), nullptr, texture.pixels().data(), w * 4);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        kept.emplace_back(data->serial, std::move(t));
        return kept.back().second.get();
    }
    if (data->texture) return data->texture;
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!sdlTexture) {
        log("Renderer: cannot make a texture for %s: %s", texture.key().c_str(), SDL_GetError());
        return nullptr;
    }
    // Uploaded once, when the texture is made; later draws reuse it without looking at the pixels
    // again.
    SDL_UpdateTexture(sdlTexture, nullptr, texture.pixels().data(), w * 4);
    SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    data->texture = sdlTexture;
    return sdlTexture;
}

// Called while a picture's record is being destroyed. If a queued command uses the picture the
// whole queue is sent now, as commands can only be sent in order, and only then do the pages drop
// their textures of it.
void SdlRenderer::textureGoing(uint64_t serial) {
    for (const Command& c : commands_) {
        if (c.serial == serial) {
            flush();
            break;
        }
    }
    for (Page& page : pages_)
        std::erase_if(page.textures, [&](const auto& kept) { return kept.first == serial; });
}

SDL_Texture* SdlRenderer::targetTexture(int slot, int width, int height) {
    if (slot < 0 || slot >= TARGET_SLOTS) return nullptr;
    return keepTexture(targets_[slot], width, height, SDL_TEXTUREACCESS_TARGET);
}

SDL_Texture* SdlRenderer::scratchTexture(int width, int height) {
    return keepTexture(scratch_, width, height, SDL_TEXTUREACCESS_STREAMING);
}

SDL_Texture* SdlRenderer::keepTexture(Target& target, int width, int height, SDL_TextureAccess access) {
    if (width <= 0 || height <= 0) return nullptr;
    // The same size keeps the texture along with its record of what was drawn, which partial
    // redraws depend on.
    if (target.texture && target.width == width && target.height == height) return target.texture.get();
    flush();
    // A texture must not be destroyed while drawing is still directed into it.
    if (target.texture.get() == SDL_GetRenderTarget(renderer_)) SDL_SetRenderTarget(renderer_, nullptr);
    // Also forgets the signature and the drawn list, so the new, unwritten texture is drawn in
    // full.
    target = Target{};
    target.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height));
    if (!target.texture) {
        log("Renderer: cannot make a %dx%d %s texture: %s", width, height,
            access == SDL_TEXTUREACCESS_TARGET ? "render target" : "streaming", SDL_GetError());
        return nullptr;
    }
    target.width = width;
    target.height = height;
    SDL_SetTextureBlendMode(target.texture.get(),
                            access == SDL_TEXTUREACCESS_TARGET ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return target.texture.get();
}

void SdlRenderer::setTarget(SDL_Texture* target) {
    // Queued positions were worked out for the old target and must land there.
    flush();
    SDL_SetRenderTarget(renderer_, target);
}

void SdlRenderer::drawPixelGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount, SDL_BlendMode blend) {
    // Sends the queue first, so this geometry lies above what was drawn before it.
    flush();
    if (vertexCount <= 0 || indexCount <= 0) return;
    // This drawing is not in the record of the default output, so the next flushChanges must draw
    // everything.
    if (page_ < 0 && !SDL_GetRenderTarget(renderer_)) drawn_.reset();
    setBlend(texture, blend);
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
}

std::vector<uint8_t> SdlRenderer::readPixels() {
    // Without this the picture would lack the commands still queued.
    flush();
    Size size = outputSize();
    int w = int(size.width), h = int(size.height);
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        log("Renderer: cannot read the frame: %s", SDL_GetError());
        // An empty result stands for failure; saveScreenshot recognises it by the wrong size.
        return {};
    }
    return pixels;
}

} // namespace tb
