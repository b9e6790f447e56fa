/*
 * Restricts a node's drawing to the bounding box of a stencil subtree or, when inverted, to the
 * area outside it. visit() works out the box in world space on each call through
 * stencilWorldBox(), then wraps Node::visit() in pushClip() and popClip(), which must stay paired.
 * Only the box counts, not the stencil's shape.
 */
#include "engine/render/clipping_node.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/core/render_queue.h"

namespace engine {

namespace {

// Grows box to cover r; any tells whether box holds an area yet, so its initial value does not
// count. Empty rectangles add nothing. Joining (0, 0, 10, 10) and (20, 5, 10, 10) gives (0, 0, 30,
// 15).
void unite(Rect& box, bool& any, const Rect& r) {
  if (r.size.width <= 0 || r.size.height <= 0) return;
  if (!any) {
    box = r;
    any = true;
    return;
  }
  float x0 = std::min(box.minX(), r.minX()), y0 = std::min(box.minY(), r.minY());
  float x1 = std::max(box.maxX(), r.maxX()), y1 = std::max(box.maxY(), r.maxY());
  box = Rect(x0, y0, x1 - x0, y1 - y0);
}

void collectBox(const Node* node, const AffineTransform& world, Rect& box, bool& any) {
  const Size& size = node->getContentSize();
  unite(box, any, world.applyToRect(Rect(0, 0, size.width, size.height)));
  for (const Node* child : node->getChildren()) {
    // A hidden child is left out together with its subtree.
    if (child->isVisible()) collectBox(child, world.concat(child->getNodeToParentTransform()), box, any);
  }
}

}  // namespace

ClippingNode* ClippingNode::create() { return createWith<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* node = create();
  node->setStencil(stencil);
  return node;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil) { stencil_ = stencil; }

bool ClippingNode::stencilWorldBox(const AffineTransform& world, Rect& out) const {
  Node* stencil = stencil_.get();
  if (!stencil || !stencil->isVisible()) return false;
  // A stencil inside this node's tree uses its own parents; a free one is a child.
  bool inTree = false;
  for (Node* p = stencil->getParent(); p && !inTree; p = p->getParent()) inTree = p == this;
  AffineTransform stencilWorld = world.concat(stencil->getNodeToParentTransform());
  if (inTree) {
    AffineTransform relative = stencil->getNodeToParentTransform();
    for (Node* p = stencil->getParent(); p != this; p = p->getParent()) {
      // Each parent goes on the left, as in world.concat(child). The walk is sure to meet this
      // node, because inTree was set by finding it among the parents.
      relative = p->getNodeToParentTransform().concat(relative);
    }
    stencilWorld = world.concat(relative);
  } else if (stencil->getParent()) {
    // With a parent outside this tree, the stencil stays where its own tree puts it, whatever this
    // node's transform is.
    stencilWorld = stencil->getNodeToWorldTransform();
  }
  bool any = false;
  collectBox(stencil, stencilWorld, out, any);
  return any;
}

void ClippingNode::visit(RenderQueue& queue, const AffineTransform& parentWorld) {
  if (!isVisible()) return;
  AffineTransform world = parentWorld.concat(getNodeToParentTransform());
  Rect box;
  bool hasBox = stencilWorldBox(world, box);
  if (!inverted_) {
    // A missing, hidden or empty stencil clips everything away here, while in the inverted case
    // below it clips nothing.
    if (!hasBox) return;
    queue.pushClip(box);
    // The world transform computed above serves the stencil only; Node::visit() takes the
    // parent's.
    Node::visit(queue, parentWorld);
    queue.popClip();
    return;
  }
  if (!hasBox) {
    Node::visit(queue, parentWorld);
    return;
  }
  // Outside the box: four bands around it, the children drawn in each.
  Size win = Director::getInstance()->getWinSize();
  // Makes the bands reach well past the window: 800x600 gives 4 * 800 + 4096 = 7296.
  const float big = 4 * std::max(win.width, win.height) + 4096;
  // The bands do not overlap, so a translucent child is not blended twice. Above and below span
  // the full width; left and right cover only the box's height, the left one ending at box.minX().
  const Rect bands[4] = {
      Rect(-big, box.maxY(), 2 * big, big),                  // above
      Rect(-big, box.minY() - big, 2 * big, big),            // below
      Rect(-big, box.minY(), big + box.minX(), box.size.height),  // left
      Rect(box.maxX(), box.minY(), big, box.size.height),    // right
  };
  for (const Rect& band : bands) {
    queue.pushClip(band);
    // The whole subtree is visited once per band, so its visit() methods run four times for each
    // call here.
    Node::visit(queue, parentWorld);
    queue.popClip();
  }
}

}  // namespace engine
