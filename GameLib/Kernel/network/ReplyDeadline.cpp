#include "GameLib/Kernel/network/ReplyDeadline.h"

#include <cstdlib>
#include <string>

#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/platform/settings.h"

namespace {

const char* kScheduleKey = "ReplyDeadline::tick";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

ReplyDeadline::ReplyDeadline(std::function<void()> onExpired)
    : onExpired_(std::move(onExpired)), seconds_(configuredSeconds()) {}

ReplyDeadline::~ReplyDeadline() { clear(); }

float ReplyDeadline::configuredSeconds() {
  const std::string text = engine::Settings::instance().get("LogonTimeout");
  if (text.empty()) return kDefaultSeconds;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  return end && *end == 0 ? value : kDefaultSeconds;
}

void ReplyDeadline::arm() {
  waited_ = 0.0f;
  if (seconds_ <= 0.0f) return;
  if (!armed_) scheduler()->schedule([this](float dt) { tick(dt); }, this, 0.0f, false, kScheduleKey);
  armed_ = true;
}

void ReplyDeadline::clear() {
  if (armed_) scheduler()->unschedule(kScheduleKey, this);
  armed_ = false;
  waited_ = 0.0f;
}

void ReplyDeadline::tick(float dt) {
  waited_ += dt;
  if (waited_ < seconds_) return;
  clear();
  if (onExpired_) onExpired_();  // may destroy the owner: nothing of this is used after
}
