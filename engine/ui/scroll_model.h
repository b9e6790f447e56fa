// Scrolling maths of a scroll or list view, without nodes: the position of the inner
// container (its bottom-left corner in the view), the range it may take, dragging with
// an elastic overshoot when bouncing is on, the bounce back after a drag, and timed
// scrolls to a target. The view steps it with the frame time.
//
// The range: along y from (viewH - innerH) (top of the content shown) to 0 (bottom
// shown); along x from (viewW - innerW) (right end shown) to 0 (left end shown).
#pragma once

#include "engine/core/geometry.h"
#include "engine/ui/list_layout.h"

namespace engine::ui {

class ScrollModel {
 public:
  // How far past the range a drag may pull, as a share of the view size.
  static constexpr float kMaxOvershoot = 0.5f;
  static constexpr float kBounceBackSeconds = 0.3f;

  void setViewSize(Size size);
  void setInnerSize(Size size);
  Size viewSize() const { return view_; }
  Size innerSize() const { return inner_; }
  void setDirection(ScrollDirection direction) { direction_ = direction; }
  ScrollDirection direction() const { return direction_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }

  Vec2 position() const { return position_; }
  Vec2 minPosition() const;
  Vec2 maxPosition() const { return {0, 0}; }
  bool isOutOfRange() const;

  // Immediate moves (clamped to the range); stop any automatic scroll.
  void jumpTo(Vec2 position);
  void jumpToTop() { jumpTo({position_.x, minPosition().y}); }
  void jumpToBottom() { jumpTo({position_.x, 0}); }
  void jumpToLeft() { jumpTo({0, position_.y}); }
  void jumpToRight() { jumpTo({minPosition().x, position_.y}); }

  // Moves to the clamped target over `seconds`, easing out.
  void scrollTo(Vec2 target, float seconds);
  bool isAutoScrolling() const { return autoScrolling_; }

  // A drag: the finger moved by `delta` in the view's space.
  void beginDrag();
  void dragBy(Vec2 delta);
  // Ends the drag; starts the bounce back when the container was pulled out of range.
  void endDrag();
  bool isDragging() const { return dragging_; }

  // Advances an automatic scroll or bounce back; true if the position changed.
  bool update(float dt);

 private:
  Vec2 clamp(Vec2 p) const;
  float dragAxis(float position, float delta, float min, float viewLength) const;

  Size view_, inner_;
  ScrollDirection direction_ = ScrollDirection::VERTICAL;
  bool bounce_ = false;
  Vec2 position_;
  bool dragging_ = false;
  bool autoScrolling_ = false;
  Vec2 autoFrom_, autoTo_;
  float autoSeconds_ = 0, autoElapsed_ = 0;
};

}  // namespace engine::ui
