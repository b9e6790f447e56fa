#include "tests/server/AdmissionAttack.h"

#include <gtest/gtest.h>

#include "GameLib/Platform/PFDefine/Packet.h"
#include "tests/server/RunningServer.h"

namespace servertest {

server::ServerConfig fewSlotsConfig() {
  server::ServerConfig config = testConfig();
  config.maxConnections = kSlots;
  config.loginAdmission.shedMargin = kShedMargin;
  return config;
}

server::ServerConfig shortDeadlineConfig() {
  server::ServerConfig config = testConfig();
  config.heartMs = 30;
  config.heartMisses = 1000;
  config.loginAdmission.deadlineMs = 200;
  return config;
}

Clients connectMany(int port, int count, const char* fromAddress) {
  Clients out;
  for (int i = 0; i < count; ++i) {
    out.push_back(std::make_unique<TestClient>(testCipher()));
    EXPECT_TRUE(out.back()->connect(port, fromAddress));
  }
  return out;
}

int countClosed(Clients& clients) {
  int closed = 0;
  for (auto& c : clients) closed += c->waitClosed(0) ? 1 : 0;
  return closed;
}

bool sendHalfHeader(TestClient& client) {
  const uint8_t header[3] = {2, 0, 64};
  return client.sendRaw(header, sizeof(header));
}

bool echoKeepAlivesUntilClosed(TestClient& client, int turns) {
  for (int i = 0; i < turns; ++i) {
    ReceivedPacket p;
    if (client.receiveAny(p, 20) && p.wMainCmdID == MDM_KN_COMMAND)
      client.send(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, p.payload.data(), p.payload.size());
    if (client.waitClosed(0)) return true;
  }
  return false;
}

}  // namespace servertest
