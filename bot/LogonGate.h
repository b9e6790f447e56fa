// One logon at a time among the bot players of one process. The client's libraries
// keep the logged-on player's identity (user id, password) process-wide, and the room
// logon reads it when its connection opens, so two players logging on at once would
// mix them up. A player asks to enter with the step to run; steps run in the order
// asked, one at a time, each from pump() (the frame loop's turn, never inside another
// player's callback); leave() lets the next one in.
#pragma once

#include <deque>
#include <functional>

namespace bot {

class LogonGate {
 public:
  void enter(std::function<void()> step) { waiting_.push_back(std::move(step)); }
  void leave() { busy_ = false; }
  // Runs the next waiting step when nobody is logging on.
  void pump() {
    if (busy_ || waiting_.empty()) return;
    busy_ = true;
    std::function<void()> step = std::move(waiting_.front());
    waiting_.pop_front();
    step();
  }
  bool busy() const { return busy_; }

 private:
  std::deque<std::function<void()>> waiting_;
  bool busy_ = false;
};

}  // namespace bot
