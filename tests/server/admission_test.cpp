// The assembled login server against connections that hold slots or hog the loop,
// scaled down through the settings: holders that never log on, half headers and
// keep-alive echoes past the logon deadline, and pipelining peers; in each case a
// normal player still logs on while the attack runs, each answer within a second.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/msg/CMD_NoticeShop.h"
#include "tests/server/RunningServer.h"

using namespace servertest;

namespace {

void expectPlayerLogsOn(int port, const std::string& account) {
  TestClient player(testCipher());
  ASSERT_TRUE(player.connect(port, "127.0.0.9"));
  LoggedOn user;
  EXPECT_TRUE(logonOrRegister(player, account, "pw", "p", user, 1000));
}

}  // namespace

// Found when 1030 connections that only answered keep-alives kept all 1024 slots.
TEST(AdmissionTest, HoldersAtTheCapDoNotKeepAPlayerOut) {
  server::ServerConfig config = testConfig();
  config.maxConnections = 64;
  config.loginAdmission.shedMargin = 4;
  RunningServer server;
  ASSERT_TRUE(server.start(config));
  std::vector<std::unique_ptr<TestClient>> holders;
  for (int i = 0; i < 70; ++i) {
    holders.push_back(std::make_unique<TestClient>(testCipher()));
    ASSERT_TRUE(holders.back()->connect(server.loginPort(), "127.0.0.2"));
  }
  expectPlayerLogsOn(server.loginPort(), "WeiXinatcap");
  int closed = 0;
  for (auto& h : holders) closed += h->waitClosed(0) ? 1 : 0;
  EXPECT_GE(closed, 6);
}

// Found when half-headers held slots until the heart tick, and keep-alive echoes kept
// connections that never logged on.
TEST(AdmissionTest, HalfHeadersAndEchoesAreClosedAtTheLogonDeadline) {
  server::ServerConfig config = testConfig();
  config.heartMs = 30;
  config.heartMisses = 1000;
  config.loginAdmission.deadlineMs = 200;
  RunningServer server;
  ASSERT_TRUE(server.start(config));
  TestClient half(testCipher()), echoing(testCipher());
  ASSERT_TRUE(half.connect(server.loginPort(), "127.0.0.2"));
  ASSERT_TRUE(echoing.connect(server.loginPort(), "127.0.0.3"));
  const uint8_t header[3] = {2, 0, 64};
  ASSERT_TRUE(half.sendRaw(header, sizeof(header)));
  CMD_GP_QueryNotice query{};
  std::snprintf(query.szKeyName, sizeof(query.szKeyName), "SystemNotice");
  ASSERT_TRUE(echoing.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE, query));  // its key is known
  expectPlayerLogsOn(server.loginPort(), "WeiXindeadline");
  bool echoClosed = false;
  for (int i = 0; i < 100 && !echoClosed; ++i) {  // answers every keep-alive meanwhile
    ReceivedPacket p;
    if (echoing.receiveAny(p, 20) && p.wMainCmdID == MDM_KN_COMMAND)
      echoing.send(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, p.payload.data(), p.payload.size());
    echoClosed = echoing.waitClosed(0);
  }
  EXPECT_TRUE(echoClosed);
  EXPECT_TRUE(half.waitClosed(1000));
}

// Found when 20 pipelining connections held a logon back for 5 s.
TEST(AdmissionTest, PipeliningPeersDoNotStarveALogon) {
  RunningServer server;
  ASSERT_TRUE(server.start(testConfig()));
  std::vector<std::unique_ptr<TestClient>> pipes;
  CMD_GP_QueryNotice query{};
  std::snprintf(query.szKeyName, sizeof(query.szKeyName), "SystemNotice");
  for (int i = 0; i < 20; ++i) {
    pipes.push_back(std::make_unique<TestClient>(testCipher()));
    ASSERT_TRUE(pipes.back()->connect(server.loginPort(), "127.0.0.2"));
    for (int n = 0; n < 200; ++n) pipes.back()->sendRecord(MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE, query);
  }
  expectPlayerLogsOn(server.loginPort(), "WeiXinbusy");
}
