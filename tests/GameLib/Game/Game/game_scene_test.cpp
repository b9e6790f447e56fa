// The game scene base: game messages dispatched by sub-command, seats created in
// entry order with the local player first, pooled and reused, the individual-record
// cache, the option rules, and leaving the game. Room messages arrive as byte arrays
// through the server item of a game manager with a fake socket engine.
#include "framework_fixture.h"

namespace frameworktest {
namespace {

using Seats = std::vector<std::string>;

class GameSceneTest : public FrameworkTest {
 protected:
  // Logged on free, then seated at table 2 chair `chair`: the scene is created.
  void seated(word chair = 1) {
    logOn();
    seatMe(chair);
    ASSERT_EQ(manager->kinds.size(), 1u);
  }
};

TEST_F(GameSceneTest, HandlersOfASubCommandAreAllCalledInRegistrationOrder) {
  std::vector<std::string> calls;
  gameScene->addNetCB(100, gameScene, [&](void*, int size) { calls.push_back("a " + std::to_string(size)); }, "first");
  gameScene->addNetCB(101, gameScene, [&](void*, int) { calls.push_back("other"); }, "other");
  gameScene->addNetCB(100, gameScene, [&](void*, int size) { calls.push_back("b " + std::to_string(size)); }, "second");
  seated();
  ASSERT_TRUE(read(MDM_GF_GAME, 100, Bytes(5, 1)));
  EXPECT_EQ(calls, (std::vector<std::string>{"a 5", "b 5"}));
}

TEST_F(GameSceneTest, AnUnregisteredSubCommandCallsNothingAndIsAccepted) {
  int calls = 0;
  gameScene->addNetCB(100, gameScene, [&](void*, int) { ++calls; }, "only");
  seated();
  EXPECT_TRUE(read(MDM_GF_GAME, 77, Bytes(3, 0)));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(item()->GetServiceStatus(), ServiceStatus_ServiceIng);
}

TEST_F(GameSceneTest, AHandlerRegisteringAnotherDuringDispatchDoesNotRunItThisTime) {
  int late = 0;
  gameScene->addNetCB(100, gameScene, [&](void*, int) {
    gameScene->addNetCB(100, gameScene, [&](void*, int) { ++late; }, "late");
  }, "registers");
  seated();
  ASSERT_TRUE(read(MDM_GF_GAME, 100, {}));
  EXPECT_EQ(late, 0);
  ASSERT_TRUE(read(MDM_GF_GAME, 100, {}));
  EXPECT_EQ(late, 1);
}

TEST_F(GameSceneTest, LocalUserEnteringAfterThreeOthersYieldsFourSeatsLocalFirst) {
  logOn();
  enter(201, 2, 0, US_READY);
  enter(202, 2, 2, US_SIT);
  enter(203, 2, 3, US_READY);
  enter(204, 2, 1, US_LOOKON);  // looking on: no seat
  enter(205, 5, 0, US_READY);   // another table: no seat
  EXPECT_TRUE(gameScene->getPlayers().empty());  // no scene before the local user sits
  seatMe(1);
  EXPECT_EQ(gameScene->seatUsers(), (Seats{std::to_string(kMe), "201", "202", "203"}));
  EXPECT_EQ(gameScene->getSelfGamePlayer(), gameScene->getPlayers().front());
  EXPECT_EQ(gameScene->getSelfChairID(), 1);
  EXPECT_EQ(gameScene->getBasePlayerByChairID(3)->GetUserID(), 203u);
  EXPECT_EQ(gameScene->getBasePlayerByUserID(202)->GetChairID(), 2);
  EXPECT_EQ(gameScene->getBasePlayerByUserID(204), nullptr);
  // The local user is seated and not ready: the scene readies it.
  EXPECT_GE(sentCount(MDM_GF_FRAME, SUB_GF_USER_READY), 1);
  // Each seat ran its hooks in order when it was added.
  std::vector<std::string>& e = gameScene->events;
  auto at = [&](const std::string& s) { return std::find(e.begin(), e.end(), s) - e.begin(); };
  EXPECT_LT(at("PlayerEnter " + std::to_string(kMe)), at("upPlayerState " + std::to_string(kMe)));
  EXPECT_LT(at("upPlayerState " + std::to_string(kMe)), at("upSelfPlayerInfo"));
  EXPECT_LT(at("upSelfPlayerInfo"), at("PlayerEnter 201"));
}

TEST_F(GameSceneTest, UsersArrivingLaterAtTheTableGetSeatsOthersDoNot) {
  seated(0);
  enter(301, 2, 1, US_SIT);
  enter(302, 2, 2, US_LOOKON);
  enter(303, 6, 2, US_SIT);
  EXPECT_EQ(gameScene->seatUsers(), (Seats{std::to_string(kMe), "301"}));
  // A user who sits down at the table from elsewhere in the room arrives too.
  enter(304, INVALID_TABLE, INVALID_CHAIR, US_FREE);
  ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_STATUS, userStatus(304, 2, 3, US_SIT)));
  EXPECT_EQ(gameScene->seatUsers(), (Seats{std::to_string(kMe), "301", "304"}));
}

TEST_F(GameSceneTest, SeatsThatLeaveArePooledAndReused) {
  seated(0);
  enter(401, 2, 1, US_SIT);
  GamePlayer* seat = gameScene->getBasePlayerByUserID(401);
  ASSERT_NE(seat, nullptr);
  ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_STATUS, userStatus(401, INVALID_TABLE, INVALID_CHAIR, US_NULL)));
  EXPECT_EQ(gameScene->getBasePlayerByUserID(401), nullptr);
  EXPECT_EQ(gameScene->poolSize(), 1u);
  EXPECT_EQ(seat->getUserItem(false), nullptr);
  EXPECT_NE(std::find(gameScene->events.begin(), gameScene->events.end(), "PlayerLeave 401"), gameScene->events.end());
  enter(402, 2, 1, US_SIT);
  EXPECT_EQ(gameScene->getBasePlayerByUserID(402), seat);  // the pooled seat, rebound
  EXPECT_EQ(gameScene->poolSize(), 0u);
}

TEST_F(GameSceneTest, ANewGameStartsWithoutTheSeatsOfTheLastOne) {
  seated(0);
  enter(501, 2, 1, US_SIT);
  ASSERT_EQ(gameScene->getPlayers().size(), 2u);
  gameScene->clearInfo();
  EXPECT_TRUE(gameScene->getPlayers().empty());
  EXPECT_EQ(gameScene->getSelfGamePlayer(), nullptr);
  EXPECT_EQ(gameScene->poolSize(), 2u);
}

TEST_F(GameSceneTest, IndividualRecordsFillTheSeatAndAreCached) {
  seated(0);
  enter(601, 2, 1, US_SIT);
  TAG_UserIndividual record;
  record.dwUserID = 601;
  record.dwUserStarValue = 7;
  record.dwUserStarCount = 2;
  record.kUserIP = "10.0.0.1";
  record.kHeadHttp = "http://h/601.png";
  record.kUserGps = "1:2:\xb3\xa4\xc9\xb3";
  gameScene->onGPAccountInfoHttpIP(&record);
  GamePlayer* seat = gameScene->getBasePlayerByUserID(601);
  EXPECT_EQ(seat->GetUserStarValue(), 4u);
  EXPECT_EQ(seat->GetHeadHttp(), "http://h/601.png");
  EXPECT_EQ(seat->GetGPS(), "1:2:长沙");
  EXPECT_STREQ(seat->GetUserInfo()->szUserIP, "10.0.0.1");
  EXPECT_EQ(gameScene->individualCacheSize(), 1u);

  // The user leaves the room and comes back: the record comes from the cache (the
  // room's new user record starts empty).
  ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_STATUS, userStatus(601, INVALID_TABLE, INVALID_CHAIR, US_NULL)));
  EXPECT_EQ(gameScene->getBasePlayerByUserID(601), nullptr);
  enter(601, 2, 1, US_SIT);
  EXPECT_EQ(gameScene->getBasePlayerByUserID(601)->GetHeadHttp(), "http://h/601.png");

  // A record without a head image fills the seat but is not cached.
  record.dwUserID = kMe;
  record.kHeadHttp.clear();
  gameScene->onGPAccountInfoHttpIP(&record);
  EXPECT_EQ(gameScene->individualCacheSize(), 1u);
  CMD_GF_Private_End_Info end;
  gameScene->OnSocketSubPrivateEnd(&end);
  EXPECT_EQ(gameScene->individualCacheSize(), 0u);
}

TEST_F(GameSceneTest, OptionRulesReadBitsZeroToThirtyOne) {
  gameScene->setOptionRule(0x80000005u);
  struct Case {
    int bit;
    bool set;
  } cases[] = {{0, true}, {1, false}, {2, true}, {31, true}, {32, false}, {33, false}, {-1, false}, {64, false}};
  for (const Case& c : cases) EXPECT_EQ(gameScene->HaveOptionRule(c.bit), c.set) << c.bit;
}

TEST_F(GameSceneTest, GameMessagesGoOutOnMainTwoHundred) {
  seated(0);
  engine->sent.clear();
  Bytes payload = {1, 2, 3};
  gameScene->SendSocketData(5, payload.data(), 3);
  gameScene->SendSocketData(6);
  ASSERT_EQ(engine->sent.size(), 2u);
  EXPECT_EQ(engine->sent[0].main, MDM_GF_GAME);
  EXPECT_EQ(engine->sent[0].sub, 5);
  EXPECT_EQ(engine->sent[0].bytes, payload);
  EXPECT_EQ(engine->sent[1].sub, 6);
  EXPECT_TRUE(engine->sent[1].bytes.empty());
}

TEST_F(GameSceneTest, LeavingStandsUpAndForgetsTheGameServerTheCloseBringsTheLobby) {
  seated(0);
  EXPECT_EQ(storedServer(), 7);
  engine->sent.clear();
  gameScene->Button_ExitGameBase(nullptr, nullptr);
  EXPECT_EQ(sentCount(MDM_GR_USER, SUB_GR_USER_STANDUP), 1);
  EXPECT_EQ(storedServer(), -1);
  EXPECT_FALSE(gameScene->getPlayers().empty());  // the scene stays until the server closes it
  // The server stands the user up: the room closes the game, the scene exits.
  ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_STATUS, userStatus(kMe, INVALID_TABLE, INVALID_CHAIR, US_FREE)));
  EXPECT_TRUE(gameScene->getPlayers().empty());
  EXPECT_EQ(engine->alive, false);  // the manager disconnected
}

TEST_F(GameSceneTest, BackKeyAsksOnlyDuringAHand) {
  seated(0);
  gameScene->inGame = false;
  EXPECT_FALSE(manager->BackKey());
  gameScene->inGame = true;
  EXPECT_TRUE(manager->BackKey());
  run(0.3f);
  EXPECT_TRUE(popWidget("AccessPlane")->isVisible());
  EXPECT_EQ(WidgetFun::getText(pop, "AccessTxt"), utility::getScriptString("GameExitKeyBack"));
}

}  // namespace
}  // namespace frameworktest
