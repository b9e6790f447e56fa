// Test helper: a fresh director whose frames the test steps, with the timer service
// attached to its scheduler.
#pragma once

#include "GameLib/Game/Script/TimeManager.h"
#include "engine/core/director.h"

namespace script_test {

inline void resetFrameClock() {
  engine::Director::resetForTests();
  TimeManager::Instance()->attachToScheduler();
}

inline void stepFrames(int frames, float dt = 1.0f / 60.0f) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(dt);
}

}  // namespace script_test
