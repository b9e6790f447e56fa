#include "GameLib/Kernel/network/CSocketMission.h"

#include <cstring>

#include "engine/core/log.h"

// The engine's sink: forwards every event to the mission and keeps its reply deadline
// (re-armed by each packet, cleared by a close, errors also told to the failure sink).
class CSocketMission::EngineEvents : public ISocketEngineSink {
 public:
  explicit EngineEvents(CSocketMission& mission) : mission_(mission) {}

  void onEventTCPSocketLink() override { mission_.onEventTCPSocketLink(); }
  void onEventTCPSocketShut() override {
    mission_.m_kReplyDeadline.clear();
    mission_.onEventTCPSocketShut();
  }
  void onEventTCPSocketError(int code) override { mission_.reportError(code); }
  bool onEventTCPSocketRead(int main, int sub, void* data, int size) override {
    if (mission_.m_kReplyDeadline.armed()) mission_.m_kReplyDeadline.arm();  // before: the handler may stop
    return mission_.onEventTCPSocketRead(main, sub, data, size);
  }
  bool onEventTCPHeartTick() override { return mission_.onEventTCPHeartTick(); }

 private:
  CSocketMission& mission_;
};

CSocketMission::CSocketMission(const char* address, int port, ISocketEngine* engine)
    : m_pSocketEngine(engine ? engine : ISocketEngine::create()),
      m_iPort(0),
      m_pEngineEvents(new EngineEvents(*this)),
      m_kReplyDeadline([this] { onNoReply(); }) {
  m_szAddress[0] = 0;
  m_pSocketEngine->setTCPValidate(false);
  m_pSocketEngine->setSocketEngineSink(m_pEngineEvents.get());
  setUrl(address, port);
}

CSocketMission::~CSocketMission() {
  // Detached first, so closing the engine cannot call handlers of a derived part that is already
  // gone.
  m_pSocketEngine->setSocketEngineSink(nullptr);
  ISocketEngine::destory(m_pSocketEngine);
}

void CSocketMission::setUrl(const char* address, int port) {
  m_iPort = port;
  m_szAddress[0] = 0;
  if (!address) return;
  size_t length = std::strlen(address);
  // The buffer includes the terminator: 259 characters fit, 260 are refused. The new port is kept
  // either way.
  if (length >= sizeof m_szAddress) {
    engine::logError("CSocketMission", "server address of %zu characters refused", length);
    return;
  }
  std::memcpy(m_szAddress, address, length + 1);
}

bool CSocketMission::start() {
  if (m_pSocketEngine->isAlive()) {
    onEventTCPSocketLink();
    return true;
  }
  return m_pSocketEngine->connect(m_szAddress, m_iPort);
}

void CSocketMission::stop() {
  m_kReplyDeadline.clear();
  m_pSocketEngine->disconnect();
}

bool CSocketMission::isAlive() { return m_pSocketEngine->isAlive(); }

bool CSocketMission::send(int main, int sub) { return send(main, sub, nullptr, 0); }

bool CSocketMission::send(int main, int sub, void* data, int size) {
  if (!m_pSocketEngine->send(main, sub, data, size)) return false;
  m_kReplyDeadline.arm();
  return true;
}

void CSocketMission::refuseReply() {
  IMissionFailureSink* failureSink = m_pFailureSink;
  stop();
  if (failureSink) failureSink->onMissionFailure(this, kSocketErrorRefused);
}

void CSocketMission::onNoReply() {
  engine::logError("CSocketMission", "no answer from %s:%d within %.1f s: connection closed", m_szAddress, m_iPort,
                   double(m_kReplyDeadline.seconds()));
  m_pSocketEngine->disconnect();
  reportError(kSocketErrorNoReply);
}

void CSocketMission::reportError(int code) {
  m_kReplyDeadline.clear();
  IMissionFailureSink* failureSink = m_pFailureSink;  // the mission may be gone after its handler
  onEventTCPSocketError(code);
  if (failureSink) failureSink->onMissionFailure(this, code);
}
