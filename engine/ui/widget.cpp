/*
 * Turns the touches the event dispatcher delivers into press looks, callbacks and reports to
 * parent widgets. The listener is created when touch is first enabled and forwards the four phases
 * to the virtual onTouch methods; the later phases follow only for a touch that onTouchBegan
 * accepted. In each phase the parent is told before this widget's own callback runs, so it can act
 * on the state first. The shared state is highlighted_: moves keep it up to date, and at the end
 * of the touch it decides between a click and a cancel.
 */
#include "engine/ui/widget.h"

#include "engine/core/director.h"

namespace engine::ui {

Widget* Widget::create() { return createWith<Widget>(); }

bool Widget::init() { return Node::init(); }

// The listener's callbacks hold a bare this, so it has to leave the dispatcher before the widget
// is gone.
Widget::~Widget() { unregisterListener(); }

void Widget::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled_) highlighted_ = false;  // a press in progress ends without a click
  updatePressState();
}

void Widget::setBright(bool bright) {
  bright_ = bright;
  updatePressState();
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  updatePressState();
}

// Shows the look that matches the state: disabled, pressed or normal.
void Widget::updatePressState() {
  // Disabled or dimmed wins over highlighted: a pressed widget with bright off still shows the
  // disabled look.
  if (!enabled_ || !bright_) onPressStateChangedToDisabled();
  else if (highlighted_) onPressStateChangedToPressed();
  else onPressStateChangedToNormal();
}

void Widget::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (touchEnabled_) {
    registerListener();
  } else {
    unregisterListener();
    setHighlighted(false);
  }
}

void Widget::setSwallowTouches(bool swallow) {
  swallowTouches_ = swallow;
  if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::registerListener() {
  if (touchListener_) {
    // A cleanup of the node drops its listeners; take it up again on entering.
    if (!touchListener_->isRegistered())
      Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return;
  }
  touchListener_ = EventListenerTouchOneByOne::create();
  // This reference keeps the listener valid after the dispatcher drops it, so the same object can
  // be added again on entering; unregisterListener gives it back.
  touchListener_->retain();
  touchListener_->setSwallowTouches(swallowTouches_);
  touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Widget::unregisterListener() {
  if (!touchListener_) return;
  Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
  touchListener_->release();
  touchListener_ = nullptr;
}

void Widget::onEnter() {
  Node::onEnter();
  if (touchEnabled_) registerListener();
}

void Widget::onExit() {
  setHighlighted(false);
  Node::onExit();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  Vec2 p = convertToNodeSpace(worldPoint);
  Size s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
  // The walk passes through plain nodes too, so a clipping widget counts however far up it is.
  for (Node* n = getParent(); n; n = n->getParent()) {
    auto* w = dynamic_cast<Widget*>(n);
    if (w && w->isClippingEnabledForTouches() && !w->hitTest(worldPoint)) return false;
  }
  return true;
}

bool Widget::isAncestorsVisible() const {
  return isVisibleInTree();
}

Widget* Widget::parentWidget() const { return dynamic_cast<Widget*>(getParent()); }

void Widget::propagateTouch(TouchEventType event, Touch* touch) {
  if (!propagateTouchEvents_) return;
  // Only the direct parent is asked: a plain node between two widgets ends the chain here, unlike
  // in the clipping test.
  if (Widget* parent = parentWidget()) parent->interceptTouchEvent(event, this, touch);
}

// By default hands the phase one level further up, if this widget's own propagation is on. The
// next parent then gets this widget as the sender, not the one that was touched.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  (void)sender;
  propagateTouch(event, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  Vec2 p = touch->getLocation();
  if (!enabled_ || !touchEnabled_ || !isAncestorsVisible() || !hitTest(p) ||
      !isClippingParentContainsPoint(p))
    return false;
  touchBeganPosition_ = p;
  RefPtr<Widget> keep(this);  // a callback may remove the widget
  propagateTouch(TouchEventType::BEGAN, touch);
  setHighlighted(true);
  pushDownEvent();
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  touchMovePosition_ = touch->getLocation();
  RefPtr<Widget> keep(this);
  setHighlighted(hitTest(touchMovePosition_));
  propagateTouch(TouchEventType::MOVED, touch);
  moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  touchEndPosition_ = touch->getLocation();
  RefPtr<Widget> keep(this);
  propagateTouch(TouchEventType::ENDED, touch);
  // Read after propagateTouch, because a parent may have cleared the highlight in
  // interceptTouchEvent; the release then counts as a cancel and gives no click.
  bool released = highlighted_;
  setHighlighted(false);
  if (released) releaseUpEvent();
  else cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
  RefPtr<Widget> keep(this);
  propagateTouch(TouchEventType::CANCELED, touch);
  setHighlighted(false);
  cancelUpEvent();
}

void Widget::pushDownEvent() {
  if (touchCallback_) touchCallback_(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
  if (touchCallback_) touchCallback_(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
  // ENDED comes before the click. The reference held in onTouchEnded keeps the widget alive for
  // the second callback if the first one removes it.
  if (touchCallback_) touchCallback_(this, TouchEventType::ENDED);
  if (clickCallback_) clickCallback_(this);
}

void Widget::cancelUpEvent() {
  if (touchCallback_) touchCallback_(this, TouchEventType::CANCELED);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }

}  // namespace engine::ui
