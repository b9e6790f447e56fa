// The base of every UI widget: a node that takes touches through the core's event
// dispatcher. A widget has an enabled state (disabled widgets take no touch), a bright
// state (a dimmed look without disabling), touch enabled (whether it listens at all),
// and swallowing (a taken touch goes no further). A touch begins on a widget when it
// hits the widget's content rectangle in the widget's own space and lies inside every
// clipping ancestor; the widget is then highlighted while the finger stays on it. The
// touch ends as ENDED plus a click when it is released on the widget, or as CANCELED
// when the finger left it first. With propagation on, a widget also shows each phase
// to its ancestor widgets (interceptTouchEvent), which is how a list view drags while
// a button inside it is pressed.
//
// Words: content rect = (0, 0, content width, content height) in node space.
// Depends on engine/core (Node, EventDispatcher, Touch).
#pragma once

#include <functional>

#include "engine/core/event_dispatcher.h"
#include "engine/core/node.h"
#include "engine/core/touch.h"

namespace engine::ui {

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
// Where widget images come from: image files, or frames of the sprite-frame cache.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

class Widget : public Node {
 public:
  using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
  using ccWidgetClickCallback = std::function<void(Ref*)>;

  static Widget* create();
  bool init() override;
  ~Widget() override;

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setBright(bool bright);
  bool isBright() const { return bright_; }
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallowTouches_; }
  void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
  bool isPropagateTouchEvents() const { return propagateTouchEvents_; }
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }

  void addTouchEventListener(ccWidgetTouchCallback callback) { touchCallback_ = std::move(callback); }
  void addClickEventListener(ccWidgetClickCallback callback) { clickCallback_ = std::move(callback); }

  // Whether the world point lies in the content rect (in this widget's node space).
  virtual bool hitTest(const Vec2& worldPoint) const;
  // Whether every clipping ancestor widget contains the world point.
  bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
  // True for widgets that clip their children (layouts with clipping on).
  virtual bool isClippingEnabledForTouches() const { return false; }

  const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
  const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
  const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

  // Touch phases as the listener delivers them.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

  // A descendant widget with propagation on reports its touch phases here.
  virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

  // With content adaption on, a widget takes the size of what it shows.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }

  void onEnter() override;
  void onExit() override;

 protected:
  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  // What a release on the widget does beyond the callbacks (a check box toggles).
  virtual void releaseUpEvent();
  virtual void cancelUpEvent();
  void pushDownEvent();
  void moveEvent();
  Widget* parentWidget() const;
  void propagateTouch(TouchEventType event, Touch* touch);
  bool isAncestorsVisible() const;
  void updatePressState();

  bool enabled_ = true;
  bool bright_ = true;
  bool touchEnabled_ = false;
  bool swallowTouches_ = true;
  bool propagateTouchEvents_ = true;
  bool highlighted_ = false;
  bool ignoreSize_ = true;
  Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
  ccWidgetTouchCallback touchCallback_;
  ccWidgetClickCallback clickCallback_;

 private:
  void registerListener();
  void unregisterListener();

  EventListenerTouchOneByOne* touchListener_ = nullptr;
};

}  // namespace engine::ui
