// The server item with the real socket engine against a loopback room stand-in: the
// logon conversation, a quick sit-down answered by a seat, a game message of the
// largest size, and the server closing; a room that goes silent (or sends half a
// packet) during the logon is given up after the logon time-out and reported.
#include "room_test_support.h"

#include "GameLib/Kernel/network/NetCipher.h"
#include "tests/GameLib/Kernel/network/loopback_server.h"

namespace roomtest {
namespace {

// Built without RoomFixture because its item makes its own engine: packets here travel through a
// socket and arrive only while frames are run and the server is pumped.
class ServerItemLoopback : public ::testing::Test {
 protected:
  ServerItemLoopback() : kernel(sinks) {
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(loadNetCipherFile("config/cipher.json"));
    missiontest::logOnFixturePlayer(kMe);
    DF::shared()->init(302, 4, 0x01020304, "mj");
    kind.m_GameKind.wKindID = 302;
    roomServer.m_GameServer.wServerID = 7;
    roomServer.m_GameServer.wServerPort = static_cast<word>(server.port());
    std::strcpy(roomServer.m_GameServer.szServerAddr, "telecom localhost");
    roomServer.m_pGameKindItem = &kind;
    item.SetServerItemSink(&sinks);
    item.SetStringMessageSink(&sinks);
    // The handler captures `this` and runs while the server is pumped, so it must not be called
    // after the fixture is gone.
    server.setHandler([this](LoopbackPeer& peer, const ReceivedPacket& packet) { answer(peer, packet); });
  }
  ~ServerItemLoopback() override { engine::Director::resetForTests(); }

  // Moves the director's clock in half-second steps and lets the server work after each. Since 0.5
  // is exact in a float, 9.5 seconds are exactly 19 steps.
  void stepSeconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.5f) {
      engine::Director::getInstance()->step(0.5f);
      server.pump();
    }
  }

  // Plays the room: one logon packet is answered with the complete conversation, in the order the
  // item needs it. A sit-down is answered with table 2, chair 1 whatever was asked for, and other
  // packets get no answer.
  void answer(LoopbackPeer& peer, const ReceivedPacket& packet) {
    if (packet.wMainCmdID == MDM_GR_LOGON && packet.wSubCmdID == SUB_GR_LOGON_USERID) {
      peer.reply(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, Bytes(8, 0));
      peer.reply(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, configServer(4, 4));
      peer.reply(MDM_GR_USER, SUB_GR_USER_ENTER, userEnter(kMe, INVALID_TABLE, INVALID_CHAIR, US_FREE, {{10, "me"}}));
      peer.reply(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    } else if (packet.wMainCmdID == MDM_GR_USER && packet.wSubCmdID == SUB_GR_USER_SITDOWN) {
      peer.reply(MDM_GR_USER, SUB_GR_USER_STATUS, userStatus(kMe, 2, 1, US_SIT));
    }
  }

  static constexpr dword kMe = 100001;
  FreshDirector director;
  engine::LogCapture capture;
  LoopbackServer server;
  RecordingSinks sinks;
  KernelSink kernel;
  CGameKindItem kind;
  CGameServerItem roomServer;
  CServerItem item;  // the real engine
};

TEST_F(ServerItemLoopback, LogonSitDownLargestGameMessageAndClose) {
  ASSERT_TRUE(item.ConnectServer(&roomServer, 0, 0));
  // The link, the logon and the four replies all happen inside these frames.
  ASSERT_TRUE(runFrames(&server, [&] { return item.IsService(); }));
  EXPECT_EQ(server.peer(0).packets.at(0).payload.size(), sizeof(CMD_GR_LogonUserID));
  EXPECT_STREQ(item.GetMeUserItem()->GetNickName(), "me");

  ASSERT_TRUE(item.PerformQuickSitDown());
  ASSERT_TRUE(runFrames(&server, [&] { return sinks.has("StartGame"); }));
  EXPECT_EQ(item.GetMeChairID(), 1);
  // Attached only now, after StartGame, so that the game message below has a sink to reach.
  item.SetClientKernelSink(&kernel);

  Bytes big(SOCKET_TCP_BUFFER - TCP_HEAD_SIZE, 0x33);  // the largest the header allows
  server.peer(0).reply(MDM_GF_GAME, 100, big);
  // The event line carries the size, so a message cut short would not match.
  ASSERT_TRUE(runFrames(&server, [&] { return sinks.has("OnEventGameMessage 100 " + std::to_string(big.size())); }));

  server.peer(0).close();
  ASSERT_TRUE(runFrames(&server, [&] { return item.GetServiceStatus() == ServiceStatus_NetworkDown; }));
  // The end of a connection can surface as a read error or as an orderly shut; either report will
  // do.
  EXPECT_TRUE(sinks.has("onEventTCPSocketError -1") || sinks.has("OnGFServerClose CServerItem::onEventTCPSocketShut()"));
}

// Found in the hostile-peer review: a room that never finished the logon left the
// player waiting for ever.
TEST_F(ServerItemLoopback, RoomThatStopsDuringTheLogonIsGivenUpAndReported) {
  for (bool half : {false, true}) {
    SCOPED_TRACE(half ? "half a packet" : "silent");
    // Replaces the fixture's handler. The logon is accepted but the finish is never sent whole, so
    // the item stays connected without coming into service.
    server.setHandler([half](LoopbackPeer& peer, const ReceivedPacket& packet) {
      if (packet.wMainCmdID != MDM_GR_LOGON) return;
      peer.reply(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, Bytes(8, 0));
      std::vector<uint8_t> finish = peer.packet(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, {});
      // Only the first four bytes of the finish packet go out, so arriving data alone must not
      // count as progress.
      if (half) peer.sendRaw(Bytes(finish.begin(), finish.begin() + 4));
    });
    // Both rounds share the recorder; the error of the first would otherwise satisfy the checks of
    // the second.
    sinks.events.clear();
    // The number of connections so far is the index the next one will get.
    const size_t peers = server.peers().size();
    ASSERT_TRUE(item.ConnectServer(&roomServer, 0, 0));
    ASSERT_TRUE(runFrames(&server, [&] { return sinks.has("OnGRLogonSuccess 8"); }));
    // Brackets the time-out: nothing is reported after 9.5 seconds of stepping, and the error is
    // there after 10.5.
    stepSeconds(9.5f);
    EXPECT_FALSE(sinks.has("onEventTCPSocketError -3"));
    stepSeconds(1.0f);
    EXPECT_TRUE(sinks.has("onEventTCPSocketError -3"));
    EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_NetworkDown);
    // The item must also drop the socket, which shows as a closed connection on the server's side.
    ASSERT_TRUE(runFrames(&server, [&] { return server.peer(peers).closed; }));
  }
}

TEST_F(ServerItemLoopback, FinishedLogonHasNoDeadline) {
  ASSERT_TRUE(item.ConnectServer(&roomServer, 0, 0));
  ASSERT_TRUE(runFrames(&server, [&] { return item.IsService(); }));
  // Far beyond the logon time-out, with the server sending nothing: once in service, silence alone
  // does not end the connection.
  stepSeconds(60.0f);
  EXPECT_TRUE(item.IsService());
  EXPECT_FALSE(sinks.has("onEventTCPSocketError -3"));
}

}  // namespace
}  // namespace roomtest
