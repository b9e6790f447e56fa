#include "engine/render/opaque_cover.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/texture2d.h"
#include "engine/render/frame_diff.h"
#include "engine/render/queue_executor.h"

namespace engine {

namespace {

// Textures remembered at most; past it the memory starts again (pointers of textures
// gone may be reused, which the version tells apart).
constexpr size_t kMostKnown = 4096;

bool allAlphaFull(const Texture2D& texture, const PixelRect& r) {
  const std::vector<uint8_t>& rgba = texture.pixels();
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* row = rgba.data() + (static_cast<size_t>(y) * texture.width() + r.x) * 4;
    for (int x = 0; x < r.w; ++x) {
      if (row[x * 4 + 3] != 255) return false;
    }
  }
  return true;
}

// Twice the signed area of triangle (a, b, p): which side of a->b the point lies on.
float side(const Vec2& a, const Vec2& b, const Vec2& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Turns the same way at every corner.
bool convexQuad(const Vec2 k[4]) {
  bool positive = false, negative = false;
  for (int i = 0; i < 4; ++i) {
    float s = side(k[i], k[(i + 1) % 4], k[(i + 2) % 4]);
    positive = positive || s > 0;
    negative = negative || s < 0;
    if (s == 0) return false;
  }
  return !(positive && negative);
}

bool insideQuad(const Vec2 k[4], const Vec2& p) {
  bool positive = false, negative = false;
  for (int i = 0; i < 4; ++i) {
    float s = side(k[i], k[(i + 1) % 4], p);
    positive = positive || s > 0;
    negative = negative || s < 0;
    if (s == 0) return false;  // on an edge: not surely filled
  }
  return !(positive && negative);
}

}  // namespace

size_t OpaqueTextures::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  for (int part : {k.x, k.y, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(part);
  return h;
}

bool OpaqueTextures::isOpaque(const Texture2D* texture, const PixelRect& texels) {
  const PixelRect r = intersectPixelRects(texels, PixelRect{0, 0, texture->width(), texture->height()});
  if (r.w <= 0 || r.h <= 0) return false;
  const Key key{texture, r.x, r.y, r.w, r.h};
  auto found = known_.find(key);
  if (found != known_.end() && found->second.version == texture->version) return found->second.opaque;
  if (known_.size() >= kMostKnown) known_.clear();
  Known known{texture->version, allAlphaFull(*texture, r)};
  known_[key] = known;
  return known.opaque;
}

namespace {

// The texels a quad's texture coordinates reach, one more on each side (filtering).
PixelRect texelsOf(const Vertex* v, const Texture2D& texture) {
  float u0 = v[0].u, u1 = u0, v0 = v[0].v, v1 = v0;
  for (int i = 1; i < 6; ++i) {
    u0 = std::min(u0, v[i].u); u1 = std::max(u1, v[i].u); v0 = std::min(v0, v[i].v); v1 = std::max(v1, v[i].v);
  }
  const int x0 = static_cast<int>(std::floor(u0 * texture.width())) - 1;
  const int y0 = static_cast<int>(std::floor(v0 * texture.height())) - 1;
  const int x1 = static_cast<int>(std::ceil(u1 * texture.width())) + 1;
  const int y1 = static_cast<int>(std::ceil(v1 * texture.height())) + 1;
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

PixelRect quadCover(const Texture2D* texture, BlendMode blend, const Vertex* v, const Rect* clip, const Size& design,
                    int pw, int ph, OpaqueTextures& textures);

}  // namespace

PixelRect opaqueCover(const Texture2D* texture, BlendMode blend, const Vertex* v, size_t count, const Rect* clip,
                      const Size& design, int pw, int ph, OpaqueTextures& textures) {
  if (count == 0 || count % 6 != 0 || blend == BlendMode::Additive) return PixelRect();
  PixelRect best;
  for (size_t i = 0; i < count; i += 6) {
    PixelRect cover = quadCover(texture, blend, v + i, clip, design, pw, ph, textures);
    if (static_cast<long>(cover.w) * cover.h > static_cast<long>(best.w) * best.h) best = cover;
  }
  return best;
}

namespace {

PixelRect quadCover(const Texture2D* texture, BlendMode blend, const Vertex* v, const Rect* clip, const Size& design,
                    int pw, int ph, OpaqueTextures& textures) {
  for (int i = 0; i < 6; ++i) {
    if (v[i].color.a != 255) return PixelRect();
  }
  if (blend == BlendMode::Alpha && texture && !textures.isOpaque(texture, texelsOf(v, *texture))) return PixelRect();
  // Two triangles c0 c1 c2 and c0 c2 c3.
  if (!(v[0].position == v[3].position) || !(v[2].position == v[4].position)) return PixelRect();
  const Vec2 k[4] = {v[0].position, v[1].position, v[2].position, v[5].position};
  const PixelRect screen{0, 0, pw, ph};
  const PixelRect clipped = clip ? intersectPixelRects(QueueExecutor::toPixelRect(*clip, design, pw, ph), screen) : screen;
  float x0 = k[0].x, x1 = x0, y0 = k[0].y, y1 = y0;
  for (const Vec2& p : k) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x); y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  // An upright rectangle has one corner on each corner of its box.
  unsigned boxCorners = 0;
  for (const Vec2& p : k) {
    if ((p.x == x0 || p.x == x1) && (p.y == y0 || p.y == y1)) boxCorners |= 1u << ((p.x == x1) * 2 + (p.y == y1));
  }
  if (x1 > x0 && y1 > y0 && boxCorners == 15) {
    // The whole pixels inside: their centres are inside whatever the rounding.
    const Vec2 topLeft = QueueExecutor::toPixels(Vec2(x0, y1), design, pw, ph);
    const Vec2 bottomRight = QueueExecutor::toPixels(Vec2(x1, y0), design, pw, ph);
    const int left = static_cast<int>(std::ceil(topLeft.x)), top = static_cast<int>(std::ceil(topLeft.y));
    const PixelRect r{left, top, static_cast<int>(std::floor(bottomRight.x)) - left,
                      static_cast<int>(std::floor(bottomRight.y)) - top};
    if (r.w <= 0 || r.h <= 0) return PixelRect();
    return intersectPixelRects(r, clipped);
  }
  if (!clip || clipped.w <= 0 || clipped.h <= 0) return PixelRect();
  // A slanted quad covers its clip when the clip, one pixel larger, lies inside it.
  Vec2 q[4];
  for (int i = 0; i < 4; ++i) q[i] = QueueExecutor::toPixels(k[i], design, pw, ph);
  if (!convexQuad(q)) return PixelRect();
  const float l = clipped.x - 1.0f, t = clipped.y - 1.0f, r = clipped.x + clipped.w + 1.0f, b = clipped.y + clipped.h + 1.0f;
  for (const Vec2& p : {Vec2(l, t), Vec2(r, t), Vec2(r, b), Vec2(l, b)}) {
    if (!insideQuad(q, p)) return PixelRect();
  }
  return clipped;
}

}  // namespace

}  // namespace engine
