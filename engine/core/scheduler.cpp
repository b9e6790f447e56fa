/*
 * Keeps timed callbacks in schedule order and steps them once per update, after the queued
 * main-thread work. Removal only marks an entry; purgeRemoved erases marked entries once no update
 * is running, so indexes stay valid while callbacks change the list. Only the work queue is
 * guarded by the mutex, so everything else belongs to the main thread.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
// Float sums of frame times land a hair under round intervals; this keeps a 1 s timer
// stepped at 0.1 s firing on the tenth frame.
constexpr double kTimeSlack = 1e-5;
}  // namespace

struct Scheduler::Entry {
  Callback callback;
  void* target = nullptr;
  std::string key;
  double interval = 0;
  double delay = 0;
  unsigned repeat = kRepeatForever;
  bool paused = false;
  bool removed = false;
  // True from the start when there is no delay; until then the delay is awaited instead of the
  // interval.
  bool delayDone = false;
  unsigned timesRun = 0;
  // Time since the last firing plus any remainder carried over from it.
  double elapsed = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback cb, void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(cb), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::schedule(Callback cb, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  if (!KIV_CHECK(cb != nullptr, "schedule without a callback")) return;
  // The old entry is marked, not reused, so the replacement starts with fresh counters and moves
  // to the end of the firing order.
  if (Entry* old = find(key, target)) old->removed = true;
  auto entry = std::make_shared<Entry>();
  entry->callback = std::move(cb);
  entry->target = target;
  entry->key = key;
  entry->interval = std::max(0.0f, interval);
  entry->delay = std::max(0.0f, delay);
  entry->delayDone = entry->delay <= 0;
  entry->repeat = repeat;
  entry->paused = paused;
  entries_.push_back(std::move(entry));
  purgeRemoved();
}

Scheduler::Entry* Scheduler::find(const std::string& key, void* target) const {
  // Skipping marked entries lets a callback reuse its key while the old entry still awaits the
  // purge.
  for (const auto& e : entries_)
    if (!e->removed && e->target == target && e->key == key) return e.get();
  return nullptr;
}

void Scheduler::unschedule(const std::string& key, void* target) {
  if (Entry* e = find(key, target)) e->removed = true;
  purgeRemoved();
}

void Scheduler::unscheduleAllForTarget(void* target) {
  for (auto& e : entries_)
    if (e->target == target) e->removed = true;
  // Forgetting the pause too means that callbacks scheduled later for the same address do not
  // start out paused.
  pausedTargets_.erase(target);
  purgeRemoved();
}

void Scheduler::unscheduleAll() {
  for (auto& e : entries_) e->removed = true;
  pausedTargets_.clear();
  purgeRemoved();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return find(key, target) != nullptr;
}

// Recorded per target, so it also holds entries scheduled afterwards. Paused entries gather no
// elapsed time.
void Scheduler::pauseTarget(void* target) { pausedTargets_.insert(target); }

void Scheduler::resumeTarget(void* target) {
  pausedTargets_.erase(target);
  // Also clears the flag of entries that were scheduled as paused.
  for (auto& e : entries_)
    if (e->target == target) e->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const { return pausedTargets_.count(target) > 0; }

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(fn));
}

void Scheduler::clearMainThreadQueue() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.clear();
}

void Scheduler::runMainThreadQueue() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // The work runs outside the lock, so a function may queue more without deadlock; that work
    // waits for the next update.
    work.swap(queue_);
  }
  for (auto& fn : work) fn();
}

void Scheduler::update(float dt) {
  // Runs before the entry count is taken, so callbacks scheduled by queued work can fire in this
  // same frame.
  runMainThreadQueue();
  dt *= timeScale_;
  ++updateDepth_;
  // Entries added by callbacks wait for the next frame.
  size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    // A copy of the pointer keeps the entry alive and usable if the callback makes entries_
    // reallocate.
    std::shared_ptr<Entry> entry = entries_[i];
    if (entry->removed || entry->paused || pausedTargets_.count(entry->target)) continue;
    fire(entry, dt);
  }
  --updateDepth_;
  purgeRemoved();
}

void Scheduler::fire(const std::shared_ptr<Entry>& entry, float dt) {
  entry->elapsed += dt;
  if (!entry->delayDone) {
    if (entry->elapsed + kTimeSlack < entry->delay) return;
    entry->delayDone = true;
  } else if (entry->interval > 0 && entry->elapsed + kTimeSlack < entry->interval) {
    return;
  }
  float passed = static_cast<float>(entry->elapsed);
  // The first firing uses up the delay, later ones the interval. With delay 2 and interval 0.5,
  // the first comes at 2 s and the next at 2.5 s.
  double period = entry->timesRun == 0 && entry->delay > 0 ? entry->delay : entry->interval;
  // The remainder is carried over to keep the rhythm: at interval 0.5, firing at 0.6 leaves 0.1. A
  // remainder above one interval is dropped, so a 1.7 s frame leaves 1.2, which becomes 0.
  entry->elapsed = std::max(0.0, entry->elapsed - period);
  if (entry->interval > 0 && entry->elapsed > entry->interval) entry->elapsed = 0;
  if (entry->interval <= 0) entry->elapsed = 0;
  ++entry->timesRun;
  // With repeat 2, the third run makes timesRun 3, which exceeds 2 and ends the entry.
  bool last = entry->repeat != kRepeatForever && entry->timesRun > entry->repeat;
  // Marked before the call, so during its last run the callback already finds its key free.
  if (last) entry->removed = true;
  entry->callback(passed);
}

void Scheduler::purgeRemoved() {
  if (updateDepth_ > 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const std::shared_ptr<Entry>& e) { return e->removed; }),
                 entries_.end());
}

}  // namespace engine
