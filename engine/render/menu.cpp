/*
 * Routes one touch at a time to the menu's items. onTouchBegan picks an item through itemAt() and
 * starts tracking, onTouchMoved moves the selection, and ending or cancelling clears both. The
 * selection may be null while tracking goes on, so a finger can slide off an item and back onto
 * it. The align methods only position the children and are not rerun when items change.
 */
#include "engine/render/menu.h"

#include <algorithm>
#include <cstdarg>

#include "engine/core/director.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* menu = new Menu();
  if (menu->initWithArray(items)) return autorelease(menu);
  delete menu;
  return nullptr;
}

Menu* Menu::create(MenuItem* item, ...) {
  std::vector<MenuItem*> items;
  va_list args;
  va_start(args, item);
  // Arguments are read as pointers until a null one, so a list without the closing null pointer
  // would be read past its end.
  for (MenuItem* i = item; i; i = va_arg(args, MenuItem*)) items.push_back(i);
  va_end(args);
  return createWithArray(items);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  Size win = Director::getInstance()->getWinSize();
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(win);
  setPosition(win.width / 2, win.height / 2);
  for (MenuItem* item : items) {
    if (item) addChild(item);
  }
  setTouchMode(TouchMode::OneByOne);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void Menu::alignItemsVertically(float padding) {
  // Starting at minus one padding leaves gaps only between items. Heights 40 and 20 with padding 5
  // total 65, so y starts at 32.5 and the centres land at 12.5 and -22.5. Items are assumed to
  // have a centred anchor.
  float height = -padding;
  for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
  float y = height / 2;
  for (Node* child : getChildren()) {
    float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(0, y - h / 2);
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  // Widths 30 and 50 with padding 10 total 90, so x starts at -45 and the centres land at -30 and
  // 20.
  float width = -padding;
  for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2;
  for (Node* child : getChildren()) {
    float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
  // Sorts a copy, leaving the child list alone. The stable sort keeps list order among equal z
  // orders, and the reverse walk lets the later one win.
  std::vector<Node*> children = getChildren();
  std::stable_sort(children.begin(), children.end(),
                   [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event* event) {
  (void)event;
  // While one touch is tracked a second is refused, so it cannot take over the selection.
  if (!enabled_ || tracking_ || !isVisibleInTree()) return false;
  selected_ = itemAt(touch->getLocation());
  if (!selected_) return false;
  selected_->selected();
  tracking_ = true;
  return true;
}

void Menu::onTouchMoved(Touch* touch, Event* event) {
  (void)event;
  MenuItem* now = itemAt(touch->getLocation());
  if (selected_ == now) return;
  if (selected_) selected_->unselected();
  selected_ = now;
  if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch* touch, Event* event) {
  (void)touch;
  (void)event;
  tracking_ = false;
  // The local reference keeps the item alive, and the menu's state is cleared before activate(),
  // because the callback may remove the menu or start other work. No member is touched afterwards.
  RefPtr<MenuItem> item = selected_;
  selected_ = nullptr;
  if (!item) return;
  item->unselected();
  item->activate();
}

void Menu::onTouchCancelled(Touch* touch, Event* event) {
  (void)touch;
  (void)event;
  tracking_ = false;
  if (selected_) selected_->unselected();
  selected_ = nullptr;
}

void Menu::onExit() {
  // Leaving the tree in mid-touch must end tracking, or later touches would be refused. Overrides
  // of onTouchCancelled therefore have to accept null arguments.
  onTouchCancelled(nullptr, nullptr);
  Layer::onExit();
}

}  // namespace engine
