#include "GameLib/Kernel/network/CSocketMission.h"

#include <cstring>

#include "engine/core/log.h"

CSocketMission::CSocketMission(const char* address, int port, ISocketEngine* engine)
    : m_pSocketEngine(engine ? engine : ISocketEngine::create()), m_iPort(0) {
  m_szAddress[0] = 0;
  m_pSocketEngine->setTCPValidate(false);
  m_pSocketEngine->setSocketEngineSink(this);
  setUrl(address, port);
}

CSocketMission::~CSocketMission() {
  m_pSocketEngine->setSocketEngineSink(nullptr);
  ISocketEngine::destory(m_pSocketEngine);
}

void CSocketMission::setUrl(const char* address, int port) {
  m_iPort = port;
  m_szAddress[0] = 0;
  if (!address) return;
  size_t length = std::strlen(address);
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

void CSocketMission::stop() { m_pSocketEngine->disconnect(); }

bool CSocketMission::isAlive() { return m_pSocketEngine->isAlive(); }

bool CSocketMission::send(int main, int sub) { return m_pSocketEngine->send(main, sub, nullptr, 0); }

bool CSocketMission::send(int main, int sub, void* data, int size) {
  return m_pSocketEngine->send(main, sub, data, size);
}
