// A replay started from the record screen inside the whole lobby, against the in-process
// reference servers: the seeded agent opens its records, one room's games, and presses a
// game's replay button; the lobby gives way to the table with the replay controls, the
// seeded players on the seats, and the deal plays to 100%; exit brings home back. A
// record that cannot be replayed brings home back at once. With an export folder set,
// each replay started also leaves its record and its moves there.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "Scene/KivGameManager.h"
#include "Scene/KivGameRecord.h"
#include "Scene/KivHomeScence.h"
#include "engine/platform/file_utils.h"
#include "engine/ui/list_view.h"
#include "tests/Scene/lobby_screens_support.h"
#include "tests/support/temp_dir.h"

namespace lobbytest {
namespace {

using ReplayStartTest = LobbyScreensTest;

void pressIn(engine::Node* row, const std::string& name) {
  engine::Node* button = WidgetFun::getChildWidgetByName(row, name);
  ASSERT_NE(button, nullptr) << name;
  WidgetManager::callButtonCB(name, button, WidgetFun::getUserInfo(button));
}

bool replayShown() {
  ZelmoGameScence* table = ZelmoGameScence::pInstance();
  return table && WidgetFun::isWidgetVisble(table, "GameZelmoPlane") &&
         WidgetFun::isWidgetVisble(table, "GameRecordControlPlane");
}

TEST_F(ReplayStartTest, AGameOfTheRecordListIsReplayedOnTheTableToItsEnd) {
  ASSERT_TRUE(logOnAgent());
  KivGameRecord* records = KivGameRecord::pInstance();
  press("Button_zhanji");
  engine::ui::ListView* rooms = WidgetFun::getListViewWidget(records, "RecordList0");
  ASSERT_TRUE(stepUntil([&] { return rooms->getItems().size() == 2; }));
  pressIn(rooms->getItems()[0], "Button_ShowTotal");
  engine::ui::ListView* games = WidgetFun::getListViewWidget(records, "RecordList1");
  ASSERT_TRUE(stepUntil([&] { return games->getItems().size() == 2; }));

  pressIn(games->getItems()[1], "Button_StartGameRecord");
  ASSERT_TRUE(replayShown());
  EXPECT_FALSE(KivHomeScence::pInstance()->isVisible());
  EXPECT_FALSE(records->isVisible());
  ZelmoGameScence* table = ZelmoGameScence::pInstance();
  // The agent played chair 0 of the seeded deals: it sits at the bottom.
  EXPECT_EQ(table->getPlayerByRecordChair(0), table->getPlayerByView(0));
  EXPECT_EQ(WidgetFun::getText(table->getPlayerByView(0)->getSeatNode(), "Name"), kAgentNickname);
  EXPECT_EQ(WidgetFun::getText(table, "GameRecordPercentTxt"), "0%");
  ASSERT_GT(table->getRecordStepCount(), 0);

  for (int i = 0; i < 3; i++) press("Button_GameRecordRight");
  ASSERT_FLOAT_EQ(table->getRecordInterval(), 0.5f);
  // The first step was scheduled at the start's 2 s.
  stepSeconds(2.0f + 0.5f * table->getRecordStepCount() + 1.0f);
  EXPECT_EQ(WidgetFun::getText(table, "GameRecordPercentTxt"), "100%");
  EXPECT_TRUE(WidgetFun::isWidgetVisble(table, "Button_GameRecordPlay"));

  press("Button_GameRecordExit");
  ASSERT_TRUE(stepUntil([] { return KivHomeScence::pInstance()->isVisible(); }));
  EXPECT_FALSE(WidgetFun::isWidgetVisble(table, "GameZelmoPlane"));
}

TEST_F(ReplayStartTest, ARecordThatCannotBeReplayedBringsHomeBack) {
  ASSERT_TRUE(logOnAgent());
  datastream empty;
  KivGameManager::pInstance()->StartXZDDRecord(empty);
  ASSERT_TRUE(stepUntil([] { return KivHomeScence::pInstance()->isVisible(); }));
  EXPECT_FALSE(replayShown());
}

TEST_F(ReplayStartTest, AnExportFolderReceivesTheRecordAndItsMoves) {
  ASSERT_TRUE(logOnAgent());
  engine::testing_support::TempDir temp;
  const std::string folder = temp.path() + "/replays";
  KivGameManager::setReplayExportFolder(folder);
  press("Button_zhanji");
  KivGameRecord* records = KivGameRecord::pInstance();
  engine::ui::ListView* rooms = WidgetFun::getListViewWidget(records, "RecordList0");
  ASSERT_TRUE(stepUntil([&] { return rooms->getItems().size() == 2; }));
  pressIn(rooms->getItems()[0], "Button_ShowTotal");
  engine::ui::ListView* games = WidgetFun::getListViewWidget(records, "RecordList1");
  ASSERT_TRUE(stepUntil([&] { return games->getItems().size() == 2; }));
  pressIn(games->getItems()[0], "Button_StartGameRecord");
  pressIn(games->getItems()[0], "Button_StartGameRecord");
  KivGameManager::setReplayExportFolder("");
  ASSERT_TRUE(replayShown());

  const datastream& kept = records->shownRecord().kRecordChild[0].kRecordGame;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string raw;
  ASSERT_TRUE(files->readFile(folder + "/replay_1.bin", raw));
  EXPECT_EQ(raw, std::string(reinterpret_cast<const char*>(kept.data()), kept.size()));
  std::string moves;
  ASSERT_TRUE(files->readFile(folder + "/replay_1.txt", moves));
  const int steps = ZelmoGameScence::pInstance()->getRecordStepCount();
  EXPECT_EQ(std::count(moves.begin(), moves.end(), '\n'), 4 + 1 + steps) << moves;
  EXPECT_NE(moves.find(std::to_string(steps) + " chair "), std::string::npos) << moves;
  EXPECT_TRUE(files->isFileExist(folder + "/replay_2.txt")) << "a second start does not overwrite the first";
}

}  // namespace
}  // namespace lobbytest
