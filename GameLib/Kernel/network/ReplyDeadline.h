// How long a conversation with a server may wait for the server's next message, in
// frame time (the engine's scheduler steps it, so tests step the director). The owner
// arms it when it sends a request and re-arms it on every message that moves the
// conversation on; when the time runs out first, the owner's callback runs once and the
// deadline is cleared. A peer that only trickles part of a packet, or only answers
// keep-alives, does not move it. The time comes from the "LogonTimeout" setting
// (seconds, default 10) unless the owner sets one.
#pragma once

#include <functional>

class ReplyDeadline {
 public:
  static constexpr float kDefaultSeconds = 10.0f;

  explicit ReplyDeadline(std::function<void()> onExpired);
  ~ReplyDeadline();
  ReplyDeadline(const ReplyDeadline&) = delete;
  ReplyDeadline& operator=(const ReplyDeadline&) = delete;

  // Starts (or restarts) the wait from zero.
  void arm();
  void clear();
  bool armed() const { return armed_; }
  float seconds() const { return seconds_; }
  // Zero or less turns the deadline off.
  void setSeconds(float seconds) { seconds_ = seconds; }

  // The "LogonTimeout" setting in seconds; the default when missing or not a number.
  static float configuredSeconds();

 private:
  void tick(float dt);

  std::function<void()> onExpired_;
  float seconds_;
  float waited_ = 0.0f;
  bool armed_ = false;
};
