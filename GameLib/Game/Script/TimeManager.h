// The one timer service of the client. Callbacks are registered with a delay, an
// optional repeat (or a duration) and an owner (TimeNode); they fire on the frame
// update of the director's scheduler, in registration order, at most once per frame,
// and the next firing is measured from the frame in which one fired (no catching up).
// Words: clock = seconds since the manager was created, advanced only by update;
// active list = registered records; fired list = records called in this frame.
// Removal is allowed at any time, also from inside a callback: a removed record is
// not called again, not even later in the same frame, and is deleted once.
// Limits: main thread only; lists are scanned linearly (a few dozen records).
// Depends on engine/core (Director, Scheduler, Ref, log), DuboSingleton, TimeCBInfo.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Script/TimeCBInfo.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

class TimeManager : public engine::Ref, public DuboSingleton<TimeManager> {
 public:
  using MemberFun = void (TimeNode::*)();
  using MemberFunInt = bool (TimeNode::*)(int);

  // Registers update with the director's scheduler for every frame.
  TimeManager();
  ~TimeManager() override;

  // The owner's member function, `delay` seconds from now; with `repeat` every
  // `delay` seconds until removed. A null owner is reported and nothing is registered
  // (the result is null).
  Time_CBInfoBase* addCerterTimeCB(MemberFun fun, TimeNode* owner, float delay, bool repeat,
                                   std::function<void()> typedCall = {});
  template <class Owner>
  Time_CBInfoBase* addCerterTimeCB(void (Owner::*fun)(), Owner* owner, float delay, bool repeat) {
    std::function<void()> typedCall;
    if (owner && fun) typedCall = [owner, fun] { (owner->*fun)(); };
    return addCerterTimeCB(static_cast<MemberFun>(fun), static_cast<TimeNode*>(owner), delay, repeat,
                           std::move(typedCall));
  }

  // The function object with `arg` every `delay` seconds while it returns true; with
  // a duration of 0 or more it ends at the first firing at or after that many seconds.
  template <class A>
  Time_CBInfoBase* addCerterTimeCB1(std::function<bool(typename std::common_type<A>::type)> fun, TimeNode* owner,
                                    float delay, A arg, float duration) {
    return addCBList(new Time_CBInfo2<A>(std::move(fun), std::move(arg)), owner, delay, duration);
  }
  template <class A, class Owner>
  Time_CBInfoBase* addCerterTimeCB1(bool (Owner::*fun)(A), Owner* owner, float delay,
                                    typename std::common_type<A>::type arg, float duration) {
    auto member = static_cast<bool (TimeNode::*)(A)>(fun);
    TimeNode* base = owner;
    if (!KIV_CHECK(base != nullptr, "addCerterTimeCB1 null owner")) return nullptr;
    // Called on the owner's own class; the TimeNode form is kept for removeByFunInt.
    auto call = [owner, fun](A value) { return (owner->*fun)(value); };
    return addCBList(new Time_CBInfo2<A>(call, std::move(arg), member), base, delay, duration);
  }

  void removeByID(int id);
  void removeByPoint(TimeNode* owner);
  void removeByFun(MemberFun fun, TimeNode* owner);
  template <class Owner>
  void removeByFun(void (Owner::*fun)(), Owner* owner) {
    removeByFun(static_cast<MemberFun>(fun), static_cast<TimeNode*>(owner));
  }
  void removeByFunInt(MemberFunInt fun, TimeNode* owner);
  template <class Owner>
  void removeByFunInt(bool (Owner::*fun)(int), Owner* owner) {
    removeByFunInt(static_cast<MemberFunInt>(fun), static_cast<TimeNode*>(owner));
  }
  // A tag of 0 is reported as a failed assertion; the search still runs.
  void removeByPointAndTag(TimeNode* owner, int tag);
  void removeByTime_CBInfo(Time_CBInfoBase* record);
  // Logs "del Time CB <id>", drops the record from this frame's firings, deletes it.
  void deleteCBInfo(Time_CBInfoBase* record);

  float getPastTime() const { return static_cast<float>(clock_); }
  // Number of registered records (tests and diagnostics).
  size_t activeCount() const { return active_.size(); }

  // One frame: advance the clock, fire due records, retire finished ones.
  void update(float dt);
  // Registers update with the current director's scheduler again when it is not
  // (a director reset drops all scheduled work).
  void attachToScheduler();

 private:
  Time_CBInfoBase* addCBList(Time_CBInfoBase* record, TimeNode* owner, float delay, float duration);
  void removeIf(const std::function<bool(const Time_CBInfoBase*)>& match);
  void dropFromFired(const Time_CBInfoBase* record);
  bool isFiring(const Time_CBInfoBase* record) const;

  int idCounter_ = 0;
  double clock_ = 0;
  bool updating_ = false;
  std::vector<Time_CBInfoBase*> active_;
  std::vector<Time_CBInfoBase*> fired_;
  std::vector<Time_CBInfoBase*> ending_;   // reached their end this frame
  std::vector<Time_CBInfoBase*> retired_;  // removed during this frame
};
