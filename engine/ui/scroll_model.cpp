/*
 * Moves one position by jumps, drags and timed scrolls. Jumps and scroll targets are clamped to
 * the range; a drag with bouncing on may leave it, and endDrag() then starts a timed scroll back
 * to the nearest edge. Timed scrolls advance only through update(), which does nothing while a
 * drag is on.
 */
#include "engine/ui/scroll_model.h"

#include <algorithm>

namespace engine::ui {
namespace {

bool scrollsX(ScrollDirection d) { return d == ScrollDirection::HORIZONTAL || d == ScrollDirection::BOTH; }
bool scrollsY(ScrollDirection d) { return d == ScrollDirection::VERTICAL || d == ScrollDirection::BOTH; }

}  // namespace

void ScrollModel::setViewSize(Size size) {
  view_ = size;
  position_ = clamp(position_);
}

void ScrollModel::setInnerSize(Size size) {
  inner_ = size;
  position_ = clamp(position_);
}

Vec2 ScrollModel::minPosition() const {
  // Content smaller than the view gives 0, so the range closes to one point and std::clamp gets a
  // lower bound no higher than its upper. A view of 100 gives -200 for content of 300 and 0 for
  // content of 60.
  return {std::min(0.0f, view_.width - inner_.width), std::min(0.0f, view_.height - inner_.height)};
}

Vec2 ScrollModel::clamp(Vec2 p) const {
  Vec2 lo = minPosition();
  return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

bool ScrollModel::isOutOfRange() const { return clamp(position_) != position_; }

void ScrollModel::jumpTo(Vec2 position) {
  autoScrolling_ = false;
  position_ = clamp(position);
}

void ScrollModel::scrollTo(Vec2 target, float seconds) {
  target = clamp(target);
  // Handled as a jump, so update() never divides by a zero duration.
  if (seconds <= 0) {
    jumpTo(target);
    return;
  }
  autoScrolling_ = true;
  autoFrom_ = position_;
  autoTo_ = target;
  autoSeconds_ = seconds;
  autoElapsed_ = 0;
}

void ScrollModel::beginDrag() {
  dragging_ = true;
  autoScrolling_ = false;
}

// Inside the range the container follows the finger; past it, with bouncing on, it
// follows at half speed up to the overshoot limit; without bouncing it stops at the edge.
float ScrollModel::dragAxis(float position, float delta, float min, float viewLength) const {
  float next = position + delta;
  if (!bounce_) return std::clamp(next, min, 0.0f);
  float limit = viewLength * kMaxOvershoot;
  // Only the part of the move past the edge is halved: from -10, a delta of 30 reaches 20 and
  // becomes 10; from 10, a delta of 20 reaches 30 and becomes 20.
  if (next > 0) next = std::min(limit, std::max(position, 0.0f) + (next - std::max(position, 0.0f)) * 0.5f);
  if (next < min) next = std::max(min - limit, std::min(position, min) + (next - std::min(position, min)) * 0.5f);
  return next;
}

void ScrollModel::dragBy(Vec2 delta) {
  Vec2 lo = minPosition();
  if (scrollsX(direction_)) position_.x = dragAxis(position_.x, delta.x, lo.x, view_.width);
  if (scrollsY(direction_)) position_.y = dragAxis(position_.y, delta.y, lo.y, view_.height);
}

void ScrollModel::endDrag() {
  dragging_ = false;
  if (isOutOfRange()) scrollTo(clamp(position_), kBounceBackSeconds);
}

bool ScrollModel::update(float dt) {
  if (!autoScrolling_ || dragging_) return false;
  autoElapsed_ += dt;
  float t = std::min(1.0f, autoElapsed_ / autoSeconds_);
  float eased = 1 - (1 - t) * (1 - t);  // ease out
  position_ = autoFrom_ + (autoTo_ - autoFrom_) * eased;
  if (t >= 1) {
    // Set outright so that rounding in the easing cannot leave it beside the target.
    position_ = autoTo_;
    autoScrolling_ = false;
  }
  return true;
}

}  // namespace engine::ui
