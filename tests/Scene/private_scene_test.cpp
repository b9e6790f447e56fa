// The private-room screen: the start-up choices, the rule option table (the exclusive
// pair, the bird group enabled by option 2, the free toggle), the game count, the
// panels and the back key, and the requests that reach the game server through a game
// manager whose server item talks through a fake socket engine: the 39-byte create
// request for kind 308, the join by room number and the play-again request.
#include <cstring>
#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"
#include "Scene/KivPrivateScenceSC.h"
#include "lobby_scene_fixture.h"
#include "tests/GameLib/Game/Game/framework_fixture.h"

namespace {

using frameworktest::Bytes;

class PrivateSceneTest : public frameworktest::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    screen = KivPrivateScenceSC::create();
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
  }
  void TearDown() override {
    for (word id : mahjongRooms) CServerListData::shared()->DeleteGameServer(id);
    FrameworkTest::TearDown();
  }
  // A listed game server of the mahjong kind.
  void listMahjong(word id, word type, word port, dword online = 0) {
    tagGameServer record = {};
    record.wKindID = KivPrivateScenceSC::kMahjongKindID;
    record.wServerID = id;
    record.wServerType = type;
    record.wServerPort = port;
    record.dwOnLineCount = online;
    std::strcpy(record.szServerAddr, "127.0.0.1");
    CServerListData::shared()->InsertGameServer(&record);
    mahjongRooms.push_back(id);
  }
  bool ticked(const std::string& name) { return WidgetFun::isChecked(screen, name); }
  std::string ticks() {
    std::string marks;
    for (int n = 0; n < 5; ++n) marks += ticked("Button_GameRule" + std::to_string(n)) ? '1' : '0';
    return marks;
  }
  bool press(const std::string& name, const std::string& idex = "") {
    engine::Node* widget = lobbytest::findWidget(screen, name, idex.empty() ? "" : "Idex", idex);
    if (!widget) return false;
    WidgetManager::Instance()->ButtonRelease(widget);
    return true;
  }
  bool panel(const std::string& name) { return WidgetFun::isWidgetVisble(screen, name); }
  // The room logon of the connected server, then its private-room information.
  void privateInfo() {
    item()->onEventTCPSocketLink();
    ASSERT_TRUE(read(MDM_GR_PRIVATE, SUB_GR_PRIVATE_INFO, Bytes(46, 0)));
  }

  KivPrivateScenceSC* screen = nullptr;
  std::vector<word> mahjongRooms;
};

TEST_F(PrivateSceneTest, AfterStartUpOnlyTheFirstRuleAndCountAreTicked) {
  EXPECT_EQ(ticks(), "10000");
  EXPECT_TRUE(ticked("Button_PrivatePlayCout0"));
  EXPECT_FALSE(ticked("Button_PrivatePlayCout1"));
  EXPECT_FALSE(WidgetFun::isWidgetVisble(screen, "ZhuaNiao"));
  EXPECT_EQ(screen->getGameRuleIdex(), 1u << 1);
  EXPECT_EQ(screen->getPlayerCoutIdex(), 0);
}

TEST_F(PrivateSceneTest, RuleOptionsByTable) {
  struct Step {
    int option;
    dword bits;
    const char* ticks;
    bool birds;
  };
  // From the start-up state (bit 1), each step applied in turn.
  const Step steps[] = {
      {2, 0b001100, "01100", true},   // the pair's other half shows the birds, bit 3 by default
      {4, 0b010100, "01010", true},   // the bird group is exclusive
      {5, 0b100100, "01001", true},
      {2, 0b100100, "01001", true},   // choosing 2 again keeps the chosen bird
      {1, 0b000010, "10000", false},  // back to 1: the birds are hidden and cleared
      {4, 0b000010, "10000", false},  // a bird without bit 2 is cleared again at once
      {0, 0b000011, "10000", false},  // bit 0 toggles freely, without a button
      {0, 0b000010, "10000", false},
      {40, 0b000010, "10000", false},  // beyond the 32 bits: nothing to toggle
  };
  for (const Step& s : steps) {
    screen->setGameRuleIdex(s.option);
    EXPECT_EQ(screen->getGameRuleIdex(), s.bits) << "option " << s.option;
    EXPECT_EQ(ticks(), s.ticks) << "option " << s.option;
    EXPECT_EQ(WidgetFun::isWidgetVisble(screen, "ZhuaNiao"), s.birds) << "option " << s.option;
  }
}

TEST_F(PrivateSceneTest, TheButtonsCarryTheirOptionInIdex) {
  ASSERT_TRUE(press("Button_GameRule1"));
  ASSERT_TRUE(press("Button_GameRule4"));
  EXPECT_EQ(screen->getGameRuleIdex(), 0b100100u);
  ASSERT_TRUE(press("Button_PrivatePlayCout1"));
  EXPECT_EQ(screen->getPlayerCoutIdex(), 1);
  EXPECT_FALSE(ticked("Button_PrivatePlayCout0"));
  EXPECT_TRUE(ticked("Button_PrivatePlayCout1"));
  ASSERT_TRUE(press("Button_PrivatePlayCout0"));
  EXPECT_TRUE(ticked("Button_PrivatePlayCout0"));
  EXPECT_FALSE(ticked("Button_PrivatePlayCout1"));
}

TEST_F(PrivateSceneTest, PanelsAndTheBackKey) {
  screen->hideAll();
  EXPECT_FALSE(screen->BackKey()) << "not consumed with both panels hidden";
  WidgetManager::callButtonCB("Button_Show_Join_Private", nullptr, nullptr);
  WidgetManager::callButtonCB("Button_Show_Create_Private", nullptr, nullptr);
  EXPECT_TRUE(panel("CreateRoomPlane"));
  EXPECT_TRUE(panel("JoinRoomPlane"));
  EXPECT_TRUE(screen->BackKey());
  EXPECT_FALSE(panel("CreateRoomPlane")) << "the create panel closes first";
  EXPECT_TRUE(panel("JoinRoomPlane"));
  EXPECT_TRUE(screen->BackKey());
  EXPECT_FALSE(panel("JoinRoomPlane"));
  EXPECT_FALSE(screen->BackKey());

  // Opening the join panel clears the keypad; the selections survive.
  press("Button_GameRule1");
  press("Button_JoinNum", "4");
  press("Button_JoinNum", "2");
  EXPECT_EQ(WidgetFun::getText(screen, "JoinTxt1"), "2");
  WidgetManager::callButtonCB("Button_Show_Join_Private", nullptr, nullptr);
  EXPECT_EQ(screen->getJoinNumCount(), 0);
  EXPECT_EQ(WidgetFun::getText(screen, "JoinTxt0"), "");
  EXPECT_EQ(screen->getGameRuleIdex(), 0b001100u);
}

TEST_F(PrivateSceneTest, CreatingSendsTheRulesToTheLeastLoadedPrivateServer) {
  listMahjong(1, 8, 8700, 5);
  listMahjong(3, 8, 8703, 2);
  listMahjong(2, 0, 8701, 0);  // not a private-room server
  press("Button_GameRule1");
  press("Button_GameRule3");
  press("Button_PrivatePlayCout1");
  ASSERT_TRUE(press("Button_XZCreateRoom"));
  EXPECT_EQ(engine->lastPort, 8703);
  EXPECT_EQ(screen->getPendingAction(), KivPrivateScenceBase::ACTION_CREATE);
  privateInfo();
  const missiontest::SentPacket* sent = lastSent(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE);
  ASSERT_NE(sent, nullptr);
  Bytes expected(39, 0);
  expected[1] = 1;     // the second game count
  expected[3] = 0x14;  // bits 2 and 4
  EXPECT_EQ(sent->bytes, expected);
  EXPECT_EQ(screen->getPendingAction(), KivPrivateScenceBase::ACTION_NONE);
}

TEST_F(PrivateSceneTest, CreatingWithoutAServerOfTheKindGivesItsNotice) {
  // Server 7 of the fixture is a private-room server of another kind.
  ASSERT_TRUE(press("Button_XZCreateRoom"));
  EXPECT_EQ(topText(), utility::getScriptString("Game Server Not Find"));
  EXPECT_EQ(screen->getPendingAction(), KivPrivateScenceBase::ACTION_NONE);
  EXPECT_EQ(engine->connects, 0);
}

TEST_F(PrivateSceneTest, JoiningByRoomNumberAndPlayingAgain) {
  listMahjong(1, 8, 8700);
  WidgetManager::callButtonCB("Button_Show_Join_Private", nullptr, nullptr);
  for (char c : std::string("110427")) ASSERT_TRUE(press("Button_JoinNum", std::string(1, c)));
  EXPECT_EQ(engine->lastPort, 8700);
  EXPECT_EQ(screen->getPendingAction(), KivPrivateScenceBase::ACTION_JOIN);
  privateInfo();
  const missiontest::SentPacket* join = lastSent(MDM_GR_PRIVATE, SUB_GR_JOIN_PRIVATE);
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->bytes, (Bytes{0x5B, 0xAF, 0x01, 0x00}));  // 110427

  // Play again: the player's channel, NUL-padded to 32 bytes.
  std::strcpy(CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szUserChannel, "kiv-channel");
  // The button is on the table's private-room panel: its callback is reached by name.
  WidgetManager::callButtonCB("Button_PrivateAgagin", nullptr, nullptr);
  const missiontest::SentPacket* again = lastSent(MDM_GR_PRIVATE, SUB_GR_PRIVATE_AGAIN);
  ASSERT_NE(again, nullptr);
  Bytes channel(32, 0);
  std::memcpy(channel.data(), "kiv-channel", 11);
  EXPECT_EQ(again->bytes, channel);
}

}  // namespace
