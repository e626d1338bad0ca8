/*
 * Works out what remains visible by clipping a rectangle to the bounds and cutting the stored
 * covers out of it one after another. A frame starts with reset(); after that, cover() adds to the
 * list that visibleParts() and hidden() read. A command has to be queried before its own rectangle
 * is added, or it would hide itself.
 */
#include "engine/sdl/Occlusion.h"

namespace tb {

namespace {

// More pieces than this cost more in calls than the hidden pixels save.
constexpr size_t MAX_PIECES = 16;
// Once the list is full, cover() ignores further rectangles: hidden things may then be drawn, but
// nothing visible is lost.
constexpr size_t MAX_COVERS = 32;

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// a without b: up to four rectangles (bands above and below, then left and right) appended to out.
void subtract(const SDL_Rect& a, const SDL_Rect& b, std::vector<SDL_Rect>& out) {
    SDL_Rect in;
    if (!SDL_IntersectRect(&a, &b, &in)) {
        out.push_back(a);
        return;
    }
    // The bands take the full width of a and the sides only the height of the overlap, so no
    // pieces overlap. Cutting {2,3,4,4} from {0,0,10,10} gives {0,0,10,3}, {0,7,10,3}, {0,3,2,4}
    // and {6,3,4,4}.
    if (in.y > a.y) out.push_back({a.x, a.y, a.w, in.y - a.y});
    if (in.y + in.h < a.y + a.h) out.push_back({a.x, in.y + in.h, a.w, a.y + a.h - in.y - in.h});
    if (in.x > a.x) out.push_back({a.x, in.y, in.x - a.x, in.h});
    if (in.x + in.w < a.x + a.w) out.push_back({in.x + in.w, in.y, a.x + a.w - in.x - in.w, in.h});
}

} // namespace

void Occlusion::reset(const SDL_Rect& bounds) {
    bounds_ = bounds;
    covers_.clear();
}

bool Occlusion::visibleParts(const SDL_Rect& r, std::vector<SDL_Rect>& out) const {
    SDL_Rect start;
    if (!SDL_IntersectRect(&r, &bounds_, &start)) return true;
    const size_t first = out.size();
    out.push_back(start);
    for (const SDL_Rect& cover : covers_) {
        scratch_.clear();
        // Starts at first, so entries the caller already had in out are neither cut nor removed.
        for (size_t i = first; i < out.size(); ++i)
            subtract(out[i], cover, scratch_);
        if (scratch_.size() > MAX_PIECES) {
            out.resize(first);
            return false;
        }
        out.resize(first);
        out.insert(out.end(), scratch_.begin(), scratch_.end());
        if (out.size() == first) return true;
    }
    return true;
}

bool Occlusion::hidden(const SDL_Rect& r) const {
    SDL_Rect seen;
    if (!SDL_IntersectRect(&r, &bounds_, &seen)) return true;
    // One cover must contain the whole visible part; a rectangle hidden only by several covers
    // together gives false here, though visibleParts() finds nothing left of it.
    for (const SDL_Rect& cover : covers_) {
        if (contains(cover, seen)) return true;
    }
    return false;
}

void Occlusion::cover(const SDL_Rect& r) {
    SDL_Rect seen;
    if (covers_.size() >= MAX_COVERS || !SDL_IntersectRect(&r, &bounds_, &seen)) return;
    for (const SDL_Rect& c : covers_) {
        if (contains(c, seen)) return;
    }
    covers_.push_back(seen);
}

} // namespace tb
