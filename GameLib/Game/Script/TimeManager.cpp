/*
 * Runs timed callbacks from a clock that advances with each frame. A record starts in active_;
 * update first collects the due records in fired_, then calls them, and only then frees the
 * finished ones, so callbacks can add and remove records while others are still waiting. A record
 * at its end time moves to ending_ for its last call, and one removed while calls are running
 * moves to retired_. The removeBy functions differ only in the test they give removeIf.
 */
#include "GameLib/Game/Script/TimeManager.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace {
const char* const kScheduleKey = "TimeManager";
}

TimeManager::TimeManager() { attachToScheduler(); }

TimeManager::~TimeManager() {
  // The scheduled lambda holds `this`, so it has to be gone before the records and the manager
  // are.
  engine::Director::getInstance()->getScheduler()->unschedule(kScheduleKey, this);
  // A record is in just one of these three lists at a time, so each is freed once; fired_ only
  // borrows pointers.
  for (Time_CBInfoBase* record : active_) delete record;
  for (Time_CBInfoBase* record : ending_) delete record;
  for (Time_CBInfoBase* record : retired_) delete record;
}

void TimeManager::attachToScheduler() {
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  if (scheduler->isScheduled(kScheduleKey, this)) return;
  scheduler->schedule([this](float dt) { update(dt); }, this, 0.0f, false, kScheduleKey);
}

Time_CBInfoBase* TimeManager::addCerterTimeCB(MemberFun fun, TimeNode* owner, float delay, bool repeat,
                                              std::function<void()> typedCall) {
  if (!KIV_CHECK(owner != nullptr && fun != nullptr, "addCerterTimeCB null owner")) return nullptr;
  return addCBList(new Time_CBInfo(fun, repeat, std::move(typedCall)), owner, delay, -1.0f);
}

Time_CBInfoBase* TimeManager::addCBList(Time_CBInfoBase* record, TimeNode* owner, float delay, float duration) {
  if (owner) owner->setTimeNodeUsed();
  record->owner = owner;
  record->id = ++idCounter_;
  record->nextTime = clock_ + delay;
  record->interval = delay;
  // A duration of 0 puts the end at the present clock, so the first firing is also the last; a
  // negative one means no end.
  record->endTime = duration >= 0 ? clock_ + duration : -1.0;
  // A record added from inside a callback is not in fired_, so even with a delay of 0 it waits for
  // the next update.
  active_.push_back(record);
  return record;
}

bool TimeManager::isFiring(const Time_CBInfoBase* record) const {
  return std::find(fired_.begin(), fired_.end(), record) != fired_.end();
}

// The slot is set to null instead of erased, because update walks fired_ by index and an erase
// would shift the records still to be called.
void TimeManager::dropFromFired(const Time_CBInfoBase* record) {
  std::replace(fired_.begin(), fired_.end(), const_cast<Time_CBInfoBase*>(record),
               static_cast<Time_CBInfoBase*>(nullptr));
}

void TimeManager::removeIf(const std::function<bool(const Time_CBInfoBase*)>& match) {
  std::vector<Time_CBInfoBase*> removed;
  for (auto it = active_.begin(); it != active_.end();) {
    if (match(*it)) {
      removed.push_back(*it);
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
  // Deleting waits until the walk is over, since deleteCBInfo itself erases from active_ and would
  // invalidate the iterator.
  for (Time_CBInfoBase* record : removed) deleteCBInfo(record);
  // Records that reached their end this frame are out of the active list but may
  // still be waiting for their last call: that call must not happen either.
  for (Time_CBInfoBase* record : ending_) {
    if (match(record)) dropFromFired(record);
  }
}

void TimeManager::removeByID(int id) {
  removeIf([id](const Time_CBInfoBase* r) { return r->id == id; });
}

void TimeManager::removeByPoint(TimeNode* owner) {
  removeIf([owner](const Time_CBInfoBase* r) { return r->owner == owner; });
}

void TimeManager::removeByFun(MemberFun fun, TimeNode* owner) {
  removeIf([fun, owner](const Time_CBInfoBase* r) {
    // Records made with a function object and argument are another type, so the cast gives null
    // and they never match here.
    auto* plain = dynamic_cast<const Time_CBInfo*>(r);
    return plain && plain->owner == owner && plain->fun == fun;
  });
}

void TimeManager::removeByFunInt(MemberFunInt fun, TimeNode* owner) {
  removeIf([fun, owner](const Time_CBInfoBase* r) {
    auto* withInt = dynamic_cast<const Time_CBInfo2<int>*>(r);
    return withInt && withInt->owner == owner && withInt->memberFun == fun;
  });
}

void TimeManager::removeByPointAndTag(TimeNode* owner, int tag) {
  // Registration leaves a record's tag at 0 and the caller sets it on the returned record, so a
  // search for 0 matches the owner's untagged records.
  KIV_CHECK(tag != 0, "removeByPointAndTag tag 0");
  removeIf([owner, tag](const Time_CBInfoBase* r) { return r->owner == owner && r->tag == tag; });
}

void TimeManager::removeByTime_CBInfo(Time_CBInfoBase* record) {
  removeIf([record](const Time_CBInfoBase* r) { return r == record; });
}

void TimeManager::deleteCBInfo(Time_CBInfoBase* record) {
  if (!record) return;
  engine::logDebug("TimeManager", "del Time CB %d", record->id);
  active_.erase(std::remove(active_.begin(), active_.end(), record), active_.end());
  dropFromFired(record);
  // During a frame the record may be the one whose call is running: keep its memory
  // until the frame's firings are over. A record at its end is then only retired, so
  // it is freed once.
  if (updating_) {
    ending_.erase(std::remove(ending_.begin(), ending_.end(), record), ending_.end());
    retired_.push_back(record);
  } else {
    delete record;
  }
}

void TimeManager::update(float dt) {
  clock_ += static_cast<double>(dt);
  for (auto it = active_.begin(); it != active_.end();) {
    Time_CBInfoBase* record = *it;
    if (record->nextTime > clock_) {
      ++it;
      continue;
    }
    // The end is looked at only when a firing is due. With delay 0.5, duration 1 and frames of 0.4
    // s, the record fires at 0.8 (next due 1.3), is skipped at 1.2 though its end has passed, and
    // gets its last call at 1.6.
    if (record->endTime >= 0 && record->endTime <= clock_) {
      it = active_.erase(it);
      ending_.push_back(record);
    } else {
      // With an interval of 1, a record due at 1.0 but reached at 1.3 is next due at 2.3.
      record->nextTime = clock_ + record->interval;
      ++it;
    }
    fired_.push_back(record);
  }

  updating_ = true;
  for (size_t i = 0; i < fired_.size(); ++i) {
    Time_CBInfoBase* record = fired_[i];
    if (!record) continue;
    const bool keep = record->callFun();
    // The slot is null if the callback already removed its own record; comparing it avoids a
    // second removal. A record in ending_ is not retired here, just freed below.
    if (!keep && fired_[i] == record) removeByTime_CBInfo(record);
  }
  updating_ = false;

  fired_.clear();
  std::vector<Time_CBInfoBase*> done;
  done.swap(ending_);
  for (Time_CBInfoBase* record : done) {
    engine::logDebug("TimeManager", "del Time CB %d", record->id);
    delete record;
  }
  std::vector<Time_CBInfoBase*> retired;
  retired.swap(retired_);
  for (Time_CBInfoBase* record : retired) delete record;
}
