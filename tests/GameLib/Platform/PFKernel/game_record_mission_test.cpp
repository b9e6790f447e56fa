// The game record mission without a server: request bytes, the stream records written
// and read back (recorded game data byte for byte), empty lists and truncated replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLib/Platform/PFKernel/CGPGameRecordMission.h"
#include "engine/core/log_capture.h"
#include "game_record_sink.h"
#include "mission_test_support.h"

namespace {

using missiontest::bytesOf;
using missiontest::GameRecordSink;

// Takes the record by value because StreamValue is called on the object itself, and the tests also
// pass temporaries.
template <class T>
std::vector<uint8_t> written(T record) {
  datastream stream;
  record.StreamValue(stream, true);
  return std::vector<uint8_t>(stream.data(), stream.data() + stream.size());
}

// Builds a game whose values are easy to tell apart after a round trip; the seed makes the
// recorded data of two games differ.
tagPrivateRandRecordChild game(int id, uint8_t seed) {
  tagPrivateRandRecordChild child;
  child.iRecordValue = id * 10;
  child.iRecordChildID = id;
  child.kScore = {4, -2, -1, -1};
  std::vector<uint8_t> replay;
  // The cast keeps the low 8 bits. As 7 is odd, 256 consecutive steps pass through all byte
  // values, so 300 bytes cover each at least once.
  for (int i = 0; i < 300; ++i) replay.push_back(static_cast<uint8_t>(seed + i * 7));
  // A zero early in the data would cut it short if it were handled as text anywhere on the way.
  replay[5] = 0;
  child.kRecordGame.pushValue(replay.data(), static_cast<int>(replay.size()));
  child.kPlayTime.wYear = 2026;
  child.kPlayTime.wMilliseconds = 999;
  child.kRecordText = "deal";
  child.dwRecordValue1 = 0xFFFFFFFFu;
  child.dwRecordValue2 = 3;
  return child;
}

// Compares field by field, so a failure names the field that was lost. The recorded data is
// compared as bytes and the time as raw memory.
void expectSameGame(const tagPrivateRandRecordChild& a, const tagPrivateRandRecordChild& b) {
  EXPECT_EQ(a.iRecordValue, b.iRecordValue);
  EXPECT_EQ(a.iRecordChildID, b.iRecordChildID);
  EXPECT_EQ(a.kScore, b.kScore);
  EXPECT_EQ(bytesOf(a.kRecordGame), bytesOf(b.kRecordGame));
  EXPECT_EQ(0, std::memcmp(&a.kPlayTime, &b.kPlayTime, sizeof a.kPlayTime));
  EXPECT_EQ(a.kRecordText, b.kRecordText);
  EXPECT_EQ(a.dwRecordValue1, b.dwRecordValue1);
  EXPECT_EQ(a.dwRecordValue2, b.dwRecordValue2);
}

class GameRecordMissionTest : public ::testing::Test {
 protected:
  void SetUp() override { mission.setMissionSink(&sink); }
  GameRecordSink sink;
  // The fake engine stands in for the socket: link() plays the connection coming up, reply() feeds
  // in an answer, and what the mission sends is kept in fake->sent. The sink is declared first and
  // so outlives the mission that points to it.
  missiontest::WithFakeEngine<CGPGameRecordMission> mission;
};

TEST_F(GameRecordMissionTest, RequestsAreFixedRecordsOfMainThree) {
  engine::LogCapture log;
  // All three requests are made before the connection is up, so the mission has to hold them until
  // link().
  mission.GetGameRecordList(7);
  mission.GetPrivateRandTotalRecord(0x0102);
  mission.GetPrivateRandChildRecord(9);
  EXPECT_TRUE(log.contains("CGPGameRecordMission::GetGameRecordList"));
  // This is the text logged by GetPrivateRandTotalRecord; its name differs from the method's.
  EXPECT_TRUE(log.contains("CGPGameRecordMission::GetGameRecordVideo"));
  EXPECT_TRUE(log.contains("CGPGameRecordMission::GetPrivateRandChildRecord"));
  mission.link();
  EXPECT_TRUE(log.contains("CGPGameRecordMission::CB_GetGameRecordList"));
  mission.reply(550, written(tagPrivateRandTotalRecordList()));
  mission.reply(551, {});
  // Once the first two requests are answered, all three have been sent, in the order of the calls.
  ASSERT_EQ(mission.fake->sent.size(), 3u);
  const auto& sent = mission.fake->sent;
  EXPECT_EQ(sent[0].main, 3);
  EXPECT_EQ(sent[0].sub, 550);
  EXPECT_EQ(sent[0].bytes, (std::vector<uint8_t>{7, 0, 0, 0}));
  EXPECT_EQ(sent[1].sub, 551);
  // The two single-record requests carry four zero bytes before the id, which the list request
  // does not. The id 0x0102 is stored low byte first, as 2, 1, 0, 0.
  EXPECT_EQ(sent[1].bytes, (std::vector<uint8_t>{0, 0, 0, 0, 2, 1, 0, 0}));
  EXPECT_EQ(sent[2].sub, 552);
  EXPECT_EQ(sent[2].bytes, (std::vector<uint8_t>{0, 0, 0, 0, 9, 0, 0, 0}));
}

TEST_F(GameRecordMissionTest, EmptyListReachesTheSink) {
  engine::LogCapture log;
  mission.GetGameRecordList(1);
  mission.link();
  tagPrivateRandTotalRecordList empty;
  // A value other than the default shows that the record was really read, and not just handed on
  // empty.
  empty.dwListValue = 5;
  mission.reply(550, written(empty));
  ASSERT_EQ(sink.lists.size(), 1u);
  EXPECT_EQ(sink.lists[0].dwListValue, 5u);
  EXPECT_TRUE(sink.lists[0].kList.empty());
  EXPECT_TRUE(log.contains("CGPGameRecordMission::Net_GetGameRecordList"));
  // With its one request answered the mission closes the connection.
  EXPECT_FALSE(mission.fake->alive);
}

TEST_F(GameRecordMissionTest, RoomWithTwoGamesReadsBackEqual) {
  tagPrivateRandTotalRecord room;
  room.iRoomNum = 123456;
  room.kUserID = {1, 2, 3, 4};
  // Two bytes outside ASCII and an empty name in the middle: the names must come back byte for
  // byte, and the empty one must not shift those after it.
  room.kNickName = {"\xD6\xD0", "b", "", "d"};
  room.kScore = {4, -2, -1, -1};
  room.kPlayTime.wHour = 23;
  room.kRecordChild = {game(11, 1), game(12, 200)};
  room.iRecordID = 99;
  room.kRecordText = "room";
  room.dwRecordValue1 = 1;
  room.dwRecordValue2 = 2;
  mission.GetPrivateRandTotalRecord(99);
  mission.link();
  mission.reply(551, written(room));
  ASSERT_EQ(sink.totals.size(), 1u);
  const tagPrivateRandTotalRecord& back = sink.totals[0];
  EXPECT_EQ(back.iRoomNum, 123456);
  EXPECT_EQ(back.kUserID, room.kUserID);
  EXPECT_EQ(back.kNickName, room.kNickName);
  EXPECT_EQ(back.kScore, room.kScore);
  EXPECT_EQ(missiontest::value(back.kPlayTime.wHour), 23);
  ASSERT_EQ(back.kRecordChild.size(), 2u);
  for (int i = 0; i < 2; ++i) expectSameGame(back.kRecordChild[i], room.kRecordChild[i]);
  EXPECT_EQ(back.iRecordID, 99);
  EXPECT_EQ(back.kRecordText, "room");
  EXPECT_EQ(back.dwRecordValue2, 2u);
}

// The games sit in the middle of the record. With a count of zero the reader must go straight on
// to the id, text and values behind them.
TEST_F(GameRecordMissionTest, RoomWithoutGamesKeepsTheFieldsAfterTheCount) {
  tagPrivateRandTotalRecord room;
  room.iRoomNum = 5;
  room.iRecordID = 42;
  room.kRecordText = "t";
  room.dwRecordValue1 = 7;
  room.dwRecordValue2 = 8;
  mission.GetPrivateRandTotalRecord(42);
  mission.link();
  mission.reply(551, written(room));
  ASSERT_EQ(sink.totals.size(), 1u);
  EXPECT_TRUE(sink.totals[0].kRecordChild.empty());
  EXPECT_EQ(sink.totals[0].iRecordID, 42);
  EXPECT_EQ(sink.totals[0].kRecordText, "t");
  EXPECT_EQ(sink.totals[0].dwRecordValue1, 7u);
  EXPECT_EQ(sink.totals[0].dwRecordValue2, 8u);
}

TEST_F(GameRecordMissionTest, GameRecordAndTruncatedReplies) {
  mission.GetPrivateRandChildRecord(11);
  mission.GetPrivateRandChildRecord(12);
  mission.link();
  mission.reply(552, written(game(11, 3)));
  std::vector<uint8_t> cut = written(game(12, 4));
  // The cut falls after 4 + 4 + 4 + 2 * 4 = 20 bytes, while the score count in front still says 4.
  cut.resize(20);  // value, id, score count and two scores: the rest is missing
  mission.reply(552, cut);
  // The truncated reply is still delivered, with the fields that arrived, and counts as an answer:
  // both requests are done and the connection closes.
  ASSERT_EQ(sink.children.size(), 2u);
  expectSameGame(sink.children[0], game(11, 3));
  EXPECT_EQ(sink.children[1].iRecordChildID, 12);
  // The overstated count leaves one default score behind the two that arrived.
  EXPECT_EQ(sink.children[1].kScore, (std::vector<int>{4, -2, 0}));
  // The fields behind the cut keep their empty defaults.
  EXPECT_TRUE(sink.children[1].kRecordGame.empty());
  EXPECT_EQ(sink.children[1].kRecordText, "");
  EXPECT_FALSE(mission.fake->alive);
}

}  // namespace
