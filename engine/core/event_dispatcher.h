// Routes injected touches and keys to the listeners of the running scene. Order is
// front-most first: the reverse of draw order (children sorted by z then arrival).
// Listeners of nodes that are not running or not in the running scene get nothing.
// Touch listeners of invisible nodes (or under an invisible parent) get no new touch;
// a touch a listener took is still followed to its end. Keys reach hidden nodes too.
// Listeners go away with their node.
// The host and the tests inject with dispatchTouch*/dispatchKey; locations are in
// world (design) space.
#pragma once

#include <map>
#include <vector>

#include "engine/core/event_listener.h"
#include "engine/core/geometry.h"
#include "engine/core/key_code.h"

namespace engine {

class Node;
class Touch;

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Retains the listener; it hears while `node` is running, visible and in the scene.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  size_t getListenerCount() const { return listeners_.size(); }

  void dispatchTouchBegan(int id, const Vec2& worldPoint);
  void dispatchTouchMoved(int id, const Vec2& worldPoint);
  void dispatchTouchEnded(int id, const Vec2& worldPoint);
  void dispatchTouchCancelled(int id, const Vec2& worldPoint);
  void dispatchKey(KeyCode key, bool pressed);

  // Touches currently down (by id).
  size_t activeTouchCount() const { return touches_.size(); }
  // Forgets touches and listeners (used between tests).
  void reset();

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  void dispatchTouch(Phase phase, int id, const Vec2& worldPoint);
  // Listeners of `type` that may hear now, front-most first, retained.
  std::vector<EventListener*> listenersInOrder(EventListener::Type type) const;
  // A touch that was taken is followed to its end even if its node was hidden since.
  void addHiddenClaimers(int id, std::vector<EventListener*>& listeners) const;
  static void releaseAll(std::vector<EventListener*>& listeners);
  bool dispatchOneByOne(Phase phase, Touch* touch, const std::vector<EventListener*>& listeners);
  void dispatchAllAtOnce(Phase phase, Touch* touch, const std::vector<EventListener*>& listeners);

  std::vector<EventListener*> listeners_;  // retained, registration order
  std::map<int, Touch*> touches_;          // retained
  unsigned nextOrder_ = 0;
};

}  // namespace engine
