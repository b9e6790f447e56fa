// One finger (or the mouse) on the screen: its id and its locations in world space
// (design space, y up), as the host injects them into the EventDispatcher.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

class Touch : public Ref {
 public:
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  // Used by the dispatcher: a new touch starts at `p`; a move keeps the previous point.
  void setTouchInfo(int id, const Vec2& p) { id_ = id; location_ = previous_ = start_ = p; }
  void moveTo(const Vec2& p) { previous_ = location_; location_ = p; }

 private:
  int id_ = 0;
  Vec2 location_, previous_, start_;
};

}  // namespace engine
