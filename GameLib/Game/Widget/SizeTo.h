// SizeTo: the node's content size interpolated linearly from its size at the start to
// the target size over the duration.
// Depends on engine/core (ActionInterval).
#pragma once

#include "engine/core/action.h"
#include "engine/core/geometry.h"

class SizeTo : public engine::ActionInterval {
 public:
  static SizeTo* create(float duration, const engine::Size& size);
  bool init(float duration, const engine::Size& size);
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;

 private:
  engine::Size start_;
  engine::Size end_;
};
