/*
 * Small geometry and visibility helpers that work on a node's content size, parent chain and
 * transforms.
 */
#include "GameLib/Game/Script/UtilityNode.h"

#include <cmath>

#include "engine/core/node.h"

namespace utility {

void setSpriteScaleBySize(engine::Node* node, const engine::Size& size) {
  if (!node) return;
  const engine::Size& content = node->getContentSize();
  // An empty node has no size to scale from.
  if (content.width != 0) node->setScaleX(size.width / content.width);
  // The axes scale independently: content 50 x 20 shown at 100 x 60 gets scales 2 and 3.
  if (content.height != 0) node->setScaleY(size.height / content.height);
}

bool isAllVisible(engine::Node* node) {
  for (engine::Node* at = node; at; at = at->getParent()) {
    if (!at->isVisible()) return false;
  }
  return true;
}

bool IsSpriteInTouch(const engine::Vec2& worldPoint, engine::Node* sprite) {
  if (!sprite) return false;
  // The conversion undoes the node's position, rotation and scale, so the unscaled content size is
  // the right box to test.
  engine::Vec2 local = sprite->convertToNodeSpace(worldPoint);
  const engine::Size& size = sprite->getContentSize();
  return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

float getRotation(const engine::Vec2& from, const engine::Vec2& to) {
  engine::Vec2 d = to - from;
  // From (0, 0) to (0, 10) this gives about -90.05.
  return -std::atan2(d.y, d.x) * 180.0f / 3.14f;
}

engine::Vec2 getOffectParentPos(engine::Node* node, const engine::Vec2& offset) {
  if (!node) return offset;
  engine::AffineTransform t = node->getNodeToParentTransform();
  // Keeping the translation would turn the offset into a position.
  t.tx = 0;
  t.ty = 0;
  return t.apply(offset);
}

}  // namespace utility
