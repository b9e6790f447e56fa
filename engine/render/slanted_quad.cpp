/*
 * Turns the six vertices of a slanted quad into a compact integer shape, and that shape into ARGB
 * pixels. The first step checks that the vertices form a parallelogram and gives the box's
 * whole-pixel position apart from the shape. The second maps pixel centres back into the image and
 * copies the texel found there, so it needs a shape the first step accepted. Nothing is kept
 * between calls.
 */
#include "engine/render/slanted_quad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Corners are matched by texture coordinate instead of vertex order, so a mirrored or turned image
// still gets its own top-left. Null means the coordinates don't form an upright rectangle in the
// texture.
const BackendVertex* cornerAt(const BackendVertex* const k[4], float u, float v) {
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(k[i]->u - u) < 1e-6f && std::fabs(k[i]->v - v) < 1e-6f) return k[i];
  }
  return nullptr;
}

int32_t inSubpixels(float value) { return static_cast<int32_t>(std::lround(value * 256.0f)); }

}  // namespace

// The outputs are written before the final size test, so after false their values must not be
// used.
bool slantedQuadOf(const BackendVertex* q, int texW, int texH, SlantedQuad& out, int& boxX, int& boxY) {
  auto same = [](const BackendVertex& a, const BackendVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v;
  };
  // Both triangles must share the diagonal exactly, which leaves vertices 0, 1, 2 and 5 as the
  // four corners.
  if (!same(q[0], q[3]) || !same(q[2], q[4])) return false;
  const BackendVertex* const k[4] = {&q[0], &q[1], &q[2], &q[5]};
  float u0 = k[0]->u, u1 = u0, v0 = k[0]->v, v1 = v0;
  float x0 = k[0]->x, x1 = x0, y0 = k[0]->y, y1 = y0;
  for (const BackendVertex* c : k) {
    if (!(c->color == q[0].color)) return false;
    u0 = std::min(u0, c->u); u1 = std::max(u1, c->u); v0 = std::min(v0, c->v); v1 = std::max(v1, c->v);
    x0 = std::min(x0, c->x); x1 = std::max(x1, c->x); y0 = std::min(y0, c->y); y1 = std::max(y1, c->y);
  }
  const BackendVertex* tl = cornerAt(k, u0, v0);
  const BackendVertex* tr = cornerAt(k, u1, v0);
  const BackendVertex* bl = cornerAt(k, u0, v1);
  const BackendVertex* br = cornerAt(k, u1, v1);
  if (!tl || !tr || !bl || !br) return false;
  const float exX = tr->x - tl->x, exY = tr->y - tl->y, eyX = bl->x - tl->x, eyY = bl->y - tl->y;
  // The shape stores just one corner and two edges, so the fourth corner has to follow from them,
  // within 0.01 pixel.
  if (std::fabs(tl->x + exX + eyX - br->x) > 0.01f || std::fabs(tl->y + exY + eyY - br->y) > 0.01f) return false;
  const bool upright = (std::fabs(exY) < 1e-3f && std::fabs(eyX) < 1e-3f) || (std::fabs(exX) < 1e-3f && std::fabs(eyY) < 1e-3f);
  // The cross product of the edges is the quad's area; under one square pixel it is refused.
  if (upright || std::fabs(exX * eyY - exY * eyX) < 1.0f) return false;
  // Rounding outwards covers partly touched pixels: x from 10.25 to 20.5 gives boxX 10, width 11
  // and, with the top-left corner at 10.25, originX 64.
  boxX = static_cast<int>(std::floor(x0));
  boxY = static_cast<int>(std::floor(y0));
  out.width = static_cast<int>(std::ceil(x1)) - boxX;
  out.height = static_cast<int>(std::ceil(y1)) - boxY;
  out.srcX = static_cast<int>(std::lround(u0 * texW));
  out.srcY = static_cast<int>(std::lround(v0 * texH));
  out.srcW = static_cast<int>(std::lround((u1 - u0) * texW));
  out.srcH = static_cast<int>(std::lround((v1 - v0) * texH));
  out.originX = inSubpixels(tl->x - boxX);
  out.originY = inSubpixels(tl->y - boxY);
  out.edgeXx = inSubpixels(exX);
  out.edgeXy = inSubpixels(exY);
  out.edgeYx = inSubpixels(eyX);
  out.edgeYy = inSubpixels(eyY);
  return out.width > 0 && out.height > 0 && out.srcW > 0 && out.srcH > 0;
}

namespace {

// One in fixed point: positions along the image's edges are kept in 1/2^32.
constexpr double kOne = 4294967296.0;

int64_t fixedPoint(double value) { return static_cast<int64_t>(std::llround(value * kOne)); }

// An RGBA texel as ARGB8888, multiplied by the colour unless it is white.
uint32_t argbOf(const uint8_t* t, const Color4B& c, bool white) {
  if (white) return (uint32_t(t[3]) << 24) | (uint32_t(t[0]) << 16) | (uint32_t(t[1]) << 8) | t[2];
  // Division drops the fraction: 200 tinted by 128 gives 100.
  const uint32_t r = t[0] * c.r / 255u, g = t[1] * c.g / 255u, b = t[2] * c.b / 255u, a = t[3] * c.a / 255u;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

bool rasterSlantedQuad(const uint8_t* rgba, int texW, const SlantedQuad& s, const Color4B& c,
                       std::vector<uint32_t>& out, const PixelRect* window) {
  const PixelRect all{0, 0, s.width, s.height};
  const PixelRect& win = window ? *window : all;
  out.assign(static_cast<size_t>(win.w) * win.h, 0u);
  const double ox = s.originX / 256.0, oy = s.originY / 256.0;
  const double exX = s.edgeXx / 256.0, exY = s.edgeXy / 256.0, eyX = s.edgeYx / 256.0, eyY = s.edgeYy / 256.0;
  const double det = exX * eyY - exY * eyX;
  // Parallel edges have no inverse mapping; the output is already sized and transparent here.
  if (det == 0) return false;
  // Where a pixel centre lies along the image's edges (0 to 1 inside), in fixed point:
  // each pixel's place is the same sum of whole steps from the box's corner however
  // the window cuts the box, so a window has the very pixels of the whole.
  const double aPerX = eyY / det, aPerY = -eyX / det, bPerX = -exY / det, bPerY = exX / det;
  const int64_t aStepX = fixedPoint(aPerX), aStepY = fixedPoint(aPerY);
  const int64_t bStepX = fixedPoint(bPerX), bStepY = fixedPoint(bPerY);
  // The 0.5 picks the pixel's centre. With origin (10, 0) and edges (10, 10) and (-10, 10), pixel
  // (10, 5) gets a = 0.3 and b = 0.25.
  const int64_t aCorner = fixedPoint((0.5 - ox) * aPerX + (0.5 - oy) * aPerY);
  const int64_t bCorner = fixedPoint((0.5 - ox) * bPerX + (0.5 - oy) * bPerY);
  const uint64_t one = uint64_t(1) << 32;
  const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  bool full = true;
  uint32_t alphas = 0xFF;
  // In tiles: a turned image's texels for a tile of pixels lie close together, where a
  // whole row of pixels would walk across many rows of texels.
  constexpr int kTile = 16;
  for (int ty = 0; ty < win.h; ty += kTile) {
    for (int tx = 0; tx < win.w; tx += kTile) {
      const int yEnd = std::min(ty + kTile, win.h), xEnd = std::min(tx + kTile, win.w);
      for (int y = ty; y < yEnd; ++y) {
        const int64_t boxY = win.y + y, boxX = win.x + tx;
        int64_t a = aCorner + boxX * aStepX + boxY * aStepY;
        int64_t b = bCorner + boxX * bStepX + boxY * bStepY;
        uint32_t* row = out.data() + static_cast<size_t>(y) * win.w;
        for (int x = tx; x < xEnd; ++x, a += aStepX, b += bStepX) {
          // As unsigned, a negative position becomes huge, so one comparison tests both ends;
          // exactly 1 counts as outside.
          if (static_cast<uint64_t>(a) >= one || static_cast<uint64_t>(b) >= one) {
            full = false;
            continue;
          }
          // Since a is below 1, the offset stays below srcW: 0.3 of 8 texels gives 2.
          const int64_t sx = s.srcX + ((a * s.srcW) >> 32);
          const int64_t sy = s.srcY + ((b * s.srcH) >> 32);
          const uint32_t pixel =
              argbOf(rgba + (static_cast<size_t>(sy) * texW + static_cast<size_t>(sx)) * 4, c, white);
          // The AND stays 0xFF only while each alpha is 255.
          alphas &= pixel >> 24;
          row[x] = pixel;
        }
      }
    }
  }
  return full && alphas == 0xFF;
}

}  // namespace engine
