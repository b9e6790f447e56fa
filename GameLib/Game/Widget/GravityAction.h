// GravityAction: a fall under constant gravity for a fixed time. The speed starts at
// 0; on every frame, with dt the engine's last frame time, speed grows by gravity x dt
// and the node sinks by speed squared x dt (the system's own fall curve).
// Depends on engine/core (ActionInterval, Director).
#pragma once

#include "engine/core/action.h"

class GravityAction : public engine::ActionInterval {
 public:
  static GravityAction* create(float duration, float gravity);
  bool init(float duration, float gravity);
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;

 private:
  float gravity_ = 0;
  float speed_ = 0;
};
