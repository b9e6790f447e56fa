/*
 * Works out texture coordinates for the corners of a quad and sends quads to the render queue.
 * Everything here shares one corner order, bottom-left, bottom-right, top-right, top-left, so
 * index i means the same corner in the coordinates and in the positions; changing it in one place
 * would twist the picture.
 */
#include "engine/render/quad_drawing.h"

#include <utility>

#include "engine/core/node.h"
#include "engine/platform/texture2d.h"

namespace engine {

void QuadUV::at(float fx, float fy, float& outU, float& outV) const {
  // Bilinear between the corners (bl, br, tr, tl).
  float bu = u[0] + (u[1] - u[0]) * fx, bv = v[0] + (v[1] - v[0]) * fx;
  float tu = u[3] + (u[2] - u[3]) * fx, tv = v[3] + (v[2] - v[3]) * fx;
  outU = bu + (tu - bu) * fy;
  outV = bv + (tv - bv) * fy;
}

QuadUV quadUVFor(const Texture2D* texture, const Rect& r, bool rotated, bool flipX, bool flipY) {
  QuadUV uv;
  // A missing or empty texture counts as 1 pixel wide and high, which avoids a division by zero.
  float tw = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.0f;
  float th = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
  float left = r.minX() / tw, top = r.minY() / th;
  if (!rotated) {
    float right = (r.minX() + r.size.width) / tw, bottom = (r.minY() + r.size.height) / th;
    uv = QuadUV{{left, right, right, left}, {bottom, bottom, top, top}};
  } else {
    // Shown top-left is stored at the top-right of the turned block.
    float right = (r.minX() + r.size.height) / tw, bottom = (r.minY() + r.size.width) / th;
    // The rectangle keeps the shown size, so a turned 100 x 40 frame covers 40 x 100 texture
    // pixels. Going right in the shown picture moves down the texture.
    uv = QuadUV{{left, left, right, right}, {top, bottom, bottom, top}};
  }
  // u and v are swapped together because in a turned frame the shown horizontal runs along v;
  // swapping u alone would not mirror it.
  if (flipX) {
    std::swap(uv.u[0], uv.u[1]); std::swap(uv.v[0], uv.v[1]);
    std::swap(uv.u[2], uv.u[3]); std::swap(uv.v[2], uv.v[3]);
  }
  if (flipY) {
    std::swap(uv.u[0], uv.u[3]); std::swap(uv.v[0], uv.v[3]);
    std::swap(uv.u[1], uv.u[2]); std::swap(uv.v[1], uv.v[2]);
  }
  return uv;
}

QuadUV subQuadUV(const QuadUV& uv, float fx0, float fy0, float fx1, float fy1) {
  QuadUV out;
  uv.at(fx0, fy0, out.u[0], out.v[0]);
  uv.at(fx1, fy0, out.u[1], out.v[1]);
  uv.at(fx1, fy1, out.u[2], out.v[2]);
  uv.at(fx0, fy1, out.u[3], out.v[3]);
  return out;
}

void addQuad(RenderQueue& queue, const AffineTransform& world, Texture2D* texture, const Rect& r,
             const QuadUV& uv, const Color4B& color, BlendMode blend) {
  const Vec2 corners[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i].position = world.apply(corners[i]);
    quad[i].u = uv.u[i];
    quad[i].v = uv.v[i];
    quad[i].color = color;
  }
  queue.addQuad(texture, quad, blend);
}

Color4B displayedColor4B(const Node* node) {
  return Color4B(node->getDisplayedColor(), node->getDisplayedOpacity());
}

}  // namespace engine
