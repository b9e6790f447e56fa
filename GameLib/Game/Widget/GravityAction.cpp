/*
 * Moves the node by the director's frame time at each update; progress t does not enter the
 * motion, and the duration only sets when it ends.
 */
#include "GameLib/Game/Widget/GravityAction.h"

#include "engine/core/director.h"
#include "engine/core/node.h"

GravityAction* GravityAction::create(float duration, float gravity) { return engine::createWith<GravityAction>(duration, gravity); }

bool GravityAction::init(float duration, float gravity) {
  gravity_ = gravity;
  return initWithDuration(duration);
}

void GravityAction::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  speed_ = 0;
}

void GravityAction::update(float t) {
  (void)t;
  if (!target_) return;
  float dt = engine::Director::getInstance()->getDeltaTime();
  // With gravity 10 and two frames of 0.1 s, speed becomes 1, then 2, and the node sinks 0.1, then
  // 0.4.
  speed_ += gravity_ * dt;
  target_->setPositionY(target_->getPositionY() - speed_ * speed_ * dt);
}
