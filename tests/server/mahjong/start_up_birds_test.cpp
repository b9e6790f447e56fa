// Start-up wins (bird game only) and the bird cards turned after a win: the hit rule is
// the one the settlement display colours.
#include <gtest/gtest.h>

#include "server/mahjong/HandJudge.h"
#include "tests/server/mahjong/table_fixture.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace mahjong_test {
namespace {

using namespace server::mahjong;

// The wall deals chair 1 a hand missing a suit, so the deal stops before the banker's first draw
// until chair 1 answers.
TEST(StartUp, OfferedOnlyToTheChairWithAShapeAndPlayWaitsForIt) {
  TableFixture t("startup.wall", kBirdRules);
  ASSERT_TRUE(t.table->startDeal());
  Zelmo::CMD_S_GameStart start = {};
  for (word chair = 0; chair < 4; ++chair) {
    ASSERT_TRUE(t.last(chair, Zelmo::SUB_S_GAME_START, start));
    // The tag is 1 for all four chairs, so it tells that the deal has start-up wins, not that this
    // chair holds one.
    EXPECT_EQ(wire::fieldValue(start.cbXiaoHuTag), 1);
  }
  EXPECT_EQ(t.table->phase(), TablePhase::StartUp);
  EXPECT_EQ(t.table->pendingActions(1), Zelmo::kActHuOther);
  for (word chair : {0, 2, 3}) EXPECT_EQ(t.table->pendingActions(chair), 0u);
  EXPECT_EQ(t.count(Zelmo::SUB_S_SEND_CARD), 0);
  EXPECT_FALSE(t.discard(0, "1m"));
  EXPECT_FALSE(t.operate(0, Zelmo::kActHu));       // chair 0 has no start-up win
  EXPECT_FALSE(t.operate(1, Zelmo::kActPung));
  // The three refused requests above left the offer open, so chair 1 can still take it.
  ASSERT_TRUE(t.operate(1, Zelmo::kActHu));
  Zelmo::CMD_S_XiaoHu shown = {};
  ASSERT_TRUE(t.last(2, Zelmo::SUB_S_XIAO_HU, shown));
  EXPECT_EQ(wire::fieldValue(shown.wXiaoHuUser), 1);
  EXPECT_EQ(wire::fieldValue(shown.dwXiaoHuKind), kStartMissingSuit);
  // Chair 2 is shown the full hand, 13 cards since chair 1 has not drawn.
  EXPECT_EQ(wire::fieldValue(shown.cbCardCount), 13);
  // Then the banker draws.
  EXPECT_EQ(t.table->phase(), TablePhase::Turn);
  EXPECT_EQ(t.table->current(), 0);
}

TEST(StartUp, PassWithItsOwnRequestScoresNothing) {
  TableFixture t("startup.wall", kBirdRules);
  ASSERT_TRUE(t.table->startDeal());
  // Five zero bytes are a pass. Four are refused and must not use up the offer, or the next
  // request would fail.
  EXPECT_FALSE(t.send(1, Zelmo::SUB_C_XIAOHU, {0, 0, 0, 0}));  // short
  ASSERT_TRUE(t.send(1, Zelmo::SUB_C_XIAOHU, {0, 0, 0, 0, 0}));
  EXPECT_EQ(t.count(Zelmo::SUB_S_XIAO_HU), 0);
  // Chair 0 can win here because the pass let the banker draw.
  ASSERT_TRUE(t.operate(0, Zelmo::kActHu));
  // Start-up points are booked in lGangScore: 0 after this pass, 6 when the same win is taken.
  EXPECT_EQ(wire::fieldValue(t.gameEnd().lGangScore[1]), 0);
}

TEST(StartUp, KindsOfADealtHand) {
  struct Case {
    const char* hand;
    dword kinds;
  } cases[] = {
      {"123m 456m 789s 34p 99p", 0},
      {"234567m 234567s 9s", kStartMissingSuit},
      {"1111m 234s 567p 99s 3m", kStartFourOfAKind},
      {"111m 333s 469p 79s 4p 7m", kStartNo258 | kStartTwoTriplets},
  };
  // A card holds its suit in the high four bits and its value in the low four: 9p is 0x29 and
  // counts at 2 * 9 + 9 - 1 = 26.
  for (const Case& c : cases) {
    BYTE counts[34] = {};
    for (BYTE b : cards(c.hand)) ++counts[(b >> 4) * 9 + (b & 15) - 1];
    EXPECT_EQ(startUpKinds(counts), c.kinds) << c.hand;
  }
  EXPECT_EQ(startUpKindCount(kStartNo258 | kStartTwoTriplets), 2);
}

// The same wall deals the same hands, yet without the bird rule bits nothing is offered and the
// turn starts at once.
TEST(StartUp, NotPlayedOutsideTheBirdGame) {
  TableFixture t("startup.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  Zelmo::CMD_S_GameStart start = {};
  ASSERT_TRUE(t.last(1, Zelmo::SUB_S_GAME_START, start));
  EXPECT_EQ(wire::fieldValue(start.cbXiaoHuTag), 0);
  EXPECT_EQ(t.table->phase(), TablePhase::Turn);
  EXPECT_EQ(t.table->pendingActions(1), 0u);
}

// Values that hit, by where the banker sits seen from the winner.
TEST(Birds, HitRuleForEveryBankerPosition) {
  // The row is (banker - winner) mod 4, and a value hits when (value - 1) mod 4 equals it: winner
  // 3 and banker 0 give row 1, where 2 and 6 hit.
  const int hits[4][9] = {
      // value:  1  2  3  4  5  6  7  8  9
      /* +0 */ {1, 0, 0, 0, 1, 0, 0, 0, 1},
      /* +1 */ {0, 1, 0, 0, 0, 1, 0, 0, 0},
      /* +2 */ {0, 0, 1, 0, 0, 0, 1, 0, 0},
      /* +3 */ {0, 0, 0, 1, 0, 0, 0, 1, 0},
  };
  for (word winner = 0; winner < 4; ++winner) {
    for (int offset = 0; offset < 4; ++offset) {
      const word banker = static_cast<word>((winner + offset) % 4);
      for (int value = 1; value <= 9; ++value) {
        for (int colour = 0; colour < 3; ++colour) {
          const BYTE bird = static_cast<BYTE>(colour << 4 | value);
          EXPECT_EQ(birdHits(bird, winner, banker), hits[offset][value - 1] == 1)
              << "winner " << winner << " banker " << banker << " value " << value;
        }
      }
    }
  }
  // The example the settlement display gives: winner 2, banker 3 -> 2 and 6.
  EXPECT_TRUE(birdHits(0x02, 2, 3));
  EXPECT_TRUE(birdHits(0x16, 2, 3));
  EXPECT_FALSE(birdHits(0x01, 2, 3));
}

// Three payments add up: the start-up win, the hu and the bird. Chair 0 ends at 10, chair 1 at 2,
// chairs 2 and 3 at -6 each, which sums to 0.
TEST(Birds, TurnedAfterTheWinAndEachHitAddsToThePayers) {
  TableFixture t("startup.wall", kBirdRules);
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.operate(1, Zelmo::kActHu));  // start-up win: +6 for chair 1
  ASSERT_TRUE(t.operate(0, Zelmo::kActHu));  // self-drawn 5p
  const Zelmo::CMD_S_GameEnd end = t.gameEnd();
  ASSERT_EQ(wire::fieldValue(end.cbNiaoCount), 2);
  EXPECT_EQ(wire::fieldValue(end.cbNiaoCard[0]), card("1m"));
  EXPECT_EQ(wire::fieldValue(end.cbNiaoCard[1]), card("3s"));
  EXPECT_EQ(wire::fieldValue(end.cbNiaoPick), 1);  // the banker won: 1m hits, 3s does not
  EXPECT_EQ(wire::fieldValue(end.lHuScore[0]), 6);
  EXPECT_EQ(wire::fieldValue(end.lGangScore[0]), -2);
  EXPECT_EQ(wire::fieldValue(end.lGangScore[1]), 6);
  EXPECT_EQ(wire::fieldValue(end.lGameScore[0]), 6 - 2 + 6);  // each of three payers adds 2 for the hit
  EXPECT_EQ(wire::fieldValue(end.lGameScore[1]), -2 + 6 - 2);
  EXPECT_EQ(wire::fieldValue(end.lGameScore[2]), -2 - 2 - 2);
  EXPECT_EQ(end.lGameScore[0] + end.lGameScore[1] + end.lGameScore[2] + end.lGameScore[3], 0);
  EXPECT_TRUE(t.invariants());
}

TEST(Birds, TheCardPanelCountReplacesTheRuleCount) {
  TableFixture t("startup.wall", kBirdRules);
  t.table->setPrivileged(2, true);
  EXPECT_FALSE(t.send(1, Zelmo::SUB_C_MASTER_ZHANIAO, {4}));  // no right
  EXPECT_FALSE(t.send(2, Zelmo::SUB_C_MASTER_ZHANIAO, {7}));
  EXPECT_FALSE(t.send(2, Zelmo::SUB_C_MASTER_ZHANIAO, {0}));
  // The count is set before the deal and kept until the win, where it stands in for the two birds
  // of the rules.
  ASSERT_TRUE(t.send(2, Zelmo::SUB_C_MASTER_ZHANIAO, {5}));
  ASSERT_TRUE(t.table->startDeal());
  // Chair 1 has to answer its start-up offer first, or the banker has no draw to win on.
  ASSERT_TRUE(t.operate(1, 0));
  ASSERT_TRUE(t.operate(0, Zelmo::kActHu));
  EXPECT_EQ(t.gameEnd().cbNiaoCount, 5);
}

}  // namespace
}  // namespace mahjong_test
