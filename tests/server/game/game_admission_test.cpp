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

std::vector<std::unique_ptr<TestClient>> connectMany(int port, int count, const char* from) {
  std::vector<std::unique_ptr<TestClient>> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(std::make_unique<TestClient>(testCipher()));
    EXPECT_TRUE(out.back()->connect(port, from));
  }
  return out;
}

}  // namespace

TEST(GameAdmissionTest, HoldersAtTheCapDoNotKeepAPlayerOut) {
  server::ServerConfig config = testConfig();
  config.maxConnections = 64;
  config.loginAdmission.shedMargin = 4;
  RunningServer server;
  ASSERT_TRUE(server.start(config));
  auto player = playerWithAccount(server, "WeiXinroomcap");
  auto holders = connectMany(server.gamePort(kGoldServer), 70, "127.0.0.2");
  expectEntersWithinASecond(*player, server.gamePort(kGoldServer));
  int closed = 0;
  for (auto& h : holders) closed += h->waitClosed(0) ? 1 : 0;
  EXPECT_GE(closed, 6);
}

TEST(GameAdmissionTest, HalfHeaderAndEchoesAreClosedAtTheLogonDeadline) {
  server::ServerConfig config = testConfig();
  config.heartMs = 30;
  config.heartMisses = 1000;
  config.loginAdmission.deadlineMs = 200;
  RunningServer server;
  ASSERT_TRUE(server.start(config));
  auto player = playerWithAccount(server, "WeiXinroomdeadline");
  const int port = server.gamePort(kGoldServer);
  TestClient half(testCipher()), echoing(testCipher());
  ASSERT_TRUE(half.connect(port, "127.0.0.2"));
  ASSERT_TRUE(echoing.connect(port, "127.0.0.3"));
  const uint8_t header[3] = {2, 0, 64};
  ASSERT_TRUE(half.sendRaw(header, sizeof(header)));
  expectEntersWithinASecond(*player, port);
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
