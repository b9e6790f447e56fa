// Shows its children only inside the stencil's area (or, inverted, only outside it).
// The area is the axis-aligned world bounding box of the stencil and its visible
// descendants, so rotated or non-rectangular stencils clip to their box; the alpha
// threshold is kept for callers but does not change the box. The stencil is drawn only
// when it is also a child. Without a visible stencil nothing is shown, unless inverted.
// A stencil that is not in the tree is placed as if it were a child.
#pragma once

#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }

  // The stencil's area in world space for this node's world transform; false when
  // there is none (no stencil, invisible, or empty).
  bool stencilWorldBox(const AffineTransform& world, Rect& out) const;

  void visit(RenderQueue& queue, const AffineTransform& parentWorld) override;

 private:
  RefPtr<Node> stencil_;
  float alphaThreshold_ = 1.0f;
  bool inverted_ = false;
};

}  // namespace engine
