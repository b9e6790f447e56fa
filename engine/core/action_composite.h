// Actions made of actions: Sequence (one after the other), Spawn (together), Repeat
// (n times) and RepeatForever. A composite retains its parts. Zero-length parts
// (instants) run when the time reaches them; a step that ends or stops everything
// (RemoveSelf, stopAllActions) ends the composite at once.
#pragma once

#include <vector>

#include "engine/core/action.h"

namespace engine {

class Sequence : public ActionInterval {
 public:
  // A null-terminated list: Sequence::create(a, b, c, nullptr).
  static Sequence* create(FiniteTimeAction* first, ...);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
  ~Sequence() override;
  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  std::vector<double> starts_;  // start time of each part
  size_t current_ = 0;
  bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
 public:
  static Spawn* create(FiniteTimeAction* first, ...);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;
  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  ~Repeat() override;
  bool init(FiniteTimeAction* action, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  FiniteTimeAction* inner_ = nullptr;
  unsigned times_ = 0;
  unsigned done_ = 0;
};

// Restarts its action each time it ends, carrying over the extra time; never done.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  bool init(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;
  ActionInterval* getInnerAction() const { return inner_; }

 private:
  ActionInterval* inner_ = nullptr;
};

}  // namespace engine
