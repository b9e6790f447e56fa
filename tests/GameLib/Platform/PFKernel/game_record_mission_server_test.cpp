// The game record mission against the seeded reference server: the player's finished
// rooms (the list carries the games without their recorded data), one room's record and
// each game's own record, the recorded game data read back byte for byte.
#include <string>
#include <vector>

#include "GameLib/Platform/PFKernel/CGPGameRecordMission.h"
#include "game_record_sink.h"
#include "mission_server_fixture.h"

namespace {

using missiontest::bytesOf;
using missiontest::GameRecordSink;

using GameRecordMissionServerTest = missiontest::MissionServerTest;

TEST_F(GameRecordMissionServerTest, RoomsGamesAndReplayData) {
  GameRecordSink sink;
  CGPGameRecordMission mission("127.0.0.1", port());
  mission.setMissionSink(&sink);
  mission.GetGameRecordList(static_cast<int>(missiontest::kFixture1));
  ASSERT_TRUE(plazatest::stepUntil([&] { return !sink.lists.empty() && !mission.isAlive(); }));
  const std::vector<tagPrivateRandTotalRecord>& rooms = sink.lists[0].kList;
  ASSERT_EQ(rooms.size(), 2u);
  for (const tagPrivateRandTotalRecord& room : rooms) {
    EXPECT_EQ(room.kUserID.size(), 4u);
    EXPECT_EQ(room.kUserID[0], static_cast<int>(missiontest::kFixture1));
    EXPECT_EQ(room.kNickName.size(), 4u);
    EXPECT_EQ(room.kNickName[1], "Player2");
    ASSERT_EQ(room.kRecordChild.size(), 2u);
    EXPECT_EQ(room.kRecordText, "fixture");
    int total = 0;
    for (const tagPrivateRandRecordChild& game : room.kRecordChild) total += game.kScore.at(0);
    EXPECT_EQ(room.kScore.at(0), total);
  }

  // The room's own record and each game's record carry the same games, byte for byte.
  const tagPrivateRandTotalRecord listed = rooms[1];
  mission.GetPrivateRandTotalRecord(listed.iRecordID);
  mission.GetPrivateRandChildRecord(listed.kRecordChild[0].iRecordChildID);
  mission.GetPrivateRandChildRecord(listed.kRecordChild[1].iRecordChildID);
  ASSERT_TRUE(plazatest::stepUntil([&] { return sink.children.size() == 2 && !mission.isAlive(); }));
  ASSERT_EQ(sink.totals.size(), 1u);
  const tagPrivateRandTotalRecord& room = sink.totals[0];
  EXPECT_EQ(room.iRecordID, listed.iRecordID);
  EXPECT_EQ(room.iRoomNum, listed.iRoomNum);
  ASSERT_EQ(room.kRecordChild.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const std::vector<uint8_t> replay = bytesOf(room.kRecordChild[i].kRecordGame);
    EXPECT_GT(replay.size(), 100u);
    EXPECT_EQ(replay, bytesOf(sink.children[i].kRecordGame));
    EXPECT_EQ(room.kRecordChild[i].iRecordChildID, listed.kRecordChild[i].iRecordChildID);
    EXPECT_EQ(room.kRecordChild[i].kScore, listed.kRecordChild[i].kScore);
    EXPECT_EQ(sink.children[i].kScore, listed.kRecordChild[i].kScore);
    // The recorded game opens with the player count and the first player's id.
    EXPECT_EQ(missiontest::readU32(replay, 0), 4u);
    EXPECT_EQ(missiontest::readU32(replay, 4), missiontest::kFixture1);
  }
  const tagPrivateRandRecordChild& game = sink.children[1];
  EXPECT_EQ(game.iRecordChildID, listed.kRecordChild[1].iRecordChildID);
  EXPECT_NE(bytesOf(game.kRecordGame), bytesOf(sink.children[0].kRecordGame));
  EXPECT_EQ(0, std::memcmp(&game.kPlayTime, &listed.kRecordChild[1].kPlayTime, sizeof game.kPlayTime));
}

TEST_F(GameRecordMissionServerTest, UnknownPlayerAndRecordGiveEmptyRecords) {
  GameRecordSink sink;
  CGPGameRecordMission mission("127.0.0.1", port());
  mission.setMissionSink(&sink);
  mission.GetGameRecordList(12);
  mission.GetPrivateRandTotalRecord(999999);
  ASSERT_TRUE(plazatest::stepUntil([&] { return !sink.totals.empty() && !mission.isAlive(); }));
  ASSERT_EQ(sink.lists.size(), 1u);
  EXPECT_TRUE(sink.lists[0].kList.empty());
  EXPECT_TRUE(sink.totals[0].kRecordChild.empty());
}

}  // namespace
