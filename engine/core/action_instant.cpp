/*
 * Each kind does its work in update(), called by ActionInstant::step() or by a composite that
 * reaches it, and ignores the progress value. Those acting on a node first test target_, which is
 * null once the action was stopped.
 */
#include "engine/core/action_instant.h"

#include "engine/core/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
  auto* a = new CallFunc();
  a->fn_ = std::move(fn);
  return autorelease(a);
}

void CallFunc::update(float) {
  // Needs no node, and an empty function simply does nothing.
  if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
  auto* a = new CallFuncN();
  a->fn_ = std::move(fn);
  return autorelease(a);
}

void CallFuncN::update(float) {
  if (fn_ && target_) fn_(target_);
}

Show* Show::create() { return autorelease(new Show()); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autorelease(new Hide()); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autorelease(new ToggleVisibility()); }
void ToggleVisibility::update(float) {
  if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create() { return autorelease(new RemoveSelf()); }
void RemoveSelf::update(float) {
  // Cleanup can stop this very action and clear target_, so nothing may use the node after this
  // call.
  if (target_) target_->removeFromParentAndCleanup(true);
}

Place* Place::create(const Vec2& position) {
  auto* a = new Place();
  a->position_ = position;
  return autorelease(a);
}

void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

}  // namespace engine
