// Plain value types of the 2D engine: points, sizes, rectangles, colours and the
// affine transform. Design space is y-up with the origin at the bottom left.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  // Floats are compared exactly, so two results of different arithmetic for the same point may
  // count as different. Node::setPosition uses this test to skip unchanged positions.
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  // The point a fraction t of the way from this to `to`.
  Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
};
using Point = Vec2;

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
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
  // All four edges count as inside: Rect(0, 0, 10, 10) contains (10, 10), so two rectangles that
  // share an edge both contain the points on it.
  bool containsPoint(const Vec2& p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  // Rectangles that only touch count as intersecting. Rect(0, 0, 10, 10) and Rect(10, 0, 5, 5)
  // give true here, although intersection() returns zero size for them.
  bool intersectsRect(const Rect& r) const {
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  // The overlap of both rectangles; an empty rectangle when they do not overlap.
  Rect intersection(const Rect& r) const {
    // The overlap runs from the larger minimum to the smaller maximum: (0, 0, 10, 10) with (6, 4,
    // 10, 10) spans x 6 to 10 and y 4 to 10, which gives Rect(6, 4, 4, 6).
    float x0 = std::fmax(minX(), r.minX()), y0 = std::fmax(minY(), r.minY());
    float x1 = std::fmin(maxX(), r.maxX()), y1 = std::fmin(maxY(), r.maxY());
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
  // The defaults form the identity, which is why identity() can return an empty initializer.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static AffineTransform identity() { return {}; }
  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this applied after `first`: result(p) = this(first(p)).
  AffineTransform concat(const AffineTransform& first) const {
    // The order matters. If this scales by 2 and first moves by (3, 0), tx is 2 * 3 = 6; with the
    // roles swapped it is 3.
    AffineTransform r;
    r.a = a * first.a + c * first.b;
    r.b = b * first.a + d * first.b;
    r.c = a * first.c + c * first.d;
    r.d = b * first.c + d * first.d;
    r.tx = a * first.tx + c * first.ty + tx;
    r.ty = b * first.tx + d * first.ty + ty;
    return r;
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A zero determinant means the transform flattens the plane, as a scale of 0 does, and points
    // cannot be mapped back. Callers get the identity and no error.
    if (det == 0) return identity();
    AffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The translation is undone in the inverted axes. Scale 2 with tx 10 has det 4, so a becomes
    // 0.5 and tx becomes -20 / 4 = -5; x = 16 then maps back to 3.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
  }
  Rect applyToRect(const Rect& r) const;
};

}  // namespace engine
