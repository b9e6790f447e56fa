/*
 * Routes touches and keys to listeners attached to nodes of the running scene, front-most node
 * first. For each event the scene tree is walked to number the nodes in draw order, and the
 * matching listeners are sorted by it and retained until the handlers have run. A touch goes first
 * to the one-by-one listeners, where accepting its start claims the later phases; if none swallows
 * or stops it, the all-at-once listeners get it too. Live touches are kept by id in touches_ from
 * start to end or cancel.
 */
#include "engine/core/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/touch.h"

namespace engine {

namespace {

// Draw position of every running node of the tree (children by z, then arrival;
// negative z before the parent); hidden subtrees are left out unless asked for.
void collectDrawOrder(Node* node, bool withHidden, std::unordered_map<const Node*, size_t>& order) {
  // Returning here drops the whole subtree, so listeners on nodes below a skipped one get no
  // number and are not listed.
  if ((!withHidden && !node->isVisible()) || !node->isRunning()) return;
  node->sortAllChildren();
  const std::vector<Node*>& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    collectDrawOrder(children[i], withHidden, order);
  // The map's size is the next number: a parent with children at z -1 and 2 gives the first child
  // 0, the parent 1 and the second child 2, so a higher number lies in front.
  order.emplace(node, order.size());
  for (; i < children.size(); ++i) collectDrawOrder(children[i], withHidden, order);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { reset(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!KIV_CHECK(listener != nullptr && node != nullptr, "listener and node are required")) return;
  if (!KIV_CHECK(!listener->isRegistered(), "listener is already registered")) return;
  listener->retain();
  listener->node_ = node;
  listener->order_ = nextOrder_++;
  listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  listener->node_ = nullptr;
  // Claims go with the registration, so a listener added again later does not answer for touches
  // it took before.
  if (listener->getType() == EventListener::Type::TouchOneByOne)
    static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
  listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  std::vector<EventListener*> gone;
  for (EventListener* l : listeners_)
    if (l->node_ == node) gone.push_back(l);
  for (EventListener* l : gone) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> all;
  all.swap(listeners_);
  for (EventListener* l : all) {
    l->node_ = nullptr;
    l->release();
  }
}

void EventDispatcher::reset() {
  removeAllEventListeners();
  for (auto& entry : touches_) entry.second->release();
  touches_.clear();
}

std::vector<EventListener*> EventDispatcher::listenersInOrder(EventListener::Type type) const {
  std::vector<EventListener*> result;
  Scene* scene = Director::getInstance()->getRunningScene();
  if (!scene) return result;
  std::unordered_map<const Node*, size_t> order;
  // Keys are not aimed at anything on screen, so hidden nodes hear them.
  collectDrawOrder(scene, type == EventListener::Type::Keyboard, order);
  for (EventListener* l : listeners_)
    if (l->getType() == type && l->isEnabled() && order.count(l->node_)) result.push_back(l);
  // The larger draw number wins: of nodes 3 and 7, the listener on 7 is called first. On one node
  // the earlier registration goes first.
  std::stable_sort(result.begin(), result.end(), [&](EventListener* a, EventListener* b) {
    size_t oa = order.at(a->node_), ob = order.at(b->node_);
    if (oa != ob) return oa > ob;
    return a->order_ < b->order_;
  });
  // Handlers may remove listeners while the list is walked; the extra reference keeps each pointer
  // valid until the caller passes the list to releaseAll.
  for (EventListener* l : result) l->retain();
  return result;
}

// A listener that claimed a touch still gets its move, end or cancel after its node was hidden or
// it was disabled, though behind the listeners found in draw order. Those already in the list are
// skipped, or they would be called twice.
void EventDispatcher::addHiddenClaimers(int id, std::vector<EventListener*>& listeners) const {
  for (EventListener* l : listeners_) {
    if (l->getType() != EventListener::Type::TouchOneByOne) continue;
    if (!static_cast<EventListenerTouchOneByOne*>(l)->claimed_.count(id)) continue;
    if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) continue;
    l->retain();
    listeners.push_back(l);
  }
}

void EventDispatcher::releaseAll(std::vector<EventListener*>& listeners) {
  for (EventListener* l : listeners) l->release();
  listeners.clear();
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& p) { dispatchTouch(Phase::Began, id, p); }
void EventDispatcher::dispatchTouchMoved(int id, const Vec2& p) { dispatchTouch(Phase::Moved, id, p); }
void EventDispatcher::dispatchTouchEnded(int id, const Vec2& p) { dispatchTouch(Phase::Ended, id, p); }
void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& p) {
  dispatchTouch(Phase::Cancelled, id, p);
}

void EventDispatcher::dispatchTouch(Phase phase, int id, const Vec2& worldPoint) {
  Touch* touch = nullptr;
  auto it = touches_.find(id);
  if (phase == Phase::Began) {
    if (it != touches_.end()) {  // a began without an end: the old touch is cancelled
      dispatchTouch(Phase::Cancelled, id, it->second->getLocation());
    }
    touch = new Touch();
    touch->setTouchInfo(id, worldPoint);
    touches_[id] = touch;
  } else {
    if (it == touches_.end()) return;  // moves or ends of a touch that never began
    touch = it->second;
    touch->moveTo(worldPoint);
  }
  // Holds the touch through the handlers, since the block below gives up the map's reference when
  // the touch ends, and a handler may call reset().
  touch->retain();
  if (phase == Phase::Ended || phase == Phase::Cancelled) {
    touches_.erase(id);
    touch->release();
  }
  std::vector<EventListener*> oneByOne = listenersInOrder(EventListener::Type::TouchOneByOne);
  if (phase != Phase::Began) addHiddenClaimers(id, oneByOne);
  bool swallowed = dispatchOneByOne(phase, touch, oneByOne);
  releaseAll(oneByOne);
  if (!swallowed) {
    // Listed just now, after the one-by-one handlers, so nodes they hid or listeners they removed
    // are left out.
    std::vector<EventListener*> allAtOnce = listenersInOrder(EventListener::Type::TouchAllAtOnce);
    dispatchAllAtOnce(phase, touch, allAtOnce);
    releaseAll(allAtOnce);
  }
  touch->release();
}

bool EventDispatcher::dispatchOneByOne(Phase phase, Touch* touch,
                                       const std::vector<EventListener*>& listeners) {
  int id = touch->getId();
  EventTouch::EventCode code = static_cast<EventTouch::EventCode>(phase);
  for (EventListener* base : listeners) {
    if (!base->isRegistered()) continue;  // removed by an earlier handler
    auto* l = static_cast<EventListenerTouchOneByOne*>(base);
    EventTouch event(code, {touch});
    event.setCurrentTarget(l->node_);
    bool taken = false;
    if (phase == Phase::Began) {
      if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
        taken = true;
        // The handler may have removed its own listener, which cleared claimed_; adding the id now
        // would leave a stale claim. The touch still counts as taken and can be swallowed.
        if (l->isRegistered()) l->claimed_.insert(id);
      }
    } else if (l->claimed_.count(id)) {
      taken = true;
      // The claim ends before the handler runs, so if the handler starts a new touch with the same
      // id, the fresh claim is not erased afterwards.
      if (phase != Phase::Moved) l->claimed_.erase(id);
      if (phase == Phase::Moved && l->onTouchMoved) l->onTouchMoved(touch, &event);
      if (phase == Phase::Ended && l->onTouchEnded) l->onTouchEnded(touch, &event);
      if (phase == Phase::Cancelled && l->onTouchCancelled) l->onTouchCancelled(touch, &event);
    }
    // On a swallowed start the listeners behind are not asked, so they hold no claim and ignore
    // the later phases.
    if ((taken && l->isSwallowTouches()) || event.isStopped()) return true;
  }
  return false;
}

void EventDispatcher::dispatchAllAtOnce(Phase phase, Touch* touch,
                                        const std::vector<EventListener*>& listeners) {
  // Each call carries one touch: two fingers moving give two calls with a list of one, not one
  // call with two.
  std::vector<Touch*> touches{touch};
  EventTouch::EventCode code = static_cast<EventTouch::EventCode>(phase);
  for (EventListener* base : listeners) {
    if (!base->isRegistered()) continue;
    auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
    EventTouch event(code, touches);
    event.setCurrentTarget(l->node_);
    switch (phase) {
      case Phase::Began: if (l->onTouchesBegan) l->onTouchesBegan(touches, &event); break;
      case Phase::Moved: if (l->onTouchesMoved) l->onTouchesMoved(touches, &event); break;
      case Phase::Ended: if (l->onTouchesEnded) l->onTouchesEnded(touches, &event); break;
      case Phase::Cancelled:
        if (l->onTouchesCancelled) l->onTouchesCancelled(touches, &event);
        break;
    }
    if (event.isStopped()) return;
  }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  std::vector<EventListener*> listeners = listenersInOrder(EventListener::Type::Keyboard);
  for (EventListener* base : listeners) {
    if (!base->isRegistered()) continue;
    auto* l = static_cast<EventListenerKeyboard*>(base);
    EventKeyboard event(key, pressed);
    event.setCurrentTarget(l->node_);
    if (pressed && l->onKeyPressed) l->onKeyPressed(key, &event);
    if (!pressed && l->onKeyReleased) l->onKeyReleased(key, &event);
    // Break, not return: the references taken by listenersInOrder must still be given back below.
    if (event.isStopped()) break;
  }
  releaseAll(listeners);
}

}  // namespace engine
