// The game manager with the real socket engine against a loopback room stand-in:
// heart ticks keep a connection alive however long the clock runs; a packet whose
// checksum fails leaves the connection silent (every later packet fails too), and the
// watchdog drops it and connects again to the server holding the game.
#include "GameLib/Kernel/network/NetCipher.h"
#include "framework_fixture.h"
#include "tests/GameLib/Kernel/network/loopback_server.h"

namespace frameworktest {
namespace {

class GameManagerLoopbackTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    ASSERT_TRUE(loadNetCipherFile("config/cipher.json"));
    missiontest::logOnFixturePlayer(kMe);
    DF::shared()->init(302, 4, 0x01020304, "mj");
    freshUserInfo();
    tagGameServer record = {};
    record.wKindID = 302;
    record.wServerID = 7;
    record.wServerPort = static_cast<word>(room.port());
    std::strcpy(record.szServerAddr, "127.0.0.1");
    CServerListData::shared()->InsertGameServer(&record);
    listed.push_back(7);
    room.setHandler([this](LoopbackPeer& peer, const ReceivedPacket& packet) { answer(peer, packet); });
    manager = new TestManager(nullptr);
    gameScene = new TestScene();
    manager->scene = gameScene;
  }
  void TearDown() override {
    manager->release();
    gameScene->release();
    ServicesTest::TearDown();
  }
  // The room: the player is still playing at table 2, so the game scene comes at once.
  void answer(LoopbackPeer& peer, const ReceivedPacket& packet) {
    if (packet.wMainCmdID != MDM_GR_LOGON || packet.wSubCmdID != SUB_GR_LOGON_USERID) return;
    peer.reply(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, Bytes(8, 0));
    peer.reply(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, configServer(4, 4));
    peer.reply(MDM_GR_USER, SUB_GR_USER_ENTER, userEnter(kMe, 2, 0, US_PLAYING, {{10, "me"}}));
    peer.reply(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
  }
  void loggedOn() {
    ASSERT_TRUE(manager->connectGameServerByServerID(7));
    ASSERT_TRUE(runFrames(&room, [&] { return gameScene->getSelfGamePlayer() != nullptr; }));
    ASSERT_EQ(room.peers().size(), 1u);
  }
  // `seconds` of engine time in frames of 0.25 s, a keep-alive from the room every
  // second when `beat`.
  void run(float seconds, bool beat) {
    for (int i = 0; i < static_cast<int>(seconds * 4); ++i) {
      if (beat && i % 4 == 0) room.peers().back()->reply(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET);
      stepFrames(&room, 3);  // the bytes arrive
      step(0.25f);
      room.pump();
    }
  }

  static constexpr dword kMe = missiontest::kFixture1;
  FreshDirector director;
  engine::LogCapture capture;
  LoopbackServer room;
  TestManager* manager = nullptr;
  TestScene* gameScene = nullptr;
};

TEST_F(GameManagerLoopbackTest, HeartTicksKeepALongGameConnected) {
  loggedOn();
  run(40.0f, true);
  EXPECT_EQ(room.peers().size(), 1u);
  EXPECT_TRUE(manager->getServerItem()->IsService());
  EXPECT_LT(manager->getHeartTickAge(), 2.0f);
}

// Found when a damaged packet was only dropped: the connection stayed open but every
// later packet failed its checksum too, and nothing noticed.
TEST_F(GameManagerLoopbackTest, ASilentConnectionAfterAChecksumFailureIsReconnected) {
  loggedOn();
  std::vector<uint8_t> damaged = room.peer(0).packet(MDM_GF_GAME, 100, Bytes(16, 0x5A));
  damaged.back() ^= 0xFF;
  room.peer(0).sendRaw(damaged);
  run(16.0f, true);  // the keep-alives fail like the damaged packet
  EXPECT_TRUE(capture.contains("packet checksum failed"));
  EXPECT_EQ(WidgetFun::getText(notice, "NoticeMsg1"), utility::getScriptString("NetReconnectError"));
  ASSERT_TRUE(runFrames(&room, [&] { return room.peers().size() == 2 && manager->getServerItem()->IsService(); }));
  EXPECT_EQ(manager->getActServerID(), 7);
  EXPECT_EQ(gameScene->getSelfChairID(), 0);
  EXPECT_NE(gameScene->getSelfGamePlayer(), nullptr);  // back at its table
}

}  // namespace
}  // namespace frameworktest
