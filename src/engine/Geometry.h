/*
 * Defines the plain value types for positions, sizes, colours and transforms. Equality compares
 * floats exactly, with no tolerance, so a value recomputed by another route may differ. Colours
 * start as opaque white and a default transform is the identity, so an unset field leaves what it
 * multiplies unchanged.
 */
#pragma once
#include <cstdint>

namespace eng {

// Design points, origin bottom left, y up.
struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
};

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    // Assumes a width of zero or more: with -5 this edge lies left of minX(), and containsPoint()
    // is then false for any point.
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    // Inclusive of the edges, like a touch on the border of a button.
    bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
};

struct Color3 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr Color3() = default;
    constexpr Color3(uint8_t cr, uint8_t cg, uint8_t cb) : r(cr), g(cg), b(cb) {}
    constexpr bool operator==(Color3 o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr Color4() = default;
    constexpr Color4(uint8_t cr, uint8_t cg, uint8_t cb, uint8_t ca) : r(cr), g(cg), b(cb), a(ca) {}
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // For example, a=0, b=1, c=-1, d=0 takes (1, 0) to (0, 1), a quarter turn counterclockwise as
    // y is up.
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o) applies o first, then this.
    Affine operator*(const Affine& o) const;
    // Gives no error for a transform that flattens the plane, so a caller that must tell this case
    // apart tests a*d - b*c first.
    Affine inverse() const;
    static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
};

}  // namespace eng
