// The table as the game server's table module: the room's calls reach the table, the
// table's output reaches the room.
#include <gtest/gtest.h>

#include "server/mahjong/MahjongTableModule.h"
#include "tests/server/mahjong/table_fixture.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace mahjong_test {
namespace {

using server::mahjong::MahjongTableModule;

struct FakeHost : server::ITableHost {
  void sendToChair(int chair, uint16_t sub, const void*, size_t) override { sent.push_back({chair, sub}); }
  void sendToTable(uint16_t sub, const void*, size_t) override { sent.push_back({-1, sub}); }
  void sendScene(int chair, const void*, size_t size) override {
    sceneChair = chair;
    sceneSize = size;
  }
  void dealEnded(const std::array<long long, 4>& s) override {
    scores = s;
    ++deals;
  }
  void storeReplay(const std::vector<uint8_t>& bytes) override { replay = bytes; }
  const server::TableRules& rules() const override { return room; }
  bool chairOnline(int chair) const override { return chair != 3; }
  uint64_t dealSeed() override { return 77; }

  server::TableRules room;
  std::vector<std::pair<int, uint16_t>> sent;
  int sceneChair = -1;
  size_t sceneSize = 0;
  std::array<long long, 4> scores = {};
  int deals = 0;
  std::vector<uint8_t> replay;
};

TEST(Module, PlaysADealThroughTheRoomWithTheRoomsClock) {
  FakeHost host;
  host.room.ruleBits = kBirdRules;
  host.room.privateRoom = true;
  host.room.dealTotal = 8;
  host.room.cellScore = 3;
  MahjongTableModule module(host);
  EXPECT_FALSE(module.dealRunning());
  EXPECT_EQ(module.gameStatus(), 0);
  module.onDealStart();
  EXPECT_TRUE(module.dealRunning());
  EXPECT_NE(module.gameStatus(), 0);
  EXPECT_TRUE(module.table().trustee(3));  // offline at the start
  EXPECT_FALSE(host.replay.empty());
  size_t starts = 0;
  for (const auto& s : host.sent) starts += s.second == Zelmo::SUB_S_GAME_START ? 1 : 0;
  EXPECT_EQ(starts, 4u);

  // Malformed requests are refused; a well-formed one out of turn is dropped quietly.
  const uint8_t card = 0x01;
  EXPECT_FALSE(module.onGameMessage(0, 99, &card, 1));
  EXPECT_FALSE(module.onGameMessage(0, Zelmo::SUB_C_OUT_CARD, &card, 0));
  EXPECT_FALSE(module.onGameMessage(5, Zelmo::SUB_C_OUT_CARD, &card, 1));
  const size_t before = host.sent.size();
  EXPECT_TRUE(module.onGameMessage(2, Zelmo::SUB_C_OUT_CARD, &card, 1));
  EXPECT_EQ(host.sent.size(), before);

  module.onChairReturn(1);
  EXPECT_EQ(wire::fieldValue(host.sceneChair), 1);
  EXPECT_EQ(wire::fieldValue(host.sceneSize), 431u);

  // Everyone goes trustee and the room's ticks play the deal out.
  for (int chair = 0; chair < 4; ++chair) module.onTrustee(chair, true);
  int64_t now = 5000;
  for (int i = 0; i < 2000 && module.dealRunning(); ++i, now += 100) module.onTick(now);
  EXPECT_FALSE(module.dealRunning());
  ASSERT_EQ(wire::fieldValue(host.deals), 1);
  EXPECT_EQ(host.scores[0] + host.scores[1] + host.scores[2] + host.scores[3], 0);
  for (long long s : host.scores) EXPECT_EQ(s % 3, 0);
}

TEST(Module, AbortStopsTheDealWithoutAnEnd) {
  FakeHost host;
  MahjongTableModule module(host);
  module.onDealStart();
  ASSERT_TRUE(module.dealRunning());
  module.onAbort();
  EXPECT_FALSE(module.dealRunning());
  EXPECT_EQ(wire::fieldValue(host.deals), 0);
  EXPECT_EQ(module.table().dealsPlayed(), 0);
  module.onDealStart();
  EXPECT_TRUE(module.dealRunning());
}

TEST(Module, SameRoomSeedsGiveTheSameDeal) {
  FakeHost a, b;
  MahjongTableModule first(a), second(b);
  first.onDealStart();
  second.onDealStart();
  EXPECT_EQ(wire::fieldValue(a.replay), wire::fieldValue(b.replay));
}

}  // namespace
}  // namespace mahjong_test
