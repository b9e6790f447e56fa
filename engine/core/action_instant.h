// The instant action kinds: calls, visibility, removal and placement. Each does its
// work once, on the step in which it is reached.
#pragma once

#include <functional>

#include "engine/core/action.h"
#include "engine/core/geometry.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  void update(float t) override;

 private:
  std::function<void()> fn_;
};

// Calls fn with the action's node.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn);
  void update(float t) override;

 private:
  std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  void update(float t) override;
};

// Removes the node from its parent, with cleanup (its actions and callbacks end).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void update(float t) override;

 private:
  Vec2 position_;
};

}  // namespace engine
