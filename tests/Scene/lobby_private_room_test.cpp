// The private-room screen inside the whole lobby, against the in-process reference
// servers: the seeded top agent creates a room from the create panel (the request
// reaches the private-room game server, the room is made and the table scene replaces
// the lobby, paid with room cards), and joins by number a room a raw player opened.
#include <gtest/gtest.h>

#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Platform/PFKernel/MissionWeiXin.h"
#include "Scene/KivHomeScence.h"
#include "Scene/KivLogonScence.h"
#include "Scene/KivPrivateScenceSC.h"
#include "tests/Scene/lobby_fixture.h"
#include "tests/server/game/RoomPlayer.h"

namespace lobbytest {
namespace {

bool tableShown() {
  ZelmoGameScence* table = ZelmoGameScence::pInstance();
  return table && WidgetFun::isWidgetVisble(table, "GameZelmoPlane");
}

engine::Node* findKey(engine::Node* node, const std::string& digit) {
  auto* info = dynamic_cast<WidgetUserInfo*>(node->getUserObject());
  if (info && info->kName == "Button_JoinNum" && WidgetFun::getUserInfoValue(info, "Idex") == digit) return node;
  for (engine::Node* child : node->getChildren()) {
    if (engine::Node* found = findKey(child, digit)) return found;
  }
  return nullptr;
}

class LobbyPrivateRoomTest : public LobbyTest {
 protected:
  // The seeded top agent through the logon screen's own steps, with its account read.
  bool logOnAgent() {
    if (!startLobby()) return false;
    WxUserInfo agent;
    agent.openid = "fixture1";
    agent.nickname = "agent";
    KivLogonScence::pInstance()->onWxLoginSuccess(agent);
    return stepUntil([] { return KivHomeScence::pInstance()->isVisible() && UserInfo::Instance()->getUserInsure() > 0; });
  }
};

// Separate suites: each gets a fresh server, so no seat is left from the other room.
class LobbyCreateRoomTest : public LobbyPrivateRoomTest {};
class LobbyJoinRoomTest : public LobbyPrivateRoomTest {};

TEST_F(LobbyCreateRoomTest, TheCreatePanelOpensARoomAndTheTableReplacesTheLobby) {
  ASSERT_TRUE(logOnAgent());
  const SCORE cards = UserInfo::Instance()->getUserInsure();
  press("Button_Show_Create_Private");
  ASSERT_TRUE(visibleInTree("CreateRoomPlane"));
  press("Button_GameRule1");  // option 2 with its default bird choice
  press("Button_XZCreateRoom");
  KivPrivateScenceSC* room = KivPrivateScenceSC::pInstance();
  EXPECT_EQ(room->getPendingAction(), KivPrivateScenceBase::ACTION_CREATE);
  ASSERT_TRUE(stepUntil(tableShown));
  EXPECT_EQ(room->getPendingAction(), KivPrivateScenceBase::ACTION_NONE) << "sent once the room's information came";
  EXPECT_FALSE(KivHomeScence::pInstance()->isVisible());
  EXPECT_FALSE(visibleInTree("CreateRoomPlane"));
  UserInfo::Instance()->reqAccountInfo();
  EXPECT_TRUE(stepUntil([&] { return UserInfo::Instance()->getUserInsure() < cards; })) << "the room is paid";
}

TEST_F(LobbyJoinRoomTest, TheKeypadJoinsARoomARawPlayerOpened) {
  servertest::RoomPlayer owner;
  ASSERT_TRUE(owner.account(*server_, "WeiXinfixture2", config_.seedPassword));
  ASSERT_TRUE(owner.enter(server_->gamePort(config_.gameServers.at(0).id), true));
  ASSERT_TRUE(owner.createRoom(0, 0x04));
  ReceivedPacket created;
  ASSERT_TRUE(owner.waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, created));
  const std::string number = std::to_string(servertest::createdNumber(created));
  ASSERT_EQ(number.size(), 6u);

  ASSERT_TRUE(logOnAgent());
  press("Button_Show_Join_Private");
  ASSERT_TRUE(visibleInTree("JoinRoomPlane"));
  engine::Node* root = KivScenceManager::pInstance()->getRootNode();
  for (char c : number) {
    engine::Node* key = findKey(root, std::string(1, c));
    ASSERT_NE(key, nullptr) << c;
    WidgetManager::Instance()->ButtonAction(key, WidgetFun::getUserInfo(key), true);
  }
  EXPECT_EQ(WidgetFun::getText(widget("JoinRoomPlane"), "JoinTxt5"), number.substr(5));
  EXPECT_EQ(KivPrivateScenceSC::pInstance()->getPendingAction(), KivPrivateScenceBase::ACTION_JOIN);
  ASSERT_TRUE(stepUntil(tableShown)) << topNotice();
  ReceivedPacket info;
  EXPECT_TRUE(owner.waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, info)) << "the owner hears of the new player";
}

}  // namespace
}  // namespace lobbytest
