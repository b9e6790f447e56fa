// Small helpers the drawable nodes share: texture coordinates of a pixel rectangle of
// a texture (with the 90-degree turn of packed frames and mirroring), a quad in node
// space sent to the queue in world space, and a node's displayed colour with opacity.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/render_queue.h"

namespace engine {

class Node;
class Texture2D;

// Texture coordinates of the four corners of what is shown, in the order
// bottom-left, bottom-right, top-right, top-left.
struct QuadUV {
  float u[4] = {0, 1, 1, 0};
  float v[4] = {1, 1, 0, 0};
  // The coordinate at a point of the quad given as fractions (0..1, y up).
  void at(float fx, float fy, float& outU, float& outV) const;
};

// pixelRect: y down from the image's top-left; rotated: stored turned 90 degrees
// clockwise (covering h x w pixels).
QuadUV quadUVFor(const Texture2D* texture, const Rect& pixelRect, bool rotated, bool flipX, bool flipY);
// The part of `uv` between fractions (fx0, fy0) and (fx1, fy1) of the quad.
QuadUV subQuadUV(const QuadUV& uv, float fx0, float fy0, float fx1, float fy1);

void addQuad(RenderQueue& queue, const AffineTransform& world, Texture2D* texture, const Rect& nodeRect,
             const QuadUV& uv, const Color4B& color, BlendMode blend = BlendMode::Alpha);

// Displayed colour and displayed opacity of the node.
Color4B displayedColor4B(const Node* node);

}  // namespace engine
