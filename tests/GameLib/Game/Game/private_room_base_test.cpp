// The private-room base: the join keypad and its labels, the server a room number
// names, the least loaded private-room server of a kind outside the sleep list, the
// pending create or join request sent once the server's private-room information
// arrives, and the dismiss questions and votes.
#include "GameLib/Game/Game/KivPrivateScenceBase.h"
#include "engine/ui/text.h"
#include "framework_fixture.h"

namespace frameworktest {
namespace {

// The tests drive a KivPrivateScenceBase over a small widget tree in which widgets are found by
// the name in the WidgetUserInfo attached to them, so one plane and six labels are enough. Keypad
// input goes through the real button handlers, and the sixth digit itself starts the join. A
// create or join picks a server, connects and leaves its request pending. A test then reports the
// socket link, feeds in the private-room information and looks at what was sent. Packets recorded
// before that point are cleared where a test needs to see the request alone.
WidgetUserInfo* named(engine::Node* node, const std::string& name) {
  WidgetUserInfo* info = WidgetUserInfo::create(name);
  node->setUserObject(info);
  return info;
}

class PrivateRoomBaseTest : public FrameworkTest {
 protected:
  // The base fixture is set up first, because the scene is built on the engine objects it
  // prepares. The label names must match what the scene looks up: JoinTxt0 to JoinTxt5, one for
  // each digit of a room number.
  void SetUp() override {
    FrameworkTest::SetUp();
    privateScene = new KivPrivateScenceBase();
    engine::Node* plane = engine::Node::create();
    named(plane, "JoinRoomPlane");
    privateScene->addChild(plane);
    for (int i = 0; i < 6; ++i) {
      engine::ui::Text* label = engine::ui::Text::create();
      named(label, "JoinTxt" + std::to_string(i));
      plane->addChild(label);
    }
  }
  // Undoes SetUp in reverse: the reference taken with new is given back while the base fixture
  // still stands.
  void TearDown() override {
    privateScene->release();
    FrameworkTest::TearDown();
  }
  // Presses one key per character. The handler gets its digit as text under "Idex" and no sender,
  // and the button lives just for that call. Six digits do more than fill the labels: the last one
  // tries to join.
  void press(const std::string& digits) {
    for (char c : digits) {
      WidgetUserInfo button("JoinNum");
      button.kUserInfo["Idex"] = std::string(1, c);
      privateScene->Button_JoinNum(nullptr, &button);
    }
  }
  // An empty label is shown as "_", so a digit in the wrong place can't go unnoticed: after 1 and
  // 2 the result is "12____".
  std::string labels() {
    std::string shown;
    for (int i = 0; i < 6; ++i) {
      std::string t = WidgetFun::getText(privateScene, "JoinTxt" + std::to_string(i));
      shown += t.empty() ? "_" : t;
    }
    return shown;
  }
  // The server's private-room information arrives.
  void privateInfo() { ASSERT_TRUE(read(MDM_GR_PRIVATE, SUB_GR_PRIVATE_INFO, Bytes(46, 3))); }

  KivPrivateScenceBase* privateScene = nullptr;
};

TEST_F(PrivateRoomBaseTest, KeypadTakesSixDigitsDeletesAndResets) {
  press("12");
  EXPECT_EQ(labels(), "12____");
  privateScene->Button_JoinNumDel(nullptr, nullptr);
  privateScene->Button_JoinNumDel(nullptr, nullptr);
  privateScene->Button_JoinNumDel(nullptr, nullptr);  // below nothing: stays at 0
  EXPECT_EQ(privateScene->getJoinNumCount(), 0);
  EXPECT_EQ(labels(), "______");
  press("9876543");  // the seventh is ignored
  EXPECT_STREQ(privateScene->getJoinNum(), "987654");
  EXPECT_EQ(labels(), "987654");
  privateScene->Button_JoinNumReset(nullptr, nullptr);
  EXPECT_EQ(privateScene->getJoinNumCount(), 0);
  EXPECT_EQ(labels(), "______");
  // Earlier log entries are dropped, so the count below belongs to the next press alone.
  capture.clear();
  // A button without "Idex" is a setup mistake: the handler reports one assertion and adds no
  // digit.
  WidgetUserInfo noDigit("JoinNum");
  privateScene->Button_JoinNum(nullptr, &noDigit);
  EXPECT_EQ(capture.assertCount(), 1);
  EXPECT_EQ(privateScene->getJoinNumCount(), 0);
}

// The server id is the room number divided by 10000, less 10: 123456 gives 12 - 10 = 2, and 170001
// gives 17 - 10 = 7. A number below 100000 has too few digits to name a server: 99999 gives 9 - 10
// = -1.
TEST_F(PrivateRoomBaseTest, RoomNumbersNameTheirServer) {
  struct Case {
    int room, server;
  } cases[] = {{123456, 2}, {100000, 0}, {99999, -1}, {170001, 7}, {999999, 89}};
  for (const Case& c : cases) EXPECT_EQ(KivPrivateScenceBase::serverIDOfRoom(c.room), c.server) << c.room;
}

TEST_F(PrivateRoomBaseTest, JoiningConnectsToTheNamedPrivateServerAndSendsTheNumber) {
  press("170042");  // server 7, private
  EXPECT_EQ(privateScene->getRoomNum(), 170042);
  EXPECT_EQ(privateScene->getPendingAction(), KivPrivateScenceBase::ACTION_JOIN);
  EXPECT_EQ(engine->connects, 1);
  item()->onEventTCPSocketLink();
  // Whatever was sent when the link came up is dropped, leaving the answer to the private-room
  // information.
  engine->sent.clear();
  privateInfo();
  const missiontest::SentPacket* join = lastSent(MDM_GR_PRIVATE, SUB_GR_JOIN_PRIVATE);
  ASSERT_NE(join, nullptr);
  // The number travels as four bytes, lowest first: 170042 is 0x0002983A.
  EXPECT_EQ(join->bytes, (Bytes{0x3A, 0x98, 0x02, 0x00}));  // 170042
  EXPECT_EQ(privateScene->getPendingAction(), KivPrivateScenceBase::ACTION_NONE);
  // The information again (a reconnect): nothing more is sent.
  engine->sent.clear();
  privateInfo();
  EXPECT_TRUE(engine->sent.empty());
}

// Each number fails in its own way: 123456 names server 2, which is listed with type 0 instead of
// 8; 099999 is read as 99999 and gives -1; 550000 names server 45, which this test doesn't list.
TEST_F(PrivateRoomBaseTest, ANumberOfNoPrivateServerShowsTheNoticeAndKeepsTheDigits) {
  listRoom(2, 0);  // listed, not a private-room server
  struct Case {
    const char* digits;
  } cases[] = {{"123456"}, {"099999"}, {"550000"}};
  for (const Case& c : cases) {
    // The notice is emptied before each number, otherwise the text left by the previous one would
    // satisfy the check.
    NoticeMsg::Instance()->ShowTopMsg("");
    press(c.digits);
    EXPECT_EQ(topText(), utility::getScriptString("JoinRoomNumError")) << c.digits;
    EXPECT_STREQ(privateScene->getJoinNum(), c.digits);
    EXPECT_EQ(engine->connects, 0);
    // The refused digits stay on the keypad, and a full keypad ignores further keys, so the next
    // number needs a reset first.
    privateScene->Button_JoinNumReset(nullptr, nullptr);
  }
}

// The listed values are server id, type, players online and port. Among type 8 of kind 302, server
// 14 with 5 players would beat 11 and 12 with 12 each, but it sleeps. Of the two equals, the one
// met first wins.
TEST_F(PrivateRoomBaseTest, TheLeastLoadedPrivateServerOfTheKindOutsideTheSleepListIsChosen) {
  listRoom(10, 8, 30, 9010);
  listRoom(11, 8, 12, 9011);
  listRoom(12, 8, 12, 9012);  // as loaded as 11, met later
  listRoom(13, 0, 1, 9013);   // not a private-room server
  listRoom(14, 8, 5, 9014);
  // Server 7 (online 0, port 9000) would win: it sleeps, like 14.
  privateScene->onGPPublicNoticeResult("SleepServer", 0, "9000:9014");
  // The colon-separated answer is kept as port numbers, not server ids, so 9014 puts server 14 to
  // sleep.
  EXPECT_EQ(privateScene->getSleepServers(), (std::vector<int>{9000, 9014}));
  EXPECT_EQ(privateScene->getGameServerByKind(302, 8)->m_GameServer.wServerID, 11);
  // 0xFFFF lifts the condition on the type, so server 13 with its single player now wins over 11.
  EXPECT_EQ(privateScene->getGameServerByKind(302, 0xFFFF)->m_GameServer.wServerID, 13);
  EXPECT_EQ(privateScene->getGameServerByKind(303, 8), nullptr);
  // Other keys and failures leave the list alone.
  privateScene->onGPPublicNoticeResult("SleepServer", 1, "");
  privateScene->onGPPublicNoticeResult("Other", 0, "1");
  EXPECT_EQ(privateScene->getSleepServers().size(), 2u);
  // Joining by number still reaches a sleeping server.
  press("170001");
  EXPECT_EQ(privateScene->getPendingAction(), KivPrivateScenceBase::ACTION_JOIN);
}

TEST_F(PrivateRoomBaseTest, CreatingConnectsAndSendsTheRequestOnceTheInformationArrives) {
  CMD_GR_Create_Private request = {};
  request.bPlayCoutIdex = 1;
  request.bGameRuleIdex = 0x0102;
  privateScene->ConnectAndCreatePrivateByKindID(302, request);
  EXPECT_EQ(privateScene->getPendingAction(), KivPrivateScenceBase::ACTION_CREATE);
  EXPECT_EQ(manager->getActServerID(), 7);
  item()->onEventTCPSocketLink();
  engine->sent.clear();
  privateInfo();
  // The fixture's information message is filled with the value 3, which must turn up in the stored
  // copy.
  EXPECT_EQ(privateScene->getPrivateInfo().cbPrivateInfo[0], 3);
  const missiontest::SentPacket* create = lastSent(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE);
  ASSERT_NE(create, nullptr);
  // The request is 39 bytes on the wire. The play count index is at offset 1, and the 16-bit rule
  // value starts at offset 3, low byte first: 0x0102 becomes 02 01.
  Bytes expected(39, 0);
  expected[1] = 1;
  expected[3] = 0x02;
  expected[4] = 0x01;
  EXPECT_EQ(create->bytes, expected);
  EXPECT_EQ(privateScene->getCreateRequest().bPlayCoutIdex, 0);  // zeroed once sent
  EXPECT_EQ(privateScene->getPendingAction(), KivPrivateScenceBase::ACTION_NONE);
}

TEST_F(PrivateRoomBaseTest, NoServerForANewRoomShowsTheNoticeAndAsksForTheSleepList) {
  CMD_GR_Create_Private request = {};
  // The scene may have asked before, so the test compares with the count taken here instead of
  // expecting a fixed number.
  const size_t asked = privateScene->publicNoticeMission().waitingCalls();
  privateScene->ConnectAndCreatePrivateByKindID(303, request);
  EXPECT_EQ(topText(), utility::getScriptString("Game Server Not Find"));
  EXPECT_EQ(privateScene->getPendingAction(), KivPrivateScenceBase::ACTION_NONE);
  EXPECT_EQ(engine->connects, 0);
  EXPECT_EQ(privateScene->publicNoticeMission().waitingCalls(), asked + 1);
}

TEST_F(PrivateRoomBaseTest, ALobbyLogonAsksForTheSleepList) {
  const size_t asked = privateScene->publicNoticeMission().waitingCalls();
  // Nothing is called on the scene itself: it hears of the logon because it registered with
  // UserInfo.
  UserInfo::Instance()->LoginSucess();
  EXPECT_EQ(privateScene->publicNoticeMission().waitingCalls(), asked + 1);
}

// A server given by its id is used as it is, with no search for the least loaded one.
TEST_F(PrivateRoomBaseTest, CreatingOnAChosenServerSendsTheRequestThere) {
  listRoom(12, 8, 0, 9012);
  CMD_GR_Create_Private request = {};
  request.bPlayCoutIdex = 2;
  privateScene->ConnectAndCreatePrivateByServerID(12, request);
  EXPECT_EQ(manager->getActServerID(), 12);
  EXPECT_EQ(engine->lastPort, 9012);
  item()->onEventTCPSocketLink();
  privateInfo();
  const missiontest::SentPacket* create = lastSent(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->bytes.at(1), 2);
}

TEST_F(PrivateRoomBaseTest, DismissAsksTheRightQuestionAndVotesGoOutAsOneByte) {
  logOn();
  engine->sent.clear();
  // Without a finished game the question is PrivateTxt0. A button carrying "Pop" = "1" gets
  // SureDismissPrivate even then, and so does a plain button once the room information reports a
  // play count of 2.
  privateScene->Button_DismissPrivate(nullptr, nullptr);  // no game played yet
  run(0.3f);
  EXPECT_EQ(WidgetFun::getText(pop, "AccessTxt"), utility::getScriptString("PrivateTxt0"));
  WidgetUserInfo pop1("Dismiss");
  pop1.kUserInfo["Pop"] = "1";
  privateScene->Button_DismissPrivate(nullptr, &pop1);
  EXPECT_EQ(WidgetFun::getText(pop, "AccessTxt"), utility::getScriptString("SureDismissPrivate"));
  CMD_GF_Private_Room_Info room;
  room.dwPlayCout = 2;
  privateScene->OnSocketSubPrivateRoomInfo(&room);
  privateScene->Button_DismissPrivate(nullptr, nullptr);
  EXPECT_EQ(WidgetFun::getText(pop, "AccessTxt"), utility::getScriptString("SureDismissPrivate"));
  // Asking sends nothing; the yes vote goes out when the popup is confirmed. The no vote on the
  // next line needs no question.
  pop->Button_PopAccess(nullptr, nullptr);  // confirmed
  privateScene->Button_DismissPrivateNot(nullptr, nullptr);
  ASSERT_EQ(sentCount(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS), 2);
  // Indexing from 0 works because the packets were cleared after the logon and just the two votes
  // followed.
  EXPECT_EQ(engine->sent[0].bytes, Bytes{1});
  EXPECT_EQ(engine->sent[1].bytes, Bytes{0});
}

TEST_F(PrivateRoomBaseTest, TheEndOfARoomForgetsItsServer) {
  // A server is stored first, so the -1 below proves that the end of the room cleared it.
  engine::UserDefault::getInstance()->setIntegerForKey(UserInfo::kInGameServerKey, 7);
  CMD_GF_Private_End_Info end;
  privateScene->OnSocketSubPrivateEnd(&end);
  EXPECT_EQ(storedServer(), -1);
}

}  // namespace
}  // namespace frameworktest
