// The table as the game server's table module: the room's calls reach the table, the
// table's output reaches the room.
#include <gtest/gtest.h>

#include "server/mahjong/MahjongTableModule.h"
#include "tests/server/mahjong/replay_reader.h"
#include "tests/server/mahjong/table_fixture.h"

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
    ++room.dealNumber;      // as the room counts its deals
    logs.push_back(moves);  // the deal's whole log came just before its end
  }
  void storeReplay(const std::vector<uint8_t>& bytes) override { replay = bytes; }
  const server::TableRules& rules() const override { return room; }
  bool chairOnline(int chair) const override { return chair != 3; }
  uint64_t dealSeed() override { return 77; }
  uint32_t chairUserId(int chair) const override { return 100 + static_cast<uint32_t>(chair); }
  std::string chairNickname(int chair) const override { return "p" + std::to_string(chair); }
  void storeMoves(const std::vector<uint8_t>& m) override { moves = m; }

  server::TableRules room;
  std::vector<std::pair<int, uint16_t>> sent;
  int sceneChair = -1;
  size_t sceneSize = 0;
  std::array<long long, 4> scores = {};
  int deals = 0;
  std::vector<uint8_t> replay;
  std::vector<uint8_t> moves;
  std::vector<std::vector<uint8_t>> logs;  // of each finished deal
};

// Ticks of the room's clock, 100 ms apart, until the deal ends or the count runs out.
void tick(MahjongTableModule& module, int64_t& now, int ticks) {
  for (int i = 0; i < ticks && module.dealRunning(); ++i, now += 100) module.onTick(now);
}

// Everything of the table a player or the record could tell apart.
void expectSameTable(const MahjongTableModule& a, const MahjongTableModule& b) {
  const auto& x = a.table();
  const auto& y = b.table();
  EXPECT_EQ(x.phase(), y.phase());
  EXPECT_EQ(x.current(), y.current());
  EXPECT_EQ(x.banker(), y.banker());
  EXPECT_EQ(x.wallLeft(), y.wallLeft());
  EXPECT_EQ(x.dealsPlayed(), y.dealsPlayed());
  EXPECT_EQ(x.replayBytes(), y.replayBytes());
  for (word chair = 0; chair < 4; ++chair) {
    EXPECT_EQ(x.hand(chair), y.hand(chair)) << chair;
    EXPECT_EQ(x.pendingActions(chair), y.pendingActions(chair)) << chair;
    EXPECT_EQ(x.trustee(chair), y.trustee(chair)) << chair;
    EXPECT_EQ(x.roomScores()[chair], y.roomScores()[chair]) << chair;
  }
}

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
  EXPECT_EQ(host.sceneChair, 1);
  EXPECT_EQ(host.sceneSize, 431u);

  // Everyone goes trustee and the room's ticks play the deal out.
  for (int chair = 0; chair < 4; ++chair) module.onTrustee(chair, true);
  int64_t now = 5000;
  for (int i = 0; i < 2000 && module.dealRunning(); ++i, now += 100) module.onTick(now);
  EXPECT_FALSE(module.dealRunning());
  ASSERT_EQ(host.deals, 1);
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
  EXPECT_EQ(host.deals, 0);
  EXPECT_EQ(module.table().dealsPlayed(), 0);
  module.onDealStart();
  EXPECT_TRUE(module.dealRunning());
}

TEST(Module, SameRoomSeedsGiveTheSameDeal) {
  FakeHost a, b;
  MahjongTableModule first(a), second(b);
  first.onDealStart();
  second.onDealStart();
  EXPECT_EQ(a.replay, b.replay);
}

TEST(Module, EachPrivateRoomStartsAfreshWithItsRulesAndPlayers) {
  FakeHost host;
  host.room.privateRoom = true;
  host.room.dealTotal = 8;
  MahjongTableModule module(host);
  for (int chair = 0; chair < 4; ++chair) module.onTrustee(chair, true);
  module.onDealStart();
  int64_t now = 1000;
  tick(module, now, 3000);
  ASSERT_EQ(host.deals, 1);
  EXPECT_EQ(module.table().wildCard(), 0);
  // The next room at this table is a wild-card game that starts over from its first deal.
  host.room.ruleBits = 1u << 1;
  host.room.dealNumber = 0;
  module.onDealStart();
  ASSERT_TRUE(module.dealRunning());
  EXPECT_NE(module.table().wildCard(), 0);
  EXPECT_EQ(module.table().dealsPlayed(), 0);
  const Zelmo::ZelmoGameRecord record = readRecord(host.replay);
  ASSERT_EQ(record.kPlayers.size(), 4u);
  EXPECT_EQ(record.kPlayers[2].dwUserID, 102u);
  EXPECT_EQ(record.kPlayers[2].kNickName, "p2");
  EXPECT_EQ(record.dwGameRule, 1u << 1);
}

TEST(Module, RoomReenactedFromItsLogsStandsWhereItStoodAndPlaysOnAlike) {
  FakeHost host;
  host.room.ruleBits = kBirdRules;
  host.room.privateRoom = true;
  host.room.dealTotal = 8;
  MahjongTableModule module(host);
  int64_t now = 1000;
  for (int deal = 0; deal < 2; ++deal) {  // two whole deals
    module.onDealStart();
    for (int chair = 0; chair < 3; ++chair) module.onTrustee(chair, true);
    tick(module, now, 3000);
  }
  ASSERT_EQ(host.deals, 2);
  module.onDealStart();  // and a third under way, with a trustee seat handed back
  tick(module, now, 25);
  module.onTrustee(1, false);
  tick(module, now, 400);
  ASSERT_TRUE(module.dealRunning());

  FakeHost restarted;
  restarted.room = host.room;
  restarted.room.dealNumber = 2;
  MahjongTableModule again(restarted);
  std::vector<std::vector<uint8_t>> logs = host.logs;
  logs.push_back(host.moves);
  ASSERT_TRUE(again.restoreDeals(logs));
  EXPECT_TRUE(restarted.sent.empty());  // re-enacting sends nothing
  EXPECT_EQ(restarted.deals, 0);
  EXPECT_EQ(restarted.replay, host.replay);
  EXPECT_EQ(restarted.moves, host.moves);
  expectSameTable(module, again);

  // Both play on with the same clock to the same end.
  int64_t later = now;
  tick(module, now, 30000);
  tick(again, later, 30000);
  ASSERT_EQ(host.deals, 3);
  ASSERT_EQ(restarted.deals, 1);
  EXPECT_EQ(restarted.scores, host.scores);
  expectSameTable(module, again);
}

TEST(Module, LogThatDoesNotReenactLeavesNoDealRunning) {
  FakeHost host;
  MahjongTableModule module(host);
  module.onDealStart();
  const std::vector<uint8_t> good = host.moves;
  ASSERT_FALSE(good.empty());
  struct Case {
    const char* what;
    std::vector<uint8_t> log;
  } cases[] = {
      {"cut inside the seed", std::vector<uint8_t>(good.begin(), good.begin() + 4)},
      {"an unknown entry", {9, 0, 0}},
      {"a request the table refuses", [&] {
         std::vector<uint8_t> log = good;
         const uint8_t bad[] = {2, 0, 1, 0, 1, 0, 0x3F};  // chair 0 discards a card no wall has
         log.insert(log.end(), bad, bad + sizeof bad);
         return log;
       }()},
      {"a request before the deal", {2, 0, 1, 0, 1, 0, 0x01}},
  };
  for (const Case& c : cases) {
    FakeHost other;
    MahjongTableModule restored(other);
    EXPECT_FALSE(restored.restoreDeals({c.log})) << c.what;
    EXPECT_FALSE(restored.dealRunning()) << c.what;
    EXPECT_TRUE(other.sent.empty()) << c.what;
  }
}

}  // namespace
}  // namespace mahjong_test
