// A mission that queues requests and routes replies by sub command.
//   link calls: requests waiting for a link, sent one at a time, oldest first.
//   net calls: reply handlers by sub command (the main command is not compared).
//   logon address: one value shared by every CCallMission; when not empty it replaces
//   a mission's address at its next start().
// Request pattern: a public request binds its send to its arguments, adds it with
// addLinkCallFun and calls start(); the reply's handler tells the sink and calls
// stop(), which sends the next waiting request on the same connection or disconnects.
// Connection failures (also a refused reply, or none within the reply deadline) are
// logged and told to the failure sink when one is set (CSocketMission); waiting
// requests stay queued for the next start().
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/CSocketMission.h"

class CallBase {
 public:
  virtual ~CallBase() = default;
  virtual void CallFun() = 0;
};

class CallVoid : public CallBase {
 public:
  explicit CallVoid(std::function<void()> fn) : fn_(std::move(fn)) {}
  void CallFun() override {
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

struct NetCall {
  int iSub = 0;
  std::function<void(void* data, int size)> fn;
};

class CCallMission : public CSocketMission {
 public:
  CCallMission(const std::string& name, const char* address, int port, ISocketEngine* engine = nullptr);
  ~CCallMission() override;

  static void setLogonUrl(const std::string& url);
  static const std::string& getLogonUrl();

  void addLinkCallFun(std::function<void()> fn);
  void addNetCall(std::function<void(void* data, int size)> fn, int sub);
  void clearCall();
  size_t waitingCalls() const { return m_kLinkCall.size(); }

  bool start() override;
  void stop() override;

  void onEventTCPSocketLink() override;
  void onEventTCPSocketShut() override;
  void onEventTCPSocketError(int code) override;
  bool onEventTCPSocketRead(int main, int sub, void* data, int size) override;

 protected:
  std::string m_kMissionName;

 private:
  std::deque<std::unique_ptr<CallBase>> m_kLinkCall;
  std::vector<NetCall> m_kNetCall;
};
