/*
 * Pins the byte layout of three game server records. Two are written and read by one StreamValue
 * method, whose flag selects the direction (true writes, false reads); the third is sent as its
 * raw memory. Literal bytes and sizes are compared, because a round trip alone would not notice a
 * field changed alike on both sides.
 */
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace {

TEST(GameServerRecords, StreamRoomInfoWithoutScoresStillReadsTheTrailingByte) {
  CMD_GF_Private_Room_Info sent;
  sent.bGameRuleIdex = 0x0102;
  sent.bStartGame = 1;
  sent.dwPlayCout = 3;
  sent.dwRoomNum = 123456;
  sent.dwCreateUserID = 77;
  sent.dwPlayTotal = 8;
  sent.cbRoomType = 9;
  datastream out;
  sent.StreamValue(out, true);
  // Numbers are stored low byte first, so 123456 (0x1E240) becomes 40 E2 01 00. The four zeros
  // before the last byte are the count of the empty score list.
  const std::vector<uint8_t> expected{0, 0, 0x02, 0x01, 0, 0, 1, 3, 0, 0, 0, 0x40, 0xE2, 0x01, 0,
                                      77, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 9};
  EXPECT_EQ(std::vector<uint8_t>(out.data(), out.data() + out.size()), expected);
  datastream in(expected.data(), expected.size());
  CMD_GF_Private_Room_Info got;
  got.StreamValue(in, false);
  EXPECT_TRUE(in.empty());
  EXPECT_TRUE(got.kWinLoseScore.empty());
  EXPECT_EQ(got.dwRoomNum, 123456u);
  EXPECT_EQ(got.cbRoomType, 9);
}

TEST(GameServerRecords, EndInfoRoundTrip) {
  CMD_GF_Private_End_Info sent;
  sent.lPlayerWinLose = {-5, 10, 0, -5};
  sent.lPlayerAction = {1, 2, 3, 4};
  sent.kPlayTime.wYear = 2026;
  sent.kPlayTime.wSecond = 59;
  datastream stream;
  sent.StreamValue(stream, true);
  // A 4-byte count with four 8-byte scores, a 4-byte count with four 1-byte actions, and a 16-byte
  // time: 60 bytes.
  EXPECT_EQ(stream.size(), 4u + 32u + 4u + 4u + 16u);
  CMD_GF_Private_End_Info got;
  got.StreamValue(stream, false);
  EXPECT_TRUE(stream.empty());
  EXPECT_EQ(got.lPlayerWinLose, sent.lPlayerWinLose);
  EXPECT_EQ(got.lPlayerAction, sent.lPlayerAction);
  EXPECT_EQ(std::memcmp(&got.kPlayTime, &sent.kPlayTime, sizeof got.kPlayTime), 0);
}

TEST(GameServerRecords, CreateRequestBytes) {
  CMD_GR_Create_Private request;
  std::memset(&request, 0, sizeof request);
  request.bPlayCoutIdex = 2;
  request.bGameRuleIdex = 0x80000011;
  std::vector<uint8_t> expected(39, 0);
  expected[1] = 2;
  expected[3] = 0x11, expected[6] = 0x80;
  EXPECT_EQ(wire::recordBytes(request), expected);
}

}  // namespace
