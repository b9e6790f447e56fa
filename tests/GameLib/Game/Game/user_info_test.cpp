// User info: callbacks in registration order with their refusals, the delayed account
// refresh, the remembered game server and its reconnect, the position sent at once or
// kept for later, and (against the reference login server) a whole logon round.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "services_fixture.h"

namespace {

using servicestest::ServicesTest;

// Plays the part of a screen that registers with UserInfo: each callback adds its name to a log
// shared by all screens, so the log shows who was called and in what order. The tests replace the
// process-wide UserInfo with a fresh one, since registrations and pending positions live in it.
// With no login server listening, requests stay queued, and the number of waiting calls tells
// whether one was made. The last test starts the reference server and lets a logon run through:
// callbacks, reconnect, account refresh and the pending position.
struct Screen : engine::Ref {
  explicit Screen(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void onLogon() { log_->push_back(name_ + " logon"); }
  void onLogonAgain() { log_->push_back(name_ + " logon2"); }
  void onData() { log_->push_back(name_ + " data"); }
  std::vector<std::string>* log_;
  std::string name_;
};

TEST_F(ServicesTest, CallbacksRunInRegistrationOrderAndRepeatsAreRefused) {
  UserInfo* info = freshUserInfo();
  std::vector<std::string> calls;
  Screen home(&calls, "home"), room(&calls, "room");
  engine::LogCapture log;
  info->addLoginSucessCB(&home, &Screen::onLogon);
  info->addLoginSucessCB(&room, &Screen::onLogon);
  info->addLoginSucessCB(&home, &Screen::onLogon);  // same target and method: refused
  info->addLoginSucessCB(&home, &Screen::onLogonAgain);
  info->addUpPlayerInfoCB(&room, &Screen::onData);
  // The two lists differ in what counts as a repeat: a logon callback is refused for the same
  // target and method, a data callback for the same target whatever the method.
  info->addUpPlayerInfoCB(&room, &Screen::onLogon);  // a second one for the target: refused
  info->addUpPlayerInfoCB(&home, &Screen::onData);
  // Each refusal reports one assertion: the repeated home logon and the second data callback of
  // room.
  EXPECT_EQ(log.assertCount(), 2);
  // These calls name no object. The fixture cleared the sink, so they reach the fresh UserInfo
  // because it installed itself.
  CGlobalUserInfo::LoginSucess();
  CGlobalUserInfo::upPlayerInfo();
  EXPECT_EQ(calls, (std::vector<std::string>{"home logon", "room logon", "home logon2", "room data", "home data"}));

  calls.clear();
  // Each call removes one entry, looking among the data callbacks before the logon ones. A screen
  // registered in both lists therefore needs more than one call before it may be destroyed.
  info->delCallByPoint(&room);  // its data callback first
  info->LoginSucess();
  info->upPlayerInfo();
  EXPECT_EQ(calls, (std::vector<std::string>{"home logon", "room logon", "home logon2", "home data"}));
  calls.clear();
  info->delCallByPoint(&room);  // then its logon callback
  info->delCallByPoint(&home);  // its data callback, not a logon one
  info->LoginSucess();
  info->upPlayerInfo();
  EXPECT_EQ(calls, (std::vector<std::string>{"home logon", "home logon2"}));
}

// A delay of 0.01 s queues the request directly, while 0.02 s waits for the clock. After 15 ms
// nothing has been added; 6 ms more make 21 ms and the second request appears.
TEST_F(ServicesTest, ARefreshDelayedBy10MsRunsAtOnceOneBy20MsLater) {
  UserInfo* info = freshUserInfo();
  info->reqAccountInfo(0.01f);
  EXPECT_EQ(info->individualMission().waitingCalls(), 1u);
  info->reqAccountInfo(0.02f);
  EXPECT_EQ(info->individualMission().waitingCalls(), 1u);
  step(0.015f);
  EXPECT_EQ(info->individualMission().waitingCalls(), 1u);
  step(0.006f);
  EXPECT_EQ(info->individualMission().waitingCalls(), 2u);
}

TEST_F(ServicesTest, TheRememberedGameServerIsReconnectedOnlyWhileListed) {
  UserInfo* info = freshUserInfo();
  listServer(21);
  // The fixture stores -1, which stands for no server, so a listed server alone leads nowhere.
  info->checkInGameServer();
  EXPECT_TRUE(gameManager.servers.empty()) << "nothing remembered";
  info->setPrivateInGameServerID(22);
  info->checkInGameServer();
  EXPECT_TRUE(gameManager.servers.empty()) << "a server no longer listed connects nowhere";
  info->setPrivateInGameServerID(21);
  info->checkInGameServer();
  EXPECT_EQ(gameManager.servers, (std::vector<int>{21}));
  // The low 16 bits of 0x10015 are 0x0015 = 21, which is listed, so the check passes. The
  // connector still receives the whole value.
  info->setPrivateInGameServerID(0x10015);  // taken as 16 bits
  info->checkInGameServer();
  EXPECT_EQ(gameManager.servers, (std::vector<int>{21, 0x10015}));
}

TEST_F(ServicesTest, TheServersAnswerIsRememberedAndZeroForgetsIt) {
  UserInfo* info = freshUserInfo();
  listServer(30);
  // The second value is the server the player is locked to. A nonzero one is stored and connected
  // to straight away; zero stores -1 and makes no connection.
  CMD_GP_InGameSeverID answer = {0, 30};
  info->onUserInGameServerID(&answer);
  EXPECT_EQ(storedServer(), 30);
  EXPECT_EQ(gameManager.servers, (std::vector<int>{30}));
  answer.LockServerID = 0;
  info->onUserInGameServerID(&answer);
  EXPECT_EQ(storedServer(), -1);
  EXPECT_EQ(gameManager.servers.size(), 1u);
  info->setPrivateInGameServerID(30);
  info->onUserInGameServerIDFailure();
  EXPECT_EQ(storedServer(), 30) << "a refused answer changes nothing";
}

TEST_F(ServicesTest, TheFirstPositionGoesAtOnceTheSecondWaitsForTheGameServer) {
  UserInfo* info = freshUserInfo();
  engine::LogCapture log;
  // An empty position is logged and dropped. It doesn't use up the turn of the first real one,
  // which is still sent at once below.
  info->saveGPS("");
  EXPECT_TRUE(log.contains("Gps empty!"));
  EXPECT_EQ(info->individualMission().waitingCalls(), 0u);
  info->saveGPS("28.1:112.9:长沙");
  EXPECT_EQ(info->individualMission().waitingCalls(), 1u);
  info->saveGPS("28.2:113.0:株洲");
  EXPECT_EQ(info->individualMission().waitingCalls(), 1u);
  EXPECT_EQ(info->getPendingGps(), "28.2:113.0:株洲");
  // Sends the kept position and empties it, so the repeated call below finds nothing to send.
  info->modeGPS();
  EXPECT_EQ(info->individualMission().waitingCalls(), 2u);
  EXPECT_EQ(info->getPendingGps(), "");
  info->modeGPS();
  EXPECT_EQ(info->individualMission().waitingCalls(), 2u);
}

TEST_F(ServicesTest, ThePositionTextIsShownInUtf8OrAsUnknown) {
  UserInfo* info = freshUserInfo();
  tagGlobalUserData* user = info->getUserData();
  // An empty field is replaced by the script's text for an unknown position.
  user->szUserGps[0] = 0;
  EXPECT_EQ(info->getUserGps(), ScriptData<std::string>("GpsEmpty").Value());
  // The field holds GBK, two bytes per character here, and the getter converts it to UTF-8.
  wire::copyTextField(user->szUserGps, "\xB3\xA4\xC9\xB3", 4, wire::TextEncoding::Gbk);
  EXPECT_EQ(info->getUserGps(), "长沙");
}

TEST_F(ServicesTest, HostPositionsReachTheUserInfoOnTheMainThread) {
  UserInfo* info = freshUserInfo();
  UserInfo::registerNativeCallbacks();
  // Delivery only queues the position; it arrives with the next step. It is then kept as pending
  // although it is the first, unlike a direct call of saveGPS.
  bridge::NativeCallbacks::deliver(bridge::CallbackKind::GPSGetPos, "1:2:岳麓区");
  EXPECT_EQ(info->getPendingGps(), "");
  step();
  EXPECT_EQ(info->getPendingGps(), "1:2:岳麓区");
}

TEST_F(ServicesTest, ALogonRoundAgainstTheLoginServer) {
  // The server must run before UserInfo is created, because the missions are built with the
  // address set at that time.
  startServer();
  UserInfo* info = freshUserInfo();
  std::vector<std::string> calls;
  Screen home(&calls, "home");
  info->addLoginSucessCB(&home, &Screen::onLogon);
  info->addUpPlayerInfoCB(&home, &Screen::onData);
  listServer(40);
  // Three things are prepared for the logon: a remembered server that is listed, a position
  // already queued and a second one kept for later.
  info->setPrivateInGameServerID(40);
  info->saveGPS("28.1:112.9:A");
  info->saveGPS("28.1:112.9:B");
  info->LoginSucess();
  EXPECT_EQ(calls.front(), "home logon") << "screens hear of the logon first";
  EXPECT_EQ(gameManager.servers, (std::vector<int>{40})) << "taken back to the unfinished game";
  // An idle connection alone doesn't mean the work is done, as calls may still be queued, so the
  // queue must be empty and the remembered server cleared as well.
  ASSERT_TRUE(plazatest::stepUntil([&] {
    return storedServer() == -1 && !info->individualMission().isAlive() && !info->inGameServerMission().isAlive() &&
           info->individualMission().waitingCalls() == 0;
  }));
  // The server knows of no game: the memory is cleared. The account refresh told the
  // screens, and both positions went out, the later one last.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "home data"), calls.end());
  EXPECT_EQ(info->getPendingGps(), "");
  // The account is fetched again, so the position checked below is the one the server kept.
  info->reqIndividual();
  ASSERT_TRUE(plazatest::stepUntil([&] {
    return !info->individualMission().isAlive() && info->individualMission().waitingCalls() == 0;
  }));
  EXPECT_STREQ(CGlobalUserInfo::GetInstance()->getUserGps(), "28.1:112.9:B");
}

}  // namespace
