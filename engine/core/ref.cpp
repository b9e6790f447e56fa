/*
 * Counts references down to deletion and keeps the shared pool of objects that are each owed one
 * release, paid when the pool drains.
 */
#include "engine/core/ref.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void Ref::release() {
  if (!KIV_CHECK(count_ > 0, "release of a dead object")) return;
  if (--count_ == 0) delete this;
}

Ref* Ref::autoreleaseRef() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  // Swapping the list out first lets a destructor autorelease more objects without disturbing this
  // loop.
  std::vector<Ref*> objects;
  objects.swap(objects_);
  for (Ref* object : objects) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
