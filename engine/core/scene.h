// Scene: the root of what the director shows, sized to the window. Layer: a
// full-window node that can take touches (one by one, with or without swallowing, or
// all at once) and keys (the device back key arrives as KEY_BACK, like Escape).
// Enabling touches or keys registers a listener on the layer that calls its virtual
// handlers; the listener goes away with the layer.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/key_code.h"
#include "engine/core/node.h"
#include "engine/core/touch.h"

namespace engine {

class EventListener;

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

class Layer : public Node {
 public:
  using TouchMode = engine::TouchMode;

  static Layer* create();
  ~Layer() override;
  bool init() override;
  // Takes up listeners that a cleanup dropped.
  void onEnter() override;

  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchMode(TouchMode mode);
  TouchMode getTouchMode() const { return touchMode_; }
  // One-by-one mode: a touch this layer takes goes no further (on by default).
  void setSwallowsTouches(bool on);
  bool isSwallowsTouches() const { return swallowsTouches_; }
  void setKeyboardEnabled(bool on);
  bool isKeyboardEnabled() const { return keyboardEnabled_; }

  // One-by-one mode: return true to take the touch (the default takes it).
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // All-at-once mode.
  virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
  virtual void onKeyPressed(KeyCode key, Event* event);
  virtual void onKeyReleased(KeyCode key, Event* event);

 private:
  void registerTouchListener();
  void unregisterTouchListener();

  bool touchEnabled_ = false;
  TouchMode touchMode_ = TouchMode::AllAtOnce;
  bool swallowsTouches_ = true;
  bool keyboardEnabled_ = false;
  EventListener* touchListener_ = nullptr;     // retained
  EventListener* keyboardListener_ = nullptr;  // retained
};

}  // namespace engine
