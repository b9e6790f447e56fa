/*
 * Keeps an ordered list of retained items beside the children of the inner container and places
 * them again after each change. Insertions go through adoptItem(), removals through removeItem()
 * or removeAllChildrenWithCleanup(), and these end in doLayout(). doLayout() first drops items
 * that have left the container, then measures the rest, has layoutListItems() compute the
 * positions and applies them. Until that next layout, items_ can still hold a node that was
 * detached directly.
 */
#include "engine/ui/list_view.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::ui {

ListView* ListView::create() { return createWith<ListView>(); }

bool ListView::init() {
  if (!ScrollView::init()) return false;
  setDirection(ScrollDirection::VERTICAL);
  return true;
}

void ListView::pushBackCustomItem(Node* item) { insertCustomItem(item, static_cast<ssize_t>(items_.size())); }

void ListView::insertCustomItem(Node* item, ssize_t index) {
  if (!KIV_CHECK(item != nullptr, "list view item is null")) return;
  if (!KIV_CHECK(item->getParent() == nullptr, "list view item already has a parent")) return;
  getInnerContainer()->addChild(item);
  adoptItem(item, index);
}

void ListView::adoptItem(Node* item, ssize_t index) {
  // Clamped, so -3 inserts at the front and 99 in a list of 4 appends.
  index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(items_.size()));
  item->retain();
  items_.insert(items_.begin() + index, item);
  doLayout();
}

void ListView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void ListView::addChild(Node* child, int z) {
  if (!child) return;
  ScrollView::addChild(child, z);
  adoptItem(child, static_cast<ssize_t>(items_.size()));
}

void ListView::addChild(Node* child, int z, int tag) {
  if (!child) return;
  ScrollView::addChild(child, z, tag);
  adoptItem(child, static_cast<ssize_t>(items_.size()));
}

void ListView::addChild(Node* child, int z, const std::string& name) {
  if (!child) return;
  ScrollView::addChild(child, z, name);
  adoptItem(child, static_cast<ssize_t>(items_.size()));
}

void ListView::removeItem(ssize_t index) {
  if (index < 0 || index >= static_cast<ssize_t>(items_.size())) return;
  Node* item = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  // The list's own reference keeps the item alive while it leaves the container, so release()
  // comes last. An item already moved to another parent stays there.
  if (item->getParent() == getInnerContainer()) item->removeFromParent();
  item->release();
  doLayout();
}

void ListView::removeLastItem() { removeItem(static_cast<ssize_t>(items_.size()) - 1); }

ListView::~ListView() { releaseItems(); }

void ListView::releaseItems() {
  for (Node* item : items_) item->release();
  items_.clear();
}

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
  releaseItems();
  ScrollView::removeAllChildrenWithCleanup(cleanup);
  // With no items left, this brings the inner container back to the view size.
  doLayout();
}

// Items that code took out of the container directly leave the list.
void ListView::dropDetachedItems() {
  // The predicate also gives up the list's reference; remove_if applies it exactly once to each
  // entry, so each detached entry is released once.
  auto detached = [this](Node* item) {
    if (item->getParent() == getInnerContainer()) return false;
    item->release();
    return true;
  };
  items_.erase(std::remove_if(items_.begin(), items_.end(), detached), items_.end());
}

Node* ListView::getItem(ssize_t index) const {
  if (index < 0 || index >= static_cast<ssize_t>(items_.size())) return nullptr;
  return items_[static_cast<size_t>(index)];
}

ssize_t ListView::getIndex(Node* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : it - items_.begin();
}

void ListView::setGravity(ListGravity gravity) {
  gravity_ = gravity;
  doLayout();
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  doLayout();
}

void ListView::setDirection(ScrollDirection direction) {
  ScrollView::setDirection(direction);
  doLayout();
}

void ListView::setContentSize(const Size& size) {
  ScrollView::setContentSize(size);
  doLayout();
}

void ListView::doLayout() {
  if (!getInnerContainer()) return;
  dropDetachedItems();
  std::vector<ListItemBox> boxes;
  boxes.reserve(items_.size());
  for (Node* item : items_) {
    Size s = item->getContentSize();
    boxes.push_back({Size(s.width * item->getScaleX(), s.height * item->getScaleY()), item->getAnchorPoint()});
  }
  // For a 100 by 100 vertical view with a margin of 10 and two items of height 30 anchored at the
  // bottom left, the content needs 70, the container stays 100 high and the items land at y 70 and
  // 30.
  ListLayoutResult r = layoutListItems(boxes, getDirection(), gravity_, margin_, getContentSize());
  setInnerContainerSize(r.innerSize);
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->setPosition(r.positions[i]);
}

}  // namespace engine::ui
