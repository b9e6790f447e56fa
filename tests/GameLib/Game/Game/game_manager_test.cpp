// The game manager: the room logon (rights, quick sit-down or the game scene at once),
// connecting and not connecting twice, texts to notices, the heart-tick watchdog, and
// the reconnect timers after a network error. The clock is stepped frame by frame.
#include "framework_fixture.h"

namespace frameworktest {
namespace {

// Each test drives a TestManager over a fake socket engine: room messages are fed in as bytes, and
// the results are read from the packets sent, the scene's events, the notices and the stored
// server id. Time moves only when a test steps frames, so the watchdog and reconnect timers can be
// checked at exact ages. A typical run is logOn, then seatMe, since the seat is what creates the
// scene and stores server 7.
class GameManagerTest : public FrameworkTest {
 protected:
  // Steps frames of dt until `seconds` of engine time passed.
  void runFor(float seconds, float dt = 0.5f) {
    // Steps of 0.5 add up exactly in a float, so runFor(15.0f) is 30 frames and ends on 15.0
    // without drift.
    for (float t = 0; t < seconds; t += dt) step(dt);
  }
};

// The payload is two little-endian 32-bit values, user right 1 and master right 2, 8 bytes
// together. A length of 7 fails the size check, which is logged, and the stored right stays 1.
TEST_F(GameManagerTest, LogonRightsAreTakenOnlyFromAPayloadOfTheirSize) {
  ASSERT_TRUE(manager->connectGameServerByServerID(7));
  item()->onEventTCPSocketLink();
  Bytes rights = {1, 0, 0, 0, 2, 0, 0, 0};
  ASSERT_TRUE(read(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, rights));
  EXPECT_EQ(UserInfo::Instance()->getUserRight(), 1u);
  EXPECT_EQ(UserInfo::Instance()->getMasterRight(), 2u);
  // Clearing first makes sure the size message found below comes from the direct call.
  capture.clear();
  manager->OnGRLogonSuccess(rights.data(), 7);
  EXPECT_TRUE(capture.contains("dataSize==sizeof(CMD_GR_LogonSuccess)"));
  EXPECT_EQ(UserInfo::Instance()->getUserRight(), 1u);
}

TEST_F(GameManagerTest, AFreeUserIsSeatedByQuickSitDownAndTheSceneFollowsTheSeat) {
  // A leftover id other than 7 tells the two writes apart: the logon of an unseated user resets it
  // to -1, and taking the seat stores 7.
  engine::UserDefault::getInstance()->setIntegerForKey(UserInfo::kInGameServerKey, 9);
  logOn();
  EXPECT_EQ(manager->loaded, (std::vector<word>{302}));
  EXPECT_TRUE(manager->kinds.empty());  // no scene yet
  EXPECT_EQ(storedServer(), -1);
  EXPECT_EQ(sentCount(MDM_GR_USER, SUB_GR_USER_SITDOWN), 1);
  // The server's status message, not the sit-down request, brings the scene: CreateGame runs now,
  // and one game option packet goes out.
  seatMe(2);
  EXPECT_EQ(manager->kinds, (std::vector<word>{302}));
  EXPECT_EQ(storedServer(), 7);
  EXPECT_EQ(sentCount(MDM_GF_FRAME, SUB_GF_GAME_OPTION), 1);
  // The scene is cleared before it is given its server; the other way round, clearing could wipe
  // what the server item had set.
  EXPECT_EQ(gameScene->events.at(0), "clearInfo");
  EXPECT_EQ(gameScene->events.at(1), "OnGameServerItem 7");
  EXPECT_EQ(gameScene->getSelfChairID(), 2);
}

// The user enter message already carries table 2 chair 3 with a playing status, so the logon
// finish creates the scene itself and sends no sit-down request.
TEST_F(GameManagerTest, AUserStillSeatedAfterALossGetsTheSceneAtOnce) {
  logOn(2, 3, US_PLAYING);
  EXPECT_EQ(manager->kinds, (std::vector<word>{302}));
  EXPECT_EQ(sentCount(MDM_GR_USER, SUB_GR_USER_SITDOWN), 0);
  EXPECT_EQ(gameScene->getSelfChairID(), 3);
  EXPECT_EQ(storedServer(), 7);
}

TEST_F(GameManagerTest, AKindWithoutASceneDropsTheConnection) {
  // CreateGame now returns null for kind 302, and the manager closes the socket instead of staying
  // in a room it has no scene for.
  manager->scene = nullptr;
  logOn(2, 3, US_PLAYING);
  EXPECT_FALSE(engine->alive);
}

TEST_F(GameManagerTest, ARefusedQuickSitDownShowsTheNoticeAndKeepsTheConnection) {
  // The room did not announce the local user: the sit-down cannot be asked for.
  ASSERT_TRUE(manager->connectGameServerByServerID(7));
  item()->onEventTCPSocketLink();
  ASSERT_TRUE(read(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, Bytes(8, 0)));
  ASSERT_TRUE(read(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, configServer(1, 1)));
  ASSERT_TRUE(read(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, {}));
  EXPECT_EQ(topText(), utility::getScriptString("RoomFull"));
  // Unlike a kind without a scene, a failed sit-down ends in a notice only.
  EXPECT_TRUE(engine->alive);
}

TEST_F(GameManagerTest, ConnectingWhileConnectingOrInServiceStartsNoSecondConnection) {
  ASSERT_TRUE(manager->connectGameServerByServerID(7));
  EXPECT_EQ(item()->GetServiceStatus(), ServiceStatus_Entering);
  // The item is still entering, so this call must leave the connect count at 1.
  manager->connectServer();
  EXPECT_EQ(engine->connects, 1);
  logOn();  // connects again only through connectGameServer, which disconnects first
  EXPECT_EQ(item()->GetServiceStatus(), ServiceStatus_ServiceIng);
  // The count is taken after logOn, which connected again, so only a connection begun by the next
  // call could change it.
  const int connects = engine->connects;
  manager->connectServer();
  EXPECT_EQ(engine->connects, connects);
}

TEST_F(GameManagerTest, CurrentServerValuesAndUnknownServers) {
  EXPECT_EQ(manager->getActServerID(), -1);
  EXPECT_FALSE(manager->IsPrivateGame());
  EXPECT_EQ(manager->getGameDiFen(), 0);
  // The result is true even for an unlisted id, so it doesn't tell the caller that a connection
  // began; the connect count does.
  EXPECT_TRUE(manager->connectGameServerByServerID(99));  // not listed: nothing happens
  EXPECT_EQ(engine->connects, 0);
  capture.clear();
  EXPECT_TRUE(manager->connectGameServerByKindID(999, 8));
  EXPECT_TRUE(capture.contains("GameManager::connectGameServerByKindID"));
  // Kind 302 with type 8 matches the listed room, so server 7 becomes current and the 5 below is
  // that room's lCellScore.
  EXPECT_TRUE(manager->connectGameServerByKindID(302, 8));
  EXPECT_EQ(manager->getActServerID(), 7);
  EXPECT_TRUE(manager->IsPrivateGame());
  EXPECT_EQ(manager->getGameDiFen(), 5);
}

// The system string arrives as GBK bytes and is shown as UTF-8, while the script variant takes a
// key and shows the text stored under it.
TEST_F(GameManagerTest, RoomTextsBecomeTopNotices) {
  struct Case {
    std::function<void()> insert;
    std::string shown;
  } cases[] = {
      {[&] { manager->InsertSystemString("\xc4\xe3\xba\xc3"); }, "你好"},
      {[&] { manager->InsertNormalString("normal"); }, "normal"},
      {[&] { manager->InsertPromptString("prompt", 1); }, "prompt"},
      {[&] { manager->InsertSystemStringScript("RoomFull"); }, utility::getScriptString("RoomFull")},
  };
  for (const Case& c : cases) {
    c.insert();
    EXPECT_EQ(topText(), c.shown);
  }
  // A marker text shows that the enter, leave and offline calls return true without replacing the
  // notice.
  NoticeMsg::Instance()->ShowTopMsg("before");
  EXPECT_TRUE(manager->InsertUserEnter("x"));
  EXPECT_TRUE(manager->InsertUserLeave("x"));
  EXPECT_TRUE(manager->InsertUserOffLine("x"));
  EXPECT_EQ(topText(), "before");
}

TEST_F(GameManagerTest, AnUpdateNoticeOpensTheDownloadPage) {
  manager->OnGRUpdateNotify(1, "http://down/kivmj");
  EXPECT_EQ(topText(), utility::getScriptString("Update"));
  EXPECT_EQ(hostCalls.back(), "showWebView(http://down/kivmj)");
}

TEST_F(GameManagerTest, WatchdogFiresOnceJustAboveFifteenSeconds) {
  logOn();
  // The seat stores server 7, the id the connector is expected to receive when the watchdog fires.
  seatMe(0);
  engine->sent.clear();
  UserInfo::setInGameServerConnector(&gameManager);  // record the reconnect instead
  runFor(15.0f);
  // The limit is exclusive: at exactly 15.0 s the connection lives, and the next frame, at 15.5 s,
  // drops it.
  EXPECT_FLOAT_EQ(manager->getHeartTickAge(), 15.0f);
  EXPECT_TRUE(engine->alive);
  step(0.5f);
  EXPECT_FALSE(engine->alive);
  EXPECT_TRUE(manager->isReconnectGivenUp());
  EXPECT_EQ(WidgetFun::getText(notice, "NoticeMsg1"), utility::getScriptString("NetReconnectError"));
  EXPECT_EQ(gameManager.servers, (std::vector<int>{7}));
  // The recorder opens no new connection that could reset the age, so the age stays above the
  // limit and only the given-up state prevents a second request.
  runFor(40.0f);
  EXPECT_EQ(gameManager.servers, (std::vector<int>{7}));  // not again
}

TEST_F(GameManagerTest, HeartTicksKeepTheWatchdogQuiet) {
  logOn();
  // Ten gaps of 10 s make 100 s in all, far over the limit, but no single gap reaches 15 s.
  for (int i = 0; i < 10; ++i) {
    runFor(10.0f);
    item()->onEventTCPHeartTick();
  }
  EXPECT_TRUE(engine->alive);
  EXPECT_LT(manager->getHeartTickAge(), 1.0f);
}

TEST_F(GameManagerTest, ANetworkErrorInAGameClosesItAfterThreeSecondsAndReconnects) {
  logOn();
  seatMe(0);
  UserInfo::setInGameServerConnector(&gameManager);
  manager->onEventTCPSocketError(-1);
  manager->onEventTCPSocketError(-1);  // the reconnect timer is armed once
  runFor(1.0f);
  // Two errors give one request within the first second; the seats remain because the close comes
  // later.
  EXPECT_EQ(gameManager.servers, (std::vector<int>{7}));
  EXPECT_FALSE(gameScene->getPlayers().empty());
  // This brings the time since the error to 3.5 s, past the three-second close.
  runFor(2.5f);
  EXPECT_TRUE(gameScene->getPlayers().empty());  // the game was closed
  runFor(1.0f);
  EXPECT_EQ(gameManager.servers.size(), 2u);  // re-armed by the close
}

TEST_F(GameManagerTest, ForegroundReconnectsAndReloadsTheConfiguration) {
  freshScriptNet();
  logOn();
  seatMe(0);
  UserInfo::setInGameServerConnector(&gameManager);
  manager->onEnterForeground();
  // No frame is stepped after the call: the old connection is dropped and server 7 requested
  // within onEnterForeground itself.
  EXPECT_FALSE(engine->alive);
  EXPECT_EQ(gameManager.servers, (std::vector<int>{7}));
}

}  // namespace
}  // namespace frameworktest
