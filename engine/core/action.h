// Base classes of timed node behaviour. An Action runs on one target node, driven by
// the ActionManager once per frame with the frame's dt: step(dt) advances it and
// isDone() says when it is finished. FiniteTimeAction adds a duration; ActionInterval
// turns elapsed time into a progress t in 0..1 (linear timing) and calls update(t);
// custom interval actions derive from it and override startWithTarget/update.
// ActionInstant does its work in one step. Tags (default kInvalidTag) find actions of
// a node. Actions are reference counted and created with the create pattern.
#pragma once

#include "engine/core/ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // Binds the action to its node and resets it to its start.
  virtual void startWithTarget(Node* target);
  // Called once when the action ends or is stopped; unbinds it.
  virtual void stop();
  virtual bool isDone() const { return true; }
  virtual void step(float dt);
  // Progress t from 0 (start) to 1 (end).
  virtual void update(float t) { (void)t; }

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  void setTarget(Node* target) { target_ = target; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }

 protected:
  float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  bool isDone() const override;
  // Adds dt to the elapsed time (also on the first frame) and calls update(t).
  void step(float dt) override;
  float getElapsed() const { return static_cast<float>(elapsed_); }

 protected:
  double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return done_; }
  void step(float dt) override;

 private:
  bool done_ = false;
};

}  // namespace engine
