// Screenshots of the record, selling and private-room screens in the whole lobby
// after the seeded agent's logon, with the server's own data: the room list and one
// room's games, the selling steps (id, count, summary, agents) and the transfer list
// after a sale, the create and join panels. Each is written into the build output
// (screens/) and all of them into one contact sheet; a few pixels of each are checked
// where the screen must show its own art.
#include <gtest/gtest.h>

#include <string>

#include "Scene/KivGameRecord.h"
#include "Scene/NorvSellItemScence.h"
#include "engine/ui/list_view.h"
#include "tests/Scene/lobby_screens_support.h"
#include "tests/Scene/lobby_shots.h"

namespace lobbytest {
namespace {

using LobbyScreensScreenshotTest = LobbyShotsTest;

int brightness(const engine::Color4B& c) { return c.r + c.g + c.b; }
bool cream(const engine::Color4B& c) { return c.r > 220 && c.g > 200 && c.b > 150; }
bool blue(const engine::Color4B& c) { return c.b > c.r + 60; }

TEST_F(LobbyScreensScreenshotTest, TheRecordSellingAndPrivateRoomScreens) {
  ASSERT_NE(startLobby(), nullptr);
  ASSERT_TRUE(logOnSeededAgent());
  stepSeconds(4.5f);  // the notices of the profile changes slide away

  press("Button_zhanji");
  KivGameRecord* records = KivGameRecord::pInstance();
  engine::ui::ListView* rooms = WidgetFun::getListViewWidget(records, "RecordList0");
  ASSERT_TRUE(stepUntil([&] { return rooms->getItems().size() == 2; }));
  take("records");
  EXPECT_TRUE(blue(pixel(1050, 530))) << "the first room's details button";
  engine::Node* details = WidgetFun::getChildWidget(rooms->getItems()[0], "Button_ShowTotal");
  ASSERT_NE(details, nullptr);
  WidgetManager::Instance()->ButtonAction(details, WidgetFun::getUserInfo(details), true);
  engine::ui::ListView* games = WidgetFun::getListViewWidget(records, "RecordList1");
  ASSERT_TRUE(stepUntil([&] { return games->getItems().size() == 2; }));
  take("record_games");
  EXPECT_TRUE(cream(pixel(640, 250))) << "the list frame below the games";
  press("Button_GameRecordBack");
  press("Button_GameRecordBack");

  press("Button_SellItem");
  typeKeys("StepIDPlane_Button_JoinNum", "100002");
  take("sell_id");
  EXPECT_TRUE(cream(pixel(420, 440))) << "the face of key 1";
  press("StepIDPlane_Button_Next");
  typeKeys("StepSocrePlane_Button_JoinNum", "12");
  take("sell_count");
  press("StepSocrePlane_Button_Next");
  ASSERT_TRUE(stepUntil([] { return visibleInTree("StepSurePlane"); }));
  take("sell_summary");
  EXPECT_TRUE(blue(pixel(770, 246))) << "the top agent's direct hand-out button";
  press("StepSurePlane_Button_Sure1");
  const SCORE before = UserInfo::Instance()->getUserInsure();
  ASSERT_TRUE(stepUntil([&] { return UserInfo::Instance()->getUserInsure() == before - 12; }));

  press("Button_DaiLi");
  typeKeys("StepIDPlane_Button_JoinNum", "100003");
  press("StepIDPlane_Button_Next");
  ASSERT_TRUE(stepUntil([] { return visibleInTree("StepSurePlane_DaiLiPlane"); }));
  stepSeconds(4.0f);
  take("sell_agents");
  press("Button_HideSell");

  press("Button_SellItemRecord");
  engine::ui::ListView* orders = WidgetFun::getListViewWidget(NorvSellItemScence::pInstance(), "FangKaRecordList");
  stepSeconds(1.1f);
  ASSERT_TRUE(stepUntil([&] { return orders->getItems().size() == 1; })) << orders->getItems().size();
  take("sell_records");
  EXPECT_GT(brightness(pixel(640, 470)), 600) << "the transfer's row";
  press("Button_HideSellRecord");

  press("Button_Show_Create_Private");
  take("private_create");
  EXPECT_TRUE(cream(pixel(640, 400)));
  press("Button_HideCreate");
  press("Button_Show_Join_Private");
  typeKeys("Button_JoinNum", "1104");
  take("private_join");
  writeContactSheet("lobby_screens_contact_sheet.png");
}

}  // namespace
}  // namespace lobbytest
