// A game server against connections that hold slots or hog the loop, scaled down
// through the settings (the game servers share the login server's admission limits):
// holders that never log on, a half header and keep-alive echoes past the logon
// deadline, and pipelining peers. In each case a normal player, from an address of
// its own, still enters the room with every answer waited for at most a second.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "tests/server/AdmissionAttack.h"
#include "tests/server/game/RoomPlayer.h"

using namespace servertest;

namespace {

const int kGoldServer = 2;  // the shipped settings' open (not private) room

// Registers the account before the attack starts (the login server is not under test).
std::unique_ptr<RoomPlayer> playerWithAccount(RunningServer& server, const std::string& name) {
  auto player = std::make_unique<RoomPlayer>();
  EXPECT_TRUE(player->account(server, name));
  return player;
}

void expectEntersWithinASecond(RoomPlayer& player, int port) {
  ASSERT_TRUE(player.client.connect(port, "127.0.0.9"));
  CMD_GR_LogonUserID logon;
  std::memset(&logon, 0, sizeof(logon));
  logon.dwUserID = player.userId;
  wire::copyTextField(logon.szPassword, player.password, wire::TextEncoding::Utf8);
  logon.wKindID = 308;
  ASSERT_TRUE(player.sendRecord(MDM_GR_LOGON, SUB_GR_LOGON_USERID, logon));
  ReceivedPacket finish;
  EXPECT_TRUE(player.waitFor(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, finish, 1000));
}

}  // namespace

TEST(GameAdmissionTest, HoldersAtTheCapDoNotKeepAPlayerOut) {
  RunningServer server;
  ASSERT_TRUE(server.start(fewSlotsConfig()));
  auto player = playerWithAccount(server, "WeiXinroomcap");
  Clients holders = connectMany(server.gamePort(kGoldServer), kHolders, "127.0.0.2");
  expectEntersWithinASecond(*player, server.gamePort(kGoldServer));
  EXPECT_GE(countClosed(holders), kHolders - kSlots);
}

TEST(GameAdmissionTest, HalfHeaderAndEchoesAreClosedAtTheLogonDeadline) {
  RunningServer server;
  ASSERT_TRUE(server.start(shortDeadlineConfig()));
  auto player = playerWithAccount(server, "WeiXinroomdeadline");
  const int port = server.gamePort(kGoldServer);
  TestClient half(testCipher()), echoing(testCipher());
  ASSERT_TRUE(half.connect(port, "127.0.0.2"));
  ASSERT_TRUE(echoing.connect(port, "127.0.0.3"));
  ASSERT_TRUE(sendHalfHeader(half));
  expectEntersWithinASecond(*player, port);
  EXPECT_TRUE(echoKeepAlivesUntilClosed(echoing));
  EXPECT_TRUE(half.waitClosed(1000));
}

TEST(GameAdmissionTest, PipeliningPeersDoNotStarveALogon) {
  RunningServer server;
  ASSERT_TRUE(server.start(testConfig()));
  std::vector<std::unique_ptr<RoomPlayer>> busy;
  for (int i = 0; i < 20; ++i) {
    busy.push_back(playerWithAccount(server, "WeiXinroombusy" + std::to_string(i)));
    ASSERT_TRUE(busy.back()->enter(server.gamePort(kGoldServer), false));
  }
  auto player = playerWithAccount(server, "WeiXinroomplayer");
  CMD_GR_UserStandUp standUp{};  // answered or refused: work for the loop either way
  for (auto& b : busy)
    for (int n = 0; n < 200; ++n) b->sendRecord(MDM_GR_USER, SUB_GR_USER_STANDUP, standUp);
  expectEntersWithinASecond(*player, server.gamePort(kGoldServer));
}
