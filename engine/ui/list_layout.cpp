#include "engine/ui/list_layout.h"

#include <algorithm>

namespace engine::ui {
namespace {

float lengthAlong(const std::vector<ListItemBox>& items, bool vertical, float margin) {
  float total = 0;
  for (const ListItemBox& item : items) total += vertical ? item.size.height : item.size.width;
  if (items.size() > 1) total += margin * static_cast<float>(items.size() - 1);
  return total;
}

// Left edge of an item of width w in a column of width `across`.
float leftEdge(ListGravity gravity, float across, float w) {
  switch (gravity) {
    case ListGravity::RIGHT: return across - w;
    case ListGravity::CENTER_HORIZONTAL: return (across - w) / 2;
    default: return 0;
  }
}

// Bottom edge of an item of height h in a row of height `across`.
float bottomEdge(ListGravity gravity, float across, float h) {
  switch (gravity) {
    case ListGravity::BOTTOM: return 0;
    case ListGravity::CENTER_VERTICAL: return (across - h) / 2;
    default: return across - h;
  }
}

}  // namespace

ListLayoutResult layoutListItems(const std::vector<ListItemBox>& items, ScrollDirection direction,
                                 ListGravity gravity, float margin, Size viewSize) {
  bool vertical = direction != ScrollDirection::HORIZONTAL;
  ListLayoutResult result;
  float along = lengthAlong(items, vertical, margin);
  result.innerSize = vertical ? Size(viewSize.width, std::max(viewSize.height, along))
                              : Size(std::max(viewSize.width, along), viewSize.height);
  float cursor = vertical ? result.innerSize.height : 0;  // top edge / left edge of the next item
  for (const ListItemBox& item : items) {
    float w = item.size.width, h = item.size.height;
    Vec2 p;
    if (vertical) {
      p.x = leftEdge(gravity, result.innerSize.width, w) + item.anchor.x * w;
      p.y = cursor - h + item.anchor.y * h;
      cursor -= h + margin;
    } else {
      p.x = cursor + item.anchor.x * w;
      p.y = bottomEdge(gravity, result.innerSize.height, h) + item.anchor.y * h;
      cursor += w + margin;
    }
    result.positions.push_back(p);
  }
  return result;
}

}  // namespace engine::ui
