/*
 * Turns touches and scroll calls into changes of the ScrollModel, then copies the model's position
 * to the inner container with applyModelPosition(). Touches on the view and touches reported by
 * child widgets meet in handlePress(), handleMove() and handleRelease(), which share the dragging
 * finger's id and its last point. Timed scrolls and the bounce back run from update(), scheduled
 * in onEnter(). A call that changes the model's position needs applyModelPosition() after it, or
 * the container stays where it was.
 */
#include "engine/ui/scroll_view.h"

namespace engine::ui {

ScrollView* ScrollView::create() { return createWith<ScrollView>(); }

bool ScrollView::init() {
  if (!Layout::init()) return false;
  inner_ = Layout::create();
  if (!inner_) return false;
  inner_->retain();
  inner_->setAnchorPoint({0, 0});
  // The base version is named because the override would add the container to itself.
  Layout::addChild(inner_, 1);
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

ScrollView::~ScrollView() {
  if (inner_) inner_->release();
}

void ScrollView::setDirection(ScrollDirection direction) { model_.setDirection(direction); }

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int z) { inner_->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { inner_->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, const std::string& name) { inner_->addChild(child, z, name); }
// Empties the container but leaves it in the view; the base version would work on the view's own
// children, where the container is.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

void ScrollView::setContentSize(const Size& size) {
  Layout::setContentSize(size);
  if (!inner_) return;
  model_.setViewSize(size);
  setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
  Size view = getContentSize();
  Size next(std::max(size.width, view.width), std::max(size.height, view.height));
  // Distance of the container's top above the view's top stays the same.
  float aboveTop = model_.position().y + model_.innerSize().height - view.height;
  // aboveTop must be read before the model learns the new size, whose clamp may move the position.
  // With view 100, content 300 and y -150 it is 50; growing to 500 gives y 100 - 500 + 50 = -350.
  inner_->setContentSize(next);
  model_.setInnerSize(next);
  model_.jumpTo({model_.position().x, view.height - next.height + aboveTop});
  applyModelPosition();
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  model_.jumpTo(position);
  applyModelPosition();
}

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::applyModelPosition() { inner_->setPosition(model_.position()); }

void ScrollView::jumpToTop() { model_.jumpToTop(); applyModelPosition(); }
void ScrollView::jumpToBottom() { model_.jumpToBottom(); applyModelPosition(); }
void ScrollView::jumpToLeft() { model_.jumpToLeft(); applyModelPosition(); }
void ScrollView::jumpToRight() { model_.jumpToRight(); applyModelPosition(); }

void ScrollView::scrollToTop(float seconds, bool) {
  model_.scrollTo({model_.position().x, model_.minPosition().y}, seconds);
  // Zero seconds makes the model jump at once, with no update() to follow, so the position is
  // applied here.
  applyModelPosition();
}
void ScrollView::scrollToBottom(float seconds, bool) {
  model_.scrollTo({model_.position().x, 0}, seconds);
  applyModelPosition();
}
void ScrollView::scrollToLeft(float seconds, bool) {
  model_.scrollTo({0, model_.position().y}, seconds);
  applyModelPosition();
}
void ScrollView::scrollToRight(float seconds, bool) {
  model_.scrollTo({model_.minPosition().x, model_.position().y}, seconds);
  applyModelPosition();
}

void ScrollView::onEnter() {
  Layout::onEnter();
  scheduleUpdate();
}

void ScrollView::update(float dt) {
  if (model_.update(dt)) applyModelPosition();
}

// One finger drives the view at a time; other fingers are ignored until it lifts.
void ScrollView::handlePress(Touch* touch) {
  if (dragTouchId_ >= 0 && dragTouchId_ != touch->getId()) return;
  dragTouchId_ = touch->getId();
  model_.beginDrag();
  // Measured in the view, not in the container, which moves under the finger and would distort the
  // next delta.
  lastTouch_ = convertToNodeSpace(touch->getLocation());
}

void ScrollView::handleMove(Touch* touch) {
  if (touch->getId() != dragTouchId_) return;
  Vec2 now = convertToNodeSpace(touch->getLocation());
  model_.dragBy(now - lastTouch_);
  lastTouch_ = now;
  applyModelPosition();
}

void ScrollView::handleRelease(Touch* touch) {
  if (touch->getId() != dragTouchId_) return;
  dragTouchId_ = -1;
  model_.endDrag();
  applyModelPosition();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  // A touch the base class turns down never starts a drag.
  if (!Layout::onTouchBegan(touch, event)) return false;
  handlePress(touch);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  Layout::onTouchMoved(touch, event);
  handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  Layout::onTouchEnded(touch, event);
  handleRelease(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  Layout::onTouchCancelled(touch, event);
  handleRelease(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  switch (event) {
    case TouchEventType::BEGAN:
      childDragged_ = false;
      // The press takes hold at once and stops an automatic scroll, though the container waits for
      // the threshold before it follows.
      handlePress(touch);
      break;
    case TouchEventType::MOVED:
      // Travel of 5 points leaves the press a click; 8 makes it a drag, and the flag keeps it one
      // when the finger comes back. lastTouch_ still holds the press point, so the first move
      // applies the whole travel.
      if (childDragged_ || (touch->getLocation() - touch->getStartLocation()).length() > kDragThreshold) {
        childDragged_ = true;
        sender->setHighlighted(false);
        handleMove(touch);
      }
      break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
      // Once dragged, the child's release is a cancel even back at the start point.
      if (childDragged_) sender->setHighlighted(false);
      childDragged_ = false;
      handleRelease(touch);
      break;
  }
}

}  // namespace engine::ui
