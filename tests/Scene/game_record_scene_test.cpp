// The game record screen: its time and score texts, the room list and one room's
// games as the seeded reference server sends them, rows made from hand-built
// records (mismatched lists, five players), the back button's two steps and the
// replay of a kept game.
#include <algorithm>
#include <string>
#include <vector>

#include "GameLib/Game/Game/ScenceManagerBase.h"
#include "Scene/KivGameRecord.h"
#include "engine/ui/list_view.h"
#include "lobby_scene_fixture.h"

namespace {

// The value-initialised struct leaves the fields not set here at zero; the casts narrow the int
// arguments to the word fields.
systemtime timeOf(int y, int mo, int d, int h, int mi, int s) {
  systemtime t{};
  t.wYear = static_cast<word>(y);
  t.wMonth = static_cast<word>(mo);
  t.wDay = static_cast<word>(d);
  t.wHour = static_cast<word>(h);
  t.wMinute = static_cast<word>(mi);
  t.wSecond = static_cast<word>(s);
  return t;
}

// Takes the three lists as they come, without comparing their lengths, so a test can build a
// record whose names and scores do not match. The play time is fixed, which lets the row texts be
// compared exactly, and the list of games stays empty until a test adds to it.
tagPrivateRandTotalRecord room(int roomNum, int recordID, std::vector<int> ids, std::vector<std::string> names,
                               std::vector<int> scores) {
  tagPrivateRandTotalRecord r;
  r.iRoomNum = roomNum;
  r.iRecordID = recordID;
  r.kUserID = std::move(ids);
  r.kNickName = std::move(names);
  r.kScore = std::move(scores);
  r.kPlayTime = timeOf(2017, 3, 5, 9, 7, 2);
  return r;
}

// Stands in for the scene manager: counts the returns to the lobby.
struct BackCounter : ScenceManagerBase {
  // Only counts, so the screen under test stays in place and can still be examined after the call.
  void GameBackScence() override { ++backs; }
  int backs = 0;
};

class GameRecordSceneTest : public lobbytest::LobbySceneTest {
 protected:
  void TearDown() override {
    // The starter is static while the tests install lambdas that capture their locals by
    // reference; clearing it here keeps a later press from calling into a finished test.
    KivGameRecord::setReplayStarter(nullptr);
    LobbySceneTest::TearDown();
  }
  // No test hands this object to the screen; the back button has to reach it through the scene
  // manager base class. As a fixture member it lives until after TearDown.
  BackCounter sceneManager;
  KivGameRecord* makeScreen() { return addScreen(KivGameRecord::create()); }
  engine::ui::ListView* list(KivGameRecord* screen, const std::string& name) {
    return WidgetFun::getListViewWidget(screen, name);
  }
  // Ends at the first row that appears and does not wait for a certain number, so callers check
  // the size themselves. False means the frame limit ran out.
  bool stepUntilRows(KivGameRecord* screen, const std::string& name) {
    return plazatest::stepUntil([&] { return !list(screen, name)->getItems().empty(); });
  }
};

// Date and time parts are padded to two digits and split by a line break. Only a positive score
// gets a sign added: 5 becomes "+5", while 0 stays "0" and -3 keeps its own minus.
TEST(GameRecordTexts, TimeAndScoreTexts) {
  EXPECT_EQ(KivGameRecord::timeToString(timeOf(2017, 3, 5, 9, 7, 2)), "2017-03-05\n09:07:02");
  EXPECT_EQ(KivGameRecord::timeToString(timeOf(2026, 12, 31, 23, 59, 0)), "2026-12-31\n23:59:00");
  const std::pair<int, const char*> scores[] = {{5, "+5"}, {1, "+1"}, {0, "0"}, {-3, "-3"}};
  for (const auto& [score, text] : scores) EXPECT_EQ(KivGameRecord::scoreToString(score), text) << score;
}

TEST_F(GameRecordSceneTest, StartsHiddenAndHideAllClosesBothPanels) {
  KivGameRecord* screen = makeScreen();
  screen->hideAll();
  EXPECT_FALSE(screen->isVisible());
  // The records button is the home screen's: its callback is reached by name.
  WidgetManager::callButtonCB("Button_zhanji", nullptr, nullptr);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_TRUE(shown(screen, "RecordListPlane"));
  EXPECT_FALSE(shown(screen, "RecordTotalPlane"));
  screen->hideAll();
  EXPECT_FALSE(screen->isVisible());
  // The panel has to be hidden itself, not just the screen that holds it.
  EXPECT_FALSE(WidgetFun::isWidgetVisble(screen, "RecordListPlane"));
}

TEST_F(GameRecordSceneTest, TheSeededRoomsAndTheirGamesFromTheServer) {
  startServer();
  KivGameRecord* screen = makeScreen();
  WidgetManager::callButtonCB("Button_zhanji", nullptr, nullptr);
  ASSERT_TRUE(stepUntilRows(screen, "RecordList0"));
  // A reference into the live list: rows is used again below to open a room, which works only as
  // long as this list is not rebuilt in between.
  const std::vector<engine::Node*>& rows = list(screen, "RecordList0")->getItems();
  ASSERT_EQ(rows.size(), 2u);
  // The seeded rooms, newest first: 110001 (totals -2, 6, -2, -2: the agent lost) and
  // 110002 (8, -8, -12, 12: the agent won), each of two deals the table played itself.
  const char* const totals[2][4] = {{"一号玩家:-2", "Player2:+6", "小明:-2", "Player4:-2"},
                                    {"一号玩家:+8", "Player2:-8", "小明:-12", "Player4:+12"}};
  std::vector<std::string> roomNums;
  for (size_t r = 0; r < rows.size(); ++r) {
    engine::Node* row = rows[r];
    roomNums.push_back(WidgetFun::getText(row, "RoomNum"));
    for (int p = 0; p < 4; ++p) EXPECT_EQ(WidgetFun::getText(row, "PlayerTxt" + std::to_string(p)), totals[r][p]);
    // Both marks are checked in both rows, so a row showing the two together, or neither, fails as
    // well.
    EXPECT_EQ(WidgetFun::isWidgetVisble(row, "WinImagic"), r == 1);
    EXPECT_EQ(WidgetFun::isWidgetVisble(row, "LoseImagic"), r == 0);
    EXPECT_NE(WidgetFun::getText(row, "PlayTime").find('\n'), std::string::npos);
  }
  // The order was already settled by the totals above; sorting here only asks that both numbers
  // are present.
  std::sort(roomNums.begin(), roomNums.end());
  EXPECT_EQ(roomNums, (std::vector<std::string>{"110001", "110002"}));

  // One room's games.
  engine::Node* details = lobbytest::findWidget(rows[0], "Button_ShowTotal");
  ASSERT_NE(details, nullptr);
  // Read before the press, so the record that arrives later can be matched with the row that was
  // chosen.
  const std::string recordID = WidgetFun::getWidgetUserInfo(details, "RecordID");
  ASSERT_TRUE(press(details));
  EXPECT_TRUE(shown(screen, "RecordTotalPlane"));
  EXPECT_FALSE(shown(screen, "RecordListPlane"));
  ASSERT_TRUE(stepUntilRows(screen, "RecordList1"));
  EXPECT_EQ(std::to_string(screen->shownRecord().iRecordID), recordID);
  EXPECT_EQ(WidgetFun::getText(screen, "PlayerName0"), "一号玩家");
  EXPECT_EQ(WidgetFun::getText(screen, "PlayerName2"), "小明");
  const std::vector<engine::Node*>& games = list(screen, "RecordList1")->getItems();
  ASSERT_EQ(games.size(), 2u);
  // The shown index counts from 1, while the rows count from 0.
  EXPECT_EQ(WidgetFun::getText(games[0], "IdexTxt"), "1");
  EXPECT_EQ(WidgetFun::getText(games[1], "IdexTxt"), "2");
  EXPECT_EQ(WidgetFun::getText(games[0], "PlayerTxt0"), "0");  // a drawn game
  EXPECT_EQ(WidgetFun::getText(games[0], "PlayerTxt3"), "0");
  // The two deals add up to the room's totals: 0 and -2 give the first player's -2, 0 and +6 give
  // the second player's +6. These rows carry bare scores, as the names stand once on the panel.
  EXPECT_EQ(WidgetFun::getText(games[1], "PlayerTxt0"), "-2");
  EXPECT_EQ(WidgetFun::getText(games[1], "PlayerTxt1"), "+6");

  // The replay gets the kept game's recorded data, byte for byte.
  std::vector<std::vector<uint8_t>> replays;
  // The bytes are copied inside the call, since the stream is only lent by reference and the
  // comparison comes later.
  KivGameRecord::setReplayStarter([&](datastream& data) { replays.emplace_back(data.data(), data.data() + data.size()); });
  ASSERT_TRUE(press(games[1], "Button_StartGameRecord"));
  ASSERT_EQ(replays.size(), 1u);
  const datastream& kept = screen->shownRecord().kRecordChild[1].kRecordGame;
  EXPECT_EQ(replays[0], std::vector<uint8_t>(kept.data(), kept.data() + kept.size()));
  // Two empty buffers would also compare equal, so the data must be shown to exist.
  EXPECT_FALSE(replays[0].empty());

  // Back: from the games to the list, then out of the layer.
  ASSERT_TRUE(press(screen, "Button_GameRecordBack"));
  EXPECT_TRUE(shown(screen, "RecordListPlane"));
  EXPECT_FALSE(shown(screen, "RecordTotalPlane"));
  // The first press only switches panels; a count of 1 here would mean the layer was left too
  // early.
  EXPECT_EQ(sceneManager.backs, 0);
  ASSERT_TRUE(press(screen, "Button_GameRecordBack"));
  EXPECT_EQ(sceneManager.backs, 1) << "the list is left through the scene manager";
}

TEST_F(GameRecordSceneTest, RowsOfHandBuiltRecords) {
  KivGameRecord* screen = makeScreen();
  const dword self = user->getUserID();
  tagPrivateRandTotalRecordList records;
  // A loss of the local player; five players (only four shown); lists of different lengths.
  records.kList.push_back(room(111111, 7, {2, int(self)}, {"A", "B"}, {3, -3}));
  records.kList.push_back(room(222222, 8, {int(self), 2, 3, 4, 5}, {"P1", "P2", "P3", "P4", "P5"}, {1, 2, 3, 4, 5}));
  // Two ids and two scores but a single name: the row is still made and gets its room number, but
  // its player texts stay empty and the win or lose mark is not set.
  records.kList.push_back(room(333333, 9, {int(self), 2}, {"X"}, {0, 0}));
  // Calls the handler for the server's answer directly, so this test needs no server and the rows
  // exist as soon as it returns.
  screen->onGPBackGameRecordList(&records);
  const std::vector<engine::Node*>& rows = list(screen, "RecordList0")->getItems();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(WidgetFun::getText(rows[0], "PlayTime"), "2017-03-05\n09:07:02");
  EXPECT_EQ(WidgetFun::getText(rows[0], "RoomNum"), "111111");
  EXPECT_EQ(WidgetFun::getText(rows[0], "PlayerTxt1"), "B:-3");
  // The local player is second in this record with -3, so the mark must follow the user id and not
  // the first place in the list.
  EXPECT_FALSE(WidgetFun::isWidgetVisble(rows[0], "WinImagic"));
  EXPECT_TRUE(WidgetFun::isWidgetVisble(rows[0], "LoseImagic"));
  // The button carries the record id 7, not the room number 111111.
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(rows[0], "Button_ShowTotal", "RecordID"), "7");
  EXPECT_EQ(WidgetFun::getText(rows[1], "PlayerTxt3"), "P4:+4");
  // The fifth player has no text widget in the row, so P5 is dropped without disturbing the other
  // four.
  EXPECT_EQ(lobbytest::findWidget(rows[1], "PlayerTxt4"), nullptr);
  EXPECT_EQ(WidgetFun::getText(rows[2], "PlayerTxt0"), "") << "names and scores differ in length";
  EXPECT_TRUE(WidgetFun::isWidgetVisble(rows[2], "WinImagic")) << "the skin's default mark is left";
  EXPECT_EQ(WidgetFun::getText(rows[2], "RoomNum"), "333333");

  // A new list replaces the old rows.
  tagPrivateRandTotalRecordList empty;
  screen->onGPBackGameRecordList(&empty);
  EXPECT_TRUE(list(screen, "RecordList0")->getItems().empty());
}

TEST_F(GameRecordSceneTest, AChildIdNotKeptStartsNothing) {
  KivGameRecord* screen = makeScreen();
  tagPrivateRandTotalRecord record = room(1, 1, {1}, {"A"}, {0});
  tagPrivateRandRecordChild game;
  // The only game kept has id 41; the ids written to the button below are measured against it.
  game.iRecordChildID = 41;
  game.kScore = {2};
  game.kRecordGame.pushValue(7);
  record.kRecordChild.push_back(game);
  screen->onGPBackGameTotalRecord(&record);
  int started = 0;
  KivGameRecord::setReplayStarter([&](datastream&) { ++started; });
  engine::Node* button = lobbytest::findWidget(screen, "Button_StartGameRecord");
  ASSERT_NE(button, nullptr);
  // Overwrites the id the row was given, so the press asks for game 42, which is not in the kept
  // record.
  WidgetFun::setWidgetUserInfo(button, "RecordChildID", "42");
  press(button);
  EXPECT_EQ(started, 0);
  // The same button with the kept id starts exactly one replay, which proves that the silence
  // before came from the id and not from a dead button.
  WidgetFun::setWidgetUserInfo(button, "RecordChildID", "41");
  press(button);
  EXPECT_EQ(started, 1);
}

}  // namespace
