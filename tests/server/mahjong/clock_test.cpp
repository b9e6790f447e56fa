// The turn clock: a chair that lets its time run out is played for and marked trustee;
// a trustee chair is played after a second. A drawn game ends a wall nobody can win.
#include <gtest/gtest.h>

#include "server/mahjong/HandJudge.h"
#include "tests/server/mahjong/table_fixture.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace mahjong_test {
namespace {

using server::mahjong::TablePhase;

TEST(Clock, ATurnRunningOutDiscardsTheDrawnCardAndMarksTheChairTrustee) {
  TableFixture t("drawn.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  Zelmo::CMD_S_SendCard draw = {};
  // The drawn card is noted now, to be compared with the one the clock discards later.
  ASSERT_TRUE(t.last(0, Zelmo::SUB_S_SEND_CARD, draw));
  // A turn lasts 30000 ms. Stopping at 29999 and then adding 1 pins the limit to the millisecond.
  t.table->advanceTime(29999);
  EXPECT_EQ(t.table->current(), 0);
  EXPECT_EQ(t.count(Zelmo::SUB_S_TRUSTEE), 0);
  t.table->advanceTime(1);
  EXPECT_TRUE(t.table->trustee(0));
  Zelmo::CMD_S_Trustee trustee = {};
  ASSERT_TRUE(t.last(1, Zelmo::SUB_S_TRUSTEE, trustee));
  EXPECT_EQ(wire::fieldValue(trustee.bTrustee), 1);
  EXPECT_EQ(wire::fieldValue(trustee.wChairID), 0);
  Zelmo::CMD_S_OutCard out = {};
  ASSERT_TRUE(t.last(1, Zelmo::SUB_S_OUT_CARD, out));
  EXPECT_EQ(wire::fieldValue(out.cbOutCardData), wire::fieldValue(draw.cbCardData));
  EXPECT_EQ(t.table->current(), 1);
  // Only the chair that ran out of time is marked, not the one whose turn follows.
  EXPECT_FALSE(t.table->trustee(1));
}

TEST(Clock, ATrusteeChairPlaysAfterOneSecondUntilItCancels) {
  TableFixture t("drawn.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  t.table->setTrustee(0, true);
  t.table->advanceTime(1000);
  EXPECT_EQ(t.table->current(), 1);
  // Chair 1 is not trustee: its full turn runs.
  t.table->advanceTime(29000);
  EXPECT_EQ(t.table->current(), 1);
  // Cancelling, as the client's button does.
  EXPECT_FALSE(t.send(0, Zelmo::SUB_C_TRUSTEE, {2}));
  EXPECT_FALSE(t.send(0, Zelmo::SUB_C_TRUSTEE, {}));
  ASSERT_TRUE(t.send(0, Zelmo::SUB_C_TRUSTEE, {0}));
  EXPECT_FALSE(t.table->trustee(0));
  Zelmo::CMD_S_Trustee trustee = {};
  ASSERT_TRUE(t.last(2, Zelmo::SUB_S_TRUSTEE, trustee));
  EXPECT_EQ(wire::fieldValue(trustee.bTrustee), 0);
}

TEST(Clock, AnUnansweredClaimIsPassedAfterFifteenSeconds) {
  TableFixture t("claims.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.discard(0, "5m"));
  // The chow is taken but has to wait, because chair 2 could still claim the pung that beats it.
  ASSERT_TRUE(t.operate(1, Zelmo::kActChowMiddle));
  t.table->advanceTime(14999);
  EXPECT_EQ(t.table->phase(), TablePhase::Claim);
  t.table->advanceTime(1);
  // Chair 2 passed on time-out, so chair 1's chow stands.
  EXPECT_TRUE(t.table->trustee(2));
  // Chair 1 answered in time, so the time-out marks chair 2 alone.
  EXPECT_FALSE(t.table->trustee(1));
  EXPECT_EQ(t.table->current(), 1);
  EXPECT_EQ(t.table->meldCount(1), 1);
}

TEST(Clock, ATrusteeSeatTakesAWinItIsOffered) {
  TableFixture t("hu.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.discard(0, "5s"));
  t.table->setTrustee(3, true);
  // Removes the other claims, so chair 3's answer decides the outcome. As a trustee it takes the
  // win after one second, where a chair that times out on a pung merely passes.
  t.passAllBut({3});
  t.table->advanceTime(1000);
  EXPECT_EQ(t.table->phase(), TablePhase::Free);
  EXPECT_EQ(wire::fieldValue(t.gameEnd().dwChiHuRight[3]), server::mahjong::kRightPingHu);
}

TEST(Clock, AStartUpDecisionRunningOutDeclaresIt) {
  TableFixture t("startup.wall", kBirdRules);
  ASSERT_TRUE(t.table->startDeal());
  // The start-up decision has the same 15 seconds as a claim. Once it is settled, play goes on
  // with chair 0.
  t.table->advanceTime(15000);
  EXPECT_TRUE(t.table->trustee(1));
  EXPECT_EQ(t.count(Zelmo::SUB_S_XIAO_HU), 1);
  EXPECT_EQ(t.table->current(), 0);
}

TEST(DrawnGame, AnEmptyWallEndsTheDealWithoutAWinnerAndTheBankerStays) {
  TableFixture t("drawn.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  for (word chair = 0; chair < 4; ++chair) t.table->setTrustee(chair, true);
  // With every chair a trustee, each turn takes one second, so 60 steps are enough for the 56
  // draws. The bound also ends the loop if the deal gets stuck.
  for (int second = 0; second < 60 && t.table->phase() != TablePhase::Free; ++second) {
    t.table->advanceTime(1000);
    ASSERT_TRUE(t.invariants());
  }
  ASSERT_EQ(t.table->phase(), TablePhase::Free);
  EXPECT_EQ(t.table->wallLeft(), 0);
  const Zelmo::CMD_S_GameEnd end = t.gameEnd();
  EXPECT_EQ(wire::fieldValue(end.cbLiuJu), 1);
  for (int chair = 0; chair < 4; ++chair) {
    EXPECT_EQ(wire::fieldValue(end.dwChiHuRight[chair]), 0u);
    EXPECT_EQ(wire::fieldValue(end.lGameScore[chair]), 0);
  }
  EXPECT_EQ(wire::fieldValue(end.cbNiaoCount), 0);
  EXPECT_EQ(t.count(Zelmo::SUB_S_CHI_HU), 0);
  EXPECT_EQ(t.table->banker(), 0);
  // Each of the 56 draws is reported to all four chairs, which makes 224 messages.
  EXPECT_EQ(t.count(Zelmo::SUB_S_SEND_CARD), 4 * 56);
}

TEST(Room, EndsAfterItsDealsAndRefusesAnother) {
  // The last argument limits the room to two deals.
  TableFixture t("selfdraw.wall", kPlainRules, 2);
  for (int deal = 0; deal < 2; ++deal) {
    ASSERT_TRUE(t.table->startDeal());
    EXPECT_FALSE(t.table->startDeal());  // one runs already
    ASSERT_TRUE(t.operate(0, Zelmo::kActHu));
  }
  EXPECT_TRUE(t.sink.roomEnded);
  // Chair 0 wins both deals from the same wall: 6 points each time make 12, while chair 1 loses 2
  // each time and ends at -4.
  EXPECT_EQ(t.sink.roomTotals[0], 12);
  EXPECT_EQ(t.sink.roomTotals[1], -4);
  EXPECT_FALSE(t.table->startDeal());
  // The refused starts are not counted as deals.
  EXPECT_EQ(t.table->dealsPlayed(), 2);
}

TEST(Room, ATableForAnotherChairCountRefusesEverything) {
  RecordingSink sink;
  server::mahjong::MahjongTable table(TableRules{}, 3, 1, sink);
  EXPECT_FALSE(table.valid());
  EXPECT_FALSE(table.startDeal());
  // The request has the right length and a chair in range, so the refusal comes from the table
  // being invalid.
  EXPECT_FALSE(table.onGameMessage(0, Zelmo::SUB_C_OUT_CARD, "\x01", 1));
  EXPECT_TRUE(sink.sent.empty());
}

}  // namespace
}  // namespace mahjong_test
