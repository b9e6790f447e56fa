// Listeners attached to a node (scene graph priority): the front-most node hears first.
// One-by-one touch listeners claim a touch by returning true from onTouchBegan and
// then get its moves and end; with swallowing on, a claimed touch goes no further.
// All-at-once listeners get every touch of a phase together. Keyboard listeners get
// key presses and releases.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };
  explicit EventListener(Type type) : type_(type) {}
  Type getType() const { return type_; }
  Node* getNode() const { return node_; }
  bool isRegistered() const { return node_ != nullptr; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

 private:
  friend class EventDispatcher;
  Type type_;
  Node* node_ = nullptr;
  bool enabled_ = true;
  unsigned order_ = 0;  // registration order
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
  std::set<int> claimed_;  // ids of the touches this listener took
};

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static EventListenerTouchAllAtOnce* create();
  EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}

  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
