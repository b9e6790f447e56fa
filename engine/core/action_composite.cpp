/*
 * Composites drive their parts themselves: they start them, feed them progress and stop them.
 * Sequence, Spawn and Repeat convert their own progress into seconds and call update() on the
 * parts, while RepeatForever passes the frame time to its inner action's step(). Any part may stop
 * the whole composite from inside its update, which clears target_, so target_ is tested again
 * after such calls before going on.
 */
#include "engine/core/action_composite.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "engine/core/log.h"

namespace engine {

namespace {

// Reading ends at the first null, so a null in the middle cuts the list short, and a null first
// argument gives an empty one.
std::vector<FiniteTimeAction*> collect(FiniteTimeAction* first, va_list args) {
  std::vector<FiniteTimeAction*> actions;
  for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) actions.push_back(a);
  return actions;
}

template <class T>
T* created(T* action, bool ok) {
  if (ok) return autorelease(action);
  // Deleting runs the destructor, which must cope with an object whose init() failed early.
  delete action;
  return nullptr;
}

// All parts are checked before any is stored or retained, so after a failure the list is still
// empty and the destructor releases nothing. An action listed twice is retained twice and released
// twice.
bool retainAll(const std::vector<FiniteTimeAction*>& actions, std::vector<FiniteTimeAction*>& into) {
  for (FiniteTimeAction* a : actions)
    if (!KIV_CHECK(a != nullptr, "composite action with a null part")) return false;
  into = actions;
  for (FiniteTimeAction* a : into) a->retain();
  return true;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* a : actions) a->release();
  actions.clear();
}

}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(FiniteTimeAction* first, ...) {
  va_list args;
  va_start(args, first);
  std::vector<FiniteTimeAction*> actions = collect(first, args);
  va_end(args);
  return create(actions);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* a = new Sequence();
  return created(a, a->init(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
  return create(std::vector<FiniteTimeAction*>{one, two});
}

Sequence::~Sequence() { releaseAll(actions_); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!retainAll(actions, actions_)) return false;
  // Start times are running sums fixed at this point: durations 1, 0 and 2 give starts 0, 1, 1 and
  // a total of 3.
  double total = 0;
  for (FiniteTimeAction* a : actions_) {
    starts_.push_back(total);
    total += a->getDuration();
  }
  return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No part is started yet. Each starts when its turn comes, so a relative move begins from where
  // the previous part left the node.
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Only the current part can be running; earlier ones were stopped by update() and later ones
  // never started.
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
  Node* target = target_;
  // One call can pass several parts. With durations 1, 0 and 2 at t = 0.5, now is 1.5: the first
  // part finishes, the instant runs, and the third gets (1.5 - 1) / 2 = 0.25.
  while (target_ && current_ < actions_.size()) {
    FiniteTimeAction* part = actions_[current_];
    if (!currentStarted_) {
      part->startWithTarget(target);
      currentStarted_ = true;
    }
    double length = part->getDuration();
    double local = length > 0 ? (now - starts_[current_]) / length : 1.0;
    // The tolerance absorbs rounding from the float progress. At t = 1 every remaining part is
    // finished, whatever the rounding says.
    bool finished = t >= 1 || local >= 1.0 - 1e-6;
    if (!finished) {
      // The tolerance can end the previous part a hair early, which would make this value slightly
      // negative.
      part->update(static_cast<float>(std::max(0.0, local)));
      return;
    }
    part->update(1.0f);
    // The part may have stopped this sequence (it ran stopAllActions or removed the node).
    if (!target_) return;
    part->stop();
    currentStarted_ = false;
    ++current_;
  }
}

// ---- Spawn ----

Spawn* Spawn::create(FiniteTimeAction* first, ...) {
  va_list args;
  va_start(args, first);
  std::vector<FiniteTimeAction*> actions = collect(first, args);
  va_end(args);
  return create(actions);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* a = new Spawn();
  return created(a, a->init(actions));
}

Spawn::~Spawn() { releaseAll(actions_); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!retainAll(actions, actions_)) return false;
  float longest = 0;
  // The longest part sets the duration. With parts of 1 and 3 seconds, the short one ends at a
  // third of the progress.
  for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
  return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  // All parts start before any is updated, so each reads the node's original state. If two of them
  // write the same property, the later one in the list wins.
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  finished_.assign(actions_.size(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* part = actions_[i];
    double length = part->getDuration();
    double local = length > 0 ? now / length : 1.0;
    if (t < 1 && local < 1.0 - 1e-6) {
      part->update(static_cast<float>(local));
      continue;
    }
    finished_[i] = true;
    part->update(1.0f);
    if (target_) part->stop();
  }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  auto* a = new Repeat();
  return created(a, a->init(action, times));
}

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!KIV_CHECK(action != nullptr, "Repeat without an action")) return false;
  inner_ = action;
  inner_->retain();
  times_ = times;
  // Zero repeats give a zero duration, and the inner action is then never started.
  return initWithDuration(action->getDuration() * times);
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  // While rounds remain the inner action is the running one. Setting done_ to times_ afterwards
  // keeps a second stop from reaching it again.
  if (done_ < times_) inner_->stop();
  done_ = times_;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  double length = inner_->getDuration();
  double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
  // The number of rounds that should be complete by now. With four rounds of 0.5 s at t = 0.6, now
  // is 1.2 and two are due; the third then gets (1.2 - 1.0) / 0.5 = 0.4. An inner action of zero
  // length runs all its rounds in the first update.
  unsigned due = t >= 1 || length <= 0
                     ? times_
                     : std::min(times_, static_cast<unsigned>(std::floor(now / length + 1e-6)));
  Node* target = target_;
  while (target_ && done_ < due) {
    inner_->update(1.0f);
    if (!target_) return;
    inner_->stop();
    ++done_;
    // A fresh start makes the inner action read the node's state again, so a repeated MoveBy keeps
    // travelling.
    if (done_ < times_) inner_->startWithTarget(target);
  }
  if (target_ && done_ < times_ && length > 0)
    inner_->update(static_cast<float>((now - done_ * length) / length));
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
  auto* a = new RepeatForever();
  return created(a, a->init(action));
}

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

bool RepeatForever::init(ActionInterval* action) {
  if (!KIV_CHECK(action != nullptr, "RepeatForever without an action")) return false;
  inner_ = action;
  inner_->retain();
  return initWithDuration(0);
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  Node* target = target_;
  inner_->step(dt);
  if (!target_ || !inner_->isDone()) return;
  // Start again, carrying the time past the end (at most one more round per frame).
  double length = inner_->getDuration();
  double extra = inner_->getElapsed() - length;
  // Whole missed rounds are dropped: with a length of 1 and 2.25 left over, the new round starts
  // at 0.25.
  if (length > 0 && extra > length) extra = std::fmod(extra, length);
  inner_->stop();
  inner_->startWithTarget(target);
  // The inner action may count as done a hair early, leaving extra at or below zero, and then
  // nothing is carried over.
  if (length > 0 && extra > 0) inner_->step(static_cast<float>(extra));
}

}  // namespace engine
