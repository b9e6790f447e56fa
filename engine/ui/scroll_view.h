// A clipped view onto a larger inner container that the user drags. Dragging works on
// the view itself and through any widget inside it: child widgets report their touch
// phases here (interceptTouchEvent), and once the finger has travelled more than the
// drag threshold the child loses its highlight, so its release becomes a cancel rather
// than a click. With bouncing on, the container can be pulled past its ends and springs
// back after the release. The maths lives in ScrollModel; this class moves the inner
// container to the model's position every frame.
// Depends on engine/ui (Layout, ScrollModel).
#pragma once

#include "engine/ui/layout.h"
#include "engine/ui/scroll_model.h"

namespace engine::ui {

class ScrollView : public Layout {
 public:
  // Travel (in points) after which a press on a child becomes a drag.
  static constexpr float kDragThreshold = 7.0f;

  static ScrollView* create();
  bool init() override;
  ~ScrollView() override;

  virtual void setDirection(ScrollDirection direction);
  ScrollDirection getDirection() const { return model_.direction(); }
  void setBounceEnabled(bool enabled) { model_.setBounceEnabled(enabled); }
  bool isBounceEnabled() const { return model_.isBounceEnabled(); }

  Layout* getInnerContainer() const { return inner_; }
  // Resizes the container (never smaller than the view); keeps the top (vertical) or
  // left (horizontal) of what was shown in place.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  void scrollToTop(float seconds, bool attenuated = true);
  void scrollToBottom(float seconds, bool attenuated = true);
  void scrollToLeft(float seconds, bool attenuated = true);
  void scrollToRight(float seconds, bool attenuated = true);
  bool isScrolling() const { return model_.isDragging() || model_.isAutoScrolling(); }
  const ScrollModel& model() const { return model_; }

  // Children added to a scroll view go into its inner container.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void setContentSize(const Size& size) override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

  void onEnter() override;
  void update(float dt) override;

 protected:
  void applyModelPosition();

 private:
  void handlePress(Touch* touch);
  void handleMove(Touch* touch);
  void handleRelease(Touch* touch);

  Layout* inner_ = nullptr;
  ScrollModel model_;
  Vec2 lastTouch_;  // in this view's space
  bool childDragged_ = false;  // the touch on a child became a drag
  int dragTouchId_ = -1;       // the finger that drags, -1 for none
};

}  // namespace engine::ui
