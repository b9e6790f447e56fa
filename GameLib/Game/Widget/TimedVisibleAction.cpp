/*
 * Leaves the node alone until progress reaches 1, then applies the flag, so within a sequence it
 * acts as a delay followed by a switch.
 */
#include "GameLib/Game/Widget/TimedVisibleAction.h"

#include "engine/core/node.h"

TimedVisibleAction* TimedVisibleAction::create(float duration, bool visible) { return engine::createWith<TimedVisibleAction>(duration, visible); }

bool TimedVisibleAction::init(float duration, bool visible) {
  visible_ = visible;
  return initWithDuration(duration);
}

void TimedVisibleAction::update(float t) {
  if (target_ && t >= 1.0f) target_->setVisible(visible_);
}
