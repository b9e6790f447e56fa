/*
 * Sets up window-sized root and layer nodes and turns dispatcher events into virtual calls on the
 * layer. Each enabled input kind has one listener, which the layer retains and the dispatcher
 * knows by scene-graph priority. The listeners capture the layer's raw pointer, so they are
 * removed from the dispatcher before the layer dies. The setters store the settings, and
 * registration reads them when it builds a touch listener.
 */
#include "engine/core/scene.h"

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener.h"

namespace engine {

Scene* Scene::create() { return createWith<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // The window size is read once, here; a later change of it does not reach the node through this
  // code.
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

Layer* Layer::create() { return createWith<Layer>(); }

Layer::~Layer() {
  unregisterTouchListener();
  if (keyboardListener_) {
    Director::getInstance()->getEventDispatcher()->removeEventListener(keyboardListener_);
    keyboardListener_->release();
  }
}

bool Layer::init() {
  if (!Node::init()) return false;
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::onEnter() {
  Node::onEnter();
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  // The layer's own reference keeps a dropped listener alive, so the same object is registered
  // again with its callbacks intact. The isRegistered test prevents a second registration on an
  // ordinary enter.
  if (touchListener_ && !touchListener_->isRegistered())
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
  if (keyboardListener_ && !keyboardListener_->isRegistered())
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
}

void Layer::setTouchEnabled(bool on) {
  if (on == touchEnabled_) return;
  touchEnabled_ = on;
  if (on) registerTouchListener();
  else unregisterTouchListener();
}

void Layer::setTouchMode(TouchMode mode) {
  if (mode == touchMode_) return;
  touchMode_ = mode;
  // The two modes use different listener classes, so a live listener has to be replaced. While
  // touches are off, the mode is only stored for the next enable.
  if (touchEnabled_) {
    unregisterTouchListener();
    registerTouchListener();
  }
}

void Layer::setSwallowsTouches(bool on) {
  swallowsTouches_ = on;
  // The type test makes the cast valid. In the other mode the value just waits in swallowsTouches_
  // until a one-by-one listener is built.
  if (touchListener_ && touchListener_->getType() == EventListener::Type::TouchOneByOne)
    static_cast<EventListenerTouchOneByOne*>(touchListener_)->setSwallowTouches(on);
}

// Expects touchListener_ to be null, since overwriting it would lose a retained reference. Both
// callers ensure this: one acts only on a change of state, the other unregisters first.
void Layer::registerTouchListener() {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  if (touchMode_ == TouchMode::OneByOne) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallowsTouches_);
    // Calling through this reaches the overrides of a subclass.
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    touchListener_ = l;
  } else {
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
      onTouchesCancelled(t, e);
    };
    touchListener_ = l;
  }
  // This reference belongs to the layer and is given back in unregisterTouchListener.
  touchListener_->retain();
  dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

// Does nothing without a listener, so the destructor can call it unconditionally. Removal comes
// before release because the release may delete the listener.
void Layer::unregisterTouchListener() {
  if (!touchListener_) return;
  Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
  touchListener_->release();
  touchListener_ = nullptr;
}

void Layer::setKeyboardEnabled(bool on) {
  if (on == keyboardEnabled_) return;
  keyboardEnabled_ = on;
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  if (on) {
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    l->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    l->retain();
    keyboardListener_ = l;
    dispatcher->addEventListenerWithSceneGraphPriority(l, this);
  } else if (keyboardListener_) {
    dispatcher->removeEventListener(keyboardListener_);
    keyboardListener_->release();
    keyboardListener_ = nullptr;
  }
}

// With swallowing at its default, a one-by-one layer that does not override this takes every touch
// offered to it.
bool Layer::onTouchBegan(Touch*, Event*) { return true; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

}  // namespace engine
