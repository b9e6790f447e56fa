// Node helpers of the client: showing a node at an exact size, visibility up the
// tree, touch hit tests on sprites, the rotation that points along a vector, and an
// offset carried through a node's rotation and scale.
// Limits: main thread only. Depends on engine/core (Node, geometry).
#pragma once

#include "engine/core/geometry.h"

namespace engine {
class Node;
}

namespace utility {

// Scales the node so it shows at exactly `size`; a null node is left alone.
void setSpriteScaleBySize(engine::Node* node, const engine::Size& size);
// The node and all of its ancestors are visible (true for null).
bool isAllVisible(engine::Node* node);
// The world point lies inside (0, 0, content width, content height) of the sprite.
bool IsSpriteInTouch(const engine::Vec2& worldPoint, engine::Node* sprite);
// Degrees pointing along to - from: -atan2 x 180 / 3.14 (the system's own constant).
float getRotation(const engine::Vec2& from, const engine::Vec2& to);
// The offset through the node's node-to-parent transform without its translation.
engine::Vec2 getOffectParentPos(engine::Node* node, const engine::Vec2& offset);

}  // namespace utility
