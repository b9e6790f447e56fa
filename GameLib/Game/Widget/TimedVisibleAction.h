// TimedVisibleAction: waits its duration, then sets the node's visibility to its flag
// (hide after a moment, show after a delay). Used inside sequences.
// Depends on engine/core (ActionInterval).
#pragma once

#include "engine/core/action.h"

class TimedVisibleAction : public engine::ActionInterval {
 public:
  static TimedVisibleAction* create(float duration, bool visible);
  bool init(float duration, bool visible);
  void update(float t) override;

 private:
  bool visible_ = false;
};
