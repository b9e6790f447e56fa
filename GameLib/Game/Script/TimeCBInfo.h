// Timer callback records kept by TimeManager: when a callback fires next, its
// interval, an optional end time, a tag, its owner, and what it calls.
// Time_CBInfo calls a member function of the owner and tells by `keep` whether it
// stays; Time_CBInfo2<A> calls a function object with a fixed argument and stays
// while that returns true.
// Limits: records belong to TimeManager. Depends on TimeNode.
#pragma once

#include <functional>
#include <utility>

#include "GameLib/Game/Script/TimeNode.h"

class Time_CBInfoBase {
 public:
  virtual ~Time_CBInfoBase() = default;
  // Runs the callback; false removes it after this call.
  virtual bool callFun() = 0;

  double endTime = -1;  // seconds on the manager's clock; -1: no end
  int id = 0;
  int tag = 0;
  double nextTime = 0;
  double interval = 0;
  TimeNode* owner = nullptr;  // not owned
};

class Time_CBInfo : public Time_CBInfoBase {
 public:
  using Fun = void (TimeNode::*)();
  // `typedCall`, when given, makes the call on the owner's own class (a member of a
  // class whose TimeNode is not its first base is not called through TimeNode);
  // `fun` is then kept for removeByFun.
  Time_CBInfo(Fun f, bool keepAfterCall, std::function<void()> typedCall = {})
      : fun(f), keep(keepAfterCall), call(std::move(typedCall)) {}

  bool callFun() override {
    // Copied first: the call may remove (and retire) this record.
    const bool stay = keep;
    if (call) {
      const std::function<void()> typed = call;
      typed();
      return stay;
    }
    TimeNode* target = owner;
    const Fun f = fun;
    (target->*f)();
    return stay;
  }

  Fun fun;
  bool keep;
  std::function<void()> call;
};

template <class A>
class Time_CBInfo2 : public Time_CBInfoBase {
 public:
  using MemberFun = bool (TimeNode::*)(A);
  Time_CBInfo2(std::function<bool(A)> f, A argument, MemberFun member = nullptr)
      : fun(std::move(f)), arg(std::move(argument)), memberFun(member) {}

  bool callFun() override { return fun(arg); }

  std::function<bool(A)> fun;
  A arg;
  MemberFun memberFun;  // set when registered from a member function (removeByFunInt)
};
