// The assembled login server against connections that hold slots or hog the loop,
// scaled down through the settings: holders that never log on, half headers and
// keep-alive echoes past the logon deadline, and pipelining peers; in each case a
// normal player still logs on while the attack runs, each answer within a second.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/msg/CMD_NoticeShop.h"
#include "tests/server/AdmissionAttack.h"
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
  RunningServer server;
  ASSERT_TRUE(server.start(fewSlotsConfig()));
  Clients holders = connectMany(server.loginPort(), kHolders, "127.0.0.2");
  expectPlayerLogsOn(server.loginPort(), "WeiXinatcap");
  EXPECT_GE(countClosed(holders), kHolders - kSlots);
}

// Found when half-headers held slots until the heart tick, and keep-alive echoes kept
// connections that never logged on.
TEST(AdmissionTest, HalfHeadersAndEchoesAreClosedAtTheLogonDeadline) {
  RunningServer server;
  ASSERT_TRUE(server.start(shortDeadlineConfig()));
  TestClient half(testCipher()), echoing(testCipher());
  ASSERT_TRUE(half.connect(server.loginPort(), "127.0.0.2"));
  ASSERT_TRUE(echoing.connect(server.loginPort(), "127.0.0.3"));
  ASSERT_TRUE(sendHalfHeader(half));
  CMD_GP_QueryNotice query{};
  std::snprintf(query.szKeyName, sizeof(query.szKeyName), "SystemNotice");
  ASSERT_TRUE(echoing.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE, query));  // its key is known
  expectPlayerLogsOn(server.loginPort(), "WeiXindeadline");
  EXPECT_TRUE(echoKeepAlivesUntilClosed(echoing));
  EXPECT_TRUE(half.waitClosed(1000));
}

// Found when 20 pipelining connections held a logon back for 5 s.
TEST(AdmissionTest, PipeliningPeersDoNotStarveALogon) {
  RunningServer server;
  ASSERT_TRUE(server.start(testConfig()));
  CMD_GP_QueryNotice query{};
  std::snprintf(query.szKeyName, sizeof(query.szKeyName), "SystemNotice");
  Clients pipes = connectMany(server.loginPort(), 20, "127.0.0.2");
  for (auto& pipe : pipes)
    for (int n = 0; n < 200; ++n) pipe->sendRecord(MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE, query);
  expectPlayerLogsOn(server.loginPort(), "WeiXinbusy");
}
