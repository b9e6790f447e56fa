// Base of every object that owns timer callbacks (managers, scenes, the sound
// player). Registering a callback marks the owner used; destroying a used owner
// cancels all of its callbacks, so no timer ever calls a destroyed object.
// Limits: main thread only. Depends on TimeManager (in the .cpp).
#pragma once

class TimeNode {
 public:
  TimeNode() = default;
  TimeNode(const TimeNode&) = delete;
  TimeNode& operator=(const TimeNode&) = delete;
  virtual ~TimeNode();

  void setTimeNodeUsed() { used_ = true; }
  bool isTimeNodeUsed() const { return used_; }

 private:
  bool used_ = false;
};
