// The three kongs: concealed from the hand, exposed on a discard, added to a pung; each
// draws a replacement card and scores for its chair.
#include <gtest/gtest.h>

#include "tests/server/mahjong/table_fixture.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace mahjong_test {
namespace {

using server::mahjong::TablePhase;

// Reads the latest operation result as chair 0 received it. If there is none, the check fails
// without stopping the test and a zeroed record is returned.
Zelmo::CMD_S_OperateResult lastResult(const TableFixture& t) {
  Zelmo::CMD_S_OperateResult result = {};
  EXPECT_TRUE(t.last(0, Zelmo::SUB_S_OPERATE_RESULT, result));
  return result;
}

// One deal from a fixed wall carries all three kongs, so each step depends on the discards and
// draws before it. Changing one move shifts the cards that later steps expect.
TEST(Kongs, ConcealedExposedAndAddedKongsEachDrawAReplacementAndScore) {
  TableFixture t("kongs.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());

  // Concealed: offered with chair 0's first draw.
  Zelmo::CMD_S_SendCard draw = {};
  ASSERT_TRUE(t.last(0, Zelmo::SUB_S_SEND_CARD, draw));
  EXPECT_EQ(wire::fieldValue(draw.dwActionMask), Zelmo::kActKong);
  ASSERT_TRUE(t.operate(0, Zelmo::kActKong, "1m"));
  Zelmo::CMD_S_OperateResult result = lastResult(t);
  EXPECT_EQ(wire::fieldValue(result.wOperateUser), 0);
  // A concealed kong takes no one else's card, so the chair is its own provider.
  EXPECT_EQ(wire::fieldValue(result.wProvideUser), 0);
  EXPECT_EQ(wire::fieldValue(result.dwOperateCode), Zelmo::kActKong);
  EXPECT_EQ(wire::fieldValue(result.cbOperateCard), card("1m"));
  ASSERT_TRUE(t.last(0, Zelmo::SUB_S_SEND_CARD, draw));
  // The replacement draw is flagged with cbTail, which tells the clients that it follows a kong.
  EXPECT_EQ(wire::fieldValue(draw.cbTail), 1);
  EXPECT_EQ(wire::fieldValue(draw.cbCardData), card("5m"));
  EXPECT_EQ(t.table->melds(0)[0].cbOpen, 0);
  // The 14 cards lose the four of the kong and gain the replacement: 14 - 4 + 1 = 11.
  EXPECT_EQ(t.table->hand(0).size(), 11u);

  // Exposed: chair 1 holds three 5s.
  ASSERT_TRUE(t.discard(0, "5s"));
  EXPECT_EQ(t.table->pendingActions(1), Zelmo::kActKong | Zelmo::kActPung);
  EXPECT_FALSE(t.operate(1, Zelmo::kActKong, "7p"));  // a kong of another card than the discard
  // With the other offers passed, chair 1's answer settles the claim at once.
  t.passAllBut({1});
  ASSERT_TRUE(t.operate(1, Zelmo::kActKong, "5s"));
  result = lastResult(t);
  EXPECT_EQ(wire::fieldValue(result.wOperateUser), 1);
  EXPECT_EQ(wire::fieldValue(result.wProvideUser), 0);
  EXPECT_TRUE(t.table->discards(0).empty());
  EXPECT_EQ(t.table->current(), 1);
  EXPECT_EQ(t.table->melds(1)[0].cbOpen, 1);
  EXPECT_EQ(t.table->melds(1)[0].wProvider, 0);

  // Chair 2 pungs chair 1's 7p and later adds the fourth.
  ASSERT_TRUE(t.discard(1, "7p"));
  t.passAllBut({2});
  ASSERT_TRUE(t.operate(2, Zelmo::kActPung));
  // The turn now goes once round the table, through chairs 3, 0 and 1, with every claim passed,
  // until chair 2 draws the fourth 7p.
  ASSERT_TRUE(t.discard(2, "9m"));
  t.passAllBut({});
  ASSERT_TRUE(t.discard(3, "1s"));
  t.passAllBut({});
  ASSERT_TRUE(t.discard(0, "6p"));
  t.passAllBut({});
  ASSERT_TRUE(t.discard(1, "7m"));
  t.passAllBut({});
  ASSERT_EQ(t.table->current(), 2);
  EXPECT_EQ(t.table->pendingActions(2), Zelmo::kActKong);
  ASSERT_TRUE(t.operate(2, Zelmo::kActKong, "7p"));
  result = lastResult(t);
  EXPECT_EQ(wire::fieldValue(result.wOperateUser), 2);
  // For an added kong the provider becomes the chair itself, although the pung was made with chair
  // 1's discard.
  EXPECT_EQ(wire::fieldValue(result.wProvideUser), 2);
  // The pung is turned into the kong in place, so the number of melds stays at one.
  ASSERT_EQ(t.table->meldCount(2), 1);
  EXPECT_EQ(t.table->melds(2)[0].dwKind, Zelmo::kActKong);
  EXPECT_EQ(t.table->melds(2)[0].cbOpen, 1);
  EXPECT_EQ(t.table->melds(2)[0].wProvider, 2);
  EXPECT_EQ(t.table->current(), 2);

  // Play the rest out and read the kong scores.
  for (word chair = 0; chair < 4; ++chair) t.table->setTrustee(chair, true);
  // A single step of 200 seconds has to carry the table through many trustee turns of one second
  // each, up to the end of the deal.
  t.table->advanceTime(1000 * 200);
  ASSERT_EQ(t.table->phase(), TablePhase::Free);
  const Zelmo::CMD_S_GameEnd end = t.gameEnd();
  // The concealed kong takes 2 from each other chair, the exposed one 3 from the discarder, the
  // added one 1 from each other chair. Chair 0 gains 6, then pays 3 and 1, leaving 2. The four
  // results are 2, 0, 1 and -3, which sum to zero.
  EXPECT_EQ(wire::fieldValue(end.lGangScore[0]), 6 - 3 - 1);
  EXPECT_EQ(wire::fieldValue(end.lGangScore[1]), -2 + 3 - 1);
  EXPECT_EQ(wire::fieldValue(end.lGangScore[2]), -2 + 3);
  EXPECT_EQ(wire::fieldValue(end.lGangScore[3]), -2 - 1);
  EXPECT_EQ(wire::fieldValue(end.WeaveItemArray[0][0].dwKind), Zelmo::kActKong);
  EXPECT_EQ(wire::fieldValue(end.WeaveItemArray[0][0].cbOpen), 0);
  EXPECT_EQ(wire::fieldValue(end.WeaveItemArray[1][0].wProvider), 0);
  SCORE sum = 0;
  for (int chair = 0; chair < 4; ++chair) sum += end.lGameScore[chair];
  // What one chair wins the others pay, so the scores of a deal must cancel out.
  EXPECT_EQ(sum, 0);
}

TEST(Kongs, AnOwnKongMustNameFourHeldCardsOrAPungAndItsFourth) {
  TableFixture t("kongs.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  // A kong is on offer here, so the refusals below depend only on the card that is named.
  EXPECT_EQ(t.table->pendingActions(0), Zelmo::kActKong);
  EXPECT_FALSE(t.operate(0, Zelmo::kActKong, "5s"));  // no four 5s
  EXPECT_FALSE(t.operate(0, Zelmo::kActKong, "1s"));  // not held
}

}  // namespace
}  // namespace mahjong_test
