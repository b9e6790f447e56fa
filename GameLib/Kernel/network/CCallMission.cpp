/*
 * Sends queued requests one at a time over a single connection and hands each reply to the handler
 * for its sub command. With A and B queued, start() connects and the link event sends A; when A's
 * handler calls stop(), B goes out on the same link, and B's own stop() finds the queue empty and
 * disconnects.
 */
#include "GameLib/Kernel/network/CCallMission.h"

#include "engine/core/log.h"

namespace {

const char* kTag = "CCallMission";

// A local static is built on first use, so missions created during static initialisation can use
// it.
std::string& logonUrl() {
  static std::string url;
  return url;
}

}  // namespace

CCallMission::CCallMission(const std::string& name, const char* address, int port, ISocketEngine* engine)
    : CSocketMission(address, port, engine), m_kMissionName(name) {}

CCallMission::~CCallMission() { clearCall(); }

void CCallMission::setLogonUrl(const std::string& url) { logonUrl() = url; }

const std::string& CCallMission::getLogonUrl() { return logonUrl(); }

void CCallMission::addLinkCallFun(std::function<void()> fn) { m_kLinkCall.push_back(std::make_unique<CallVoid>(std::move(fn))); }

void CCallMission::addNetCall(std::function<void(void* data, int size)> fn, int sub) {
  // For a sub command added twice, the first handler wins, as the read loop stops at its first
  // match.
  m_kNetCall.push_back(NetCall{sub, std::move(fn)});
}

// Drops waiting requests only; reply handlers stay registered.
void CCallMission::clearCall() { m_kLinkCall.clear(); }

bool CCallMission::start() {
  if (isAlive()) return true;  // the request waits until the current one is finished
  // Only the address is replaced; the mission keeps its own port.
  if (!logonUrl().empty()) setUrl(logonUrl().c_str(), m_iPort);
  return CSocketMission::start();
}

void CCallMission::stop() {
  if (m_kLinkCall.empty()) {
    CSocketMission::stop();
  } else if (isAlive()) {
    onEventTCPSocketLink();
  }
  // Not connected with requests waiting: they stay queued for the next start().
}

void CCallMission::onEventTCPSocketLink() {
  engine::logDebug(kTag, "%s:onEventTCPSocketLink", m_kMissionName.c_str());
  if (m_kLinkCall.empty()) return;
  // Taken off the queue before it runs, so the request may itself add calls or call stop() without
  // being sent twice.
  std::unique_ptr<CallBase> call = std::move(m_kLinkCall.front());
  m_kLinkCall.pop_front();
  call->CallFun();
}

void CCallMission::onEventTCPSocketShut() { engine::logDebug(kTag, "%s:onEventTCPSocketShut", m_kMissionName.c_str()); }

void CCallMission::onEventTCPSocketError(int code) {
  (void)code;
  engine::logDebug(kTag, "%s:onEventTCPSocketShut", m_kMissionName.c_str());
}

bool CCallMission::onEventTCPSocketRead(int main, int sub, void* data, int size) {
  (void)main;
  engine::logDebug(kTag, "%s:onEventTCPSocketRead", m_kMissionName.c_str());
  for (const NetCall& call : m_kNetCall) {
    if (call.iSub != sub) continue;
    auto fn = call.fn;  // the handler may change the table
    if (fn) fn(data, size);
    return true;
  }
  KIV_ASSERT_FAIL(m_kMissionName + ": no handler for sub command " + std::to_string(sub));
  return false;
}
