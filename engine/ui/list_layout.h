// Where a list view puts its items: one after another from the top (vertical) or from
// the left (horizontal), separated by the items margin, aligned across by the gravity.
// Pure maths on sizes; ListView feeds it its children and applies the result.
#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace engine::ui {

// Scroll directions as the familiar engine numbers them.
enum class ScrollDirection { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };

// Item alignment across the list. A vertical list uses the first three (anything else
// aligns left); a horizontal list uses the last three (anything else aligns top).
enum class ListGravity { LEFT = 0, RIGHT = 1, CENTER_HORIZONTAL = 2, TOP = 3, BOTTOM = 4, CENTER_VERTICAL = 5 };

struct ListItemBox {
  Size size;      // on-screen size in the list (content size times scale)
  Vec2 anchor;    // anchor point of the item
};

struct ListLayoutResult {
  Size innerSize;               // the scrolled container: at least the view size
  std::vector<Vec2> positions;  // each item's position in the container
};

ListLayoutResult layoutListItems(const std::vector<ListItemBox>& items, ScrollDirection direction,
                                 ListGravity gravity, float margin, Size viewSize);

}  // namespace engine::ui
