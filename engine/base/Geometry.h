/*
 * Small float and integer values with the arithmetic for placing things in two dimensions. They
 * own nothing and share no state, so they can be copied freely. Affine combines and inverts the
 * transforms that it applies to Vec2 points.
 */
#pragma once
// Plain value types shared by the whole engine: points, sizes, rectangles, colours, affine transforms.
#include <cstdint>

namespace tb {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    // Edges count as inside.
    bool containsPoint(Vec2 p) const {
        // A negative width or height contains no point, as the maximum then lies below the
        // minimum.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
};

// A rectangle of an output in whole pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static const Color3B WHITE, RED, GREEN;
};
// Defined out here because Color3B is still incomplete inside its own body.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine {
    // The braced returns below fill the fields in this order, so moving one changes every result.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr Affine identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o): apply o first, then this.
    Affine operator*(const Affine& o) const {
        // A shift by 10 in x times a scale by 2 takes x = 3 to 16; the other order gives 26.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the all-zero result sends every
        // point to the origin and avoids dividing by zero.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float id = 1.0f / det;
        // Undoes the shift as well: for scale 2 and tx 10, det is 4, a becomes 0.5 and tx becomes
        // -5, so 16 goes back to 3.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
};

} // namespace tb
