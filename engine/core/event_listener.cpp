/*
 * Factories that return each kind of listener autoreleased, so it lasts beyond the current
 * autorelease scope only if something retains it.
 */
#include "engine/core/event_listener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return autorelease(new EventListenerTouchOneByOne());
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return autorelease(new EventListenerTouchAllAtOnce());
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  return autorelease(new EventListenerKeyboard());
}

}  // namespace engine
