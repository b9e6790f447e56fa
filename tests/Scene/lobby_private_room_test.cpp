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
#include "tests/Scene/lobby_screens_support.h"
#include "tests/server/game/RoomPlayer.h"

namespace lobbytest {
namespace {

bool tableShown() {
  ZelmoGameScence* table = ZelmoGameScence::pInstance();
  return table && WidgetFun::isWidgetVisble(table, "GameZelmoPlane");
}


// Separate suites: each gets a fresh server, so no seat is left from the other room.
class LobbyCreateRoomTest : public LobbyScreensTest {};
class LobbyJoinRoomTest : public LobbyScreensTest {};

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
  typeKeys("Button_JoinNum", number);
  EXPECT_EQ(WidgetFun::getText(widget("JoinRoomPlane"), "JoinTxt5"), number.substr(5));
  EXPECT_EQ(KivPrivateScenceSC::pInstance()->getPendingAction(), KivPrivateScenceBase::ACTION_JOIN);
  ASSERT_TRUE(stepUntil(tableShown)) << topNotice();
  ReceivedPacket info;
  EXPECT_TRUE(owner.waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, info)) << "the owner hears of the new player";
}

}  // namespace
}  // namespace lobbytest
