/*
 * An action must be started on a node before it is stepped. Each interval step adds to elapsed_,
 * converts it to progress and passes that to update(), while an instant passes 1 at once.
 */
#include "engine/core/action.h"

#include <algorithm>

namespace engine {

namespace {
// Float sums of frame times land a hair under round durations.
constexpr double kTimeSlack = 1e-5;
}  // namespace

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float dt) { (void)dt; }

bool ActionInterval::initWithDuration(float duration) {
  duration_ = std::max(0.0f, duration);
  elapsed_ = 0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeSlack >= duration_; }

void ActionInterval::step(float dt) {
  elapsed_ += std::max(0.0f, dt);
  float t = 1.0f;
  if (duration_ > 0) {
    t = static_cast<float>(elapsed_ / duration_);
    // The same slack as in isDone(), so the step that finishes the action also delivers exactly 1.
    // For one second, 0.999995 is enough.
    if (elapsed_ + kTimeSlack >= duration_) t = 1.0f;
    t = std::min(1.0f, std::max(0.0f, t));
  }
  update(t);
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float dt) {
  (void)dt;
  done_ = true;
  update(1.0f);
}

}  // namespace engine
