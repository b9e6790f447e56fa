// The frame scheduler: callbacks run on the main thread from Director::step, every
// frame (interval 0) or every `interval` seconds, identified by (target, key). A
// callback may have a first delay and a repeat count (repeat N runs it N + 1 times;
// kRepeatForever never stops). Targets can be paused and resumed as a whole.
// Callbacks may schedule and unschedule (themselves too) while they run: removals take
// effect at once, additions fire from the next frame on. An interval callback fires at
// most once per frame and gets the time since its last firing; long frames are not
// caught up. performFunctionInMainThread is the one thread-safe entry: workers (the
// HTTP client) queue work that runs at the start of the next update.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Scheduler : public Ref {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = UINT_MAX - 1;

  Scheduler();
  ~Scheduler() override;

  // interval 0 = every frame; key identifies the callback per target. Scheduling an
  // existing (target, key) replaces it.
  void schedule(Callback cb, void* target, float interval, bool paused, const std::string& key);
  void schedule(Callback cb, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void unschedule(const std::string& key, void* target);
  void unscheduleAllForTarget(void* target);
  // Drops every callback of every target (the queue of main-thread work stays).
  void unscheduleAll();
  bool isScheduled(const std::string& key, void* target) const;

  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // Thread-safe: runs fn on the main thread at the next update.
  void performFunctionInMainThread(std::function<void()> fn);
  // Drops queued main-thread work that has not run yet.
  void clearMainThreadQueue();

  // One frame: the main-thread queue first, then every due callback in schedule order.
  void update(float dt);

  // Multiplies every dt handed to callbacks (1 = real time).
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

 private:
  struct Entry;
  Entry* find(const std::string& key, void* target) const;
  void runMainThreadQueue();
  void fire(const std::shared_ptr<Entry>& entry, float dt);
  void purgeRemoved();

  std::vector<std::shared_ptr<Entry>> entries_;
  std::set<void*> pausedTargets_;
  float timeScale_ = 1.0f;
  int updateDepth_ = 0;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
