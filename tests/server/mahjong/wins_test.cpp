// Wins on a discard and self-drawn, with and without the wild card; the hu rights the
// settlement shows and the scores that follow from them.
#include <cstring>
#include <gtest/gtest.h>

#include "server/mahjong/HandJudge.h"
#include "tests/server/mahjong/table_fixture.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace mahjong_test {
namespace {

using namespace server::mahjong;

// The sum of a packed score array (copied out: a reference may not bind to it).
SCORE sum(const void* scores) {
  // The void pointer carries no size, so the caller must pass an array of at least four scores.
  SCORE copy[4];
  std::memcpy(copy, scores, sizeof copy);
  return copy[0] + copy[1] + copy[2] + copy[3];
}

// One discard gives chair 2 a pung and chair 3 a hu. The table must hold the pung until chair 3
// has answered, since a hu outranks it whichever answer comes first.
TEST(Wins, HuOnADiscardBeatsAPungAnsweredFirst) {
  TableFixture t("hu.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.discard(0, "5s"));
  EXPECT_EQ(t.table->pendingActions(2), Zelmo::kActPung);
  EXPECT_EQ(t.table->pendingActions(3), Zelmo::kActHu);
  t.passAllBut({2, 3});
  ASSERT_TRUE(t.operate(2, Zelmo::kActPung));
  EXPECT_EQ(t.table->phase(), TablePhase::Claim);  // chair 3 has not answered yet
  ASSERT_TRUE(t.operate(3, Zelmo::kActHu));
  EXPECT_EQ(t.table->phase(), TablePhase::Free);
  // The pung was accepted as an answer but never carried out, so no result of it may have been
  // sent.
  EXPECT_EQ(t.count(Zelmo::SUB_S_OPERATE_RESULT), 0);

  Zelmo::CMD_S_ChiHu hu = {};
  ASSERT_TRUE(t.last(0, Zelmo::SUB_S_CHI_HU, hu));
  EXPECT_EQ(wire::fieldValue(hu.wChiHuUser), 3);
  EXPECT_EQ(wire::fieldValue(hu.wProviderUser), 0);
  EXPECT_EQ(wire::fieldValue(hu.cbChiHuCard), card("5s"));
  const Zelmo::CMD_S_GameEnd end = t.gameEnd();
  EXPECT_EQ(wire::fieldValue(end.dwChiHuRight[3]), kRightPingHu);
  EXPECT_EQ(wire::fieldValue(end.dwChiHuRight[0]), kRightFangPao);
  EXPECT_EQ(wire::fieldValue(end.dwChiHuRight[1]), 0u);
  EXPECT_EQ(wire::fieldValue(end.cbLiuJu), 0);
  // On a discard the chair that threw the card pays the 2 alone; chair 1 stays at 0.
  EXPECT_EQ(wire::fieldValue(end.lHuScore[3]), 2);
  EXPECT_EQ(wire::fieldValue(end.lHuScore[0]), -2);
  EXPECT_EQ(wire::fieldValue(end.lGameScore[3]), 2);
  EXPECT_EQ(wire::fieldValue(end.lGameScore[1]), 0);
  EXPECT_EQ(sum(end.lGameScore), 0);
  // The winner's hand holds the won card.
  EXPECT_EQ(wire::fieldValue(end.cbCardCount[3]), 14);
  EXPECT_EQ(wire::fieldValue(end.cbNiaoCount), 0);
  // The winner deals next.
  EXPECT_EQ(t.table->banker(), 3);
  ASSERT_EQ(t.sink.dealScores.size(), 1u);
  EXPECT_EQ(t.sink.dealScores[0][3], 2);
}

TEST(Wins, SelfDrawnIsOfferedWithTheDrawAndEveryOtherChairPays) {
  TableFixture t("selfdraw.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  Zelmo::CMD_S_SendCard draw = {};
  ASSERT_TRUE(t.last(0, Zelmo::SUB_S_SEND_CARD, draw));
  EXPECT_EQ(wire::fieldValue(draw.dwActionMask), Zelmo::kActHu);
  ASSERT_TRUE(t.operate(0, Zelmo::kActHu));
  const Zelmo::CMD_S_GameEnd end = t.gameEnd();
  EXPECT_EQ(wire::fieldValue(end.dwChiHuRight[0]), kRightPingHu | kRightZiMo);
  for (int chair = 1; chair < 4; ++chair) {
    EXPECT_EQ(wire::fieldValue(end.dwChiHuRight[chair]), 0u);
    EXPECT_EQ(wire::fieldValue(end.lGameScore[chair]), -2);
  }
  // The hand is worth 2 and three chairs pay it, so the winner gets 3 * 2 = 6.
  EXPECT_EQ(wire::fieldValue(end.lGameScore[0]), 6);
  Zelmo::CMD_S_ChiHu hu = {};
  ASSERT_TRUE(t.last(0, Zelmo::SUB_S_CHI_HU, hu));
  // A self-drawn win names the winner as its own provider.
  EXPECT_EQ(wire::fieldValue(hu.wProviderUser), 0);
  EXPECT_EQ(wire::fieldValue(hu.cbChiHuCard), card("5s"));
}

TEST(Wins, PassingASelfDrawnWinLeavesTheTurnToDiscard) {
  TableFixture t("selfdraw.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  // Code 0 declines the win but keeps the turn, so chair 0 still has to discard.
  ASSERT_TRUE(t.operate(0, 0));
  EXPECT_FALSE(t.operate(0, Zelmo::kActHu));  // the offer is gone
  EXPECT_TRUE(t.discard(0, "5s"));
}

TEST(Wins, WildCardStandsInForAMissingCard) {
  TableFixture t("wild_self.wall", kWildRules);
  ASSERT_TRUE(t.table->startDeal());
  EXPECT_EQ(t.table->piCard(), card("4s"));
  EXPECT_EQ(t.table->wildCard(), card("5s"));
  Zelmo::CMD_S_GameStart start = {};
  ASSERT_TRUE(t.last(0, Zelmo::SUB_S_GAME_START, start));
  EXPECT_EQ(wire::fieldValue(start.cbPiCard), card("4s"));
  EXPECT_EQ(wire::fieldValue(start.cbMagicCard), card("5s"));
  // Four hands of 13 and the turned pi card are gone, which leaves 55. The banker's first draw is
  // not yet taken off.
  EXPECT_EQ(wire::fieldValue(start.cbLeftCardCount), 108 - 52 - 1);
  EXPECT_EQ(t.table->pendingActions(0), Zelmo::kActHu);
  ASSERT_TRUE(t.operate(0, Zelmo::kActHu));
  const Zelmo::CMD_S_GameEnd end = t.gameEnd();
  // kRightYingHu is absent because the wild card stands in for another card here, so the value is
  // not doubled.
  EXPECT_EQ(wire::fieldValue(end.dwChiHuRight[0]), kRightPingHu | kRightZiMo);
  EXPECT_EQ(wire::fieldValue(end.lGameScore[0]), 6);
  // The settlement lists wild cards first.
  EXPECT_EQ(wire::fieldValue(end.cbCardData[0][0]), card("5s"));
}

TEST(Wins, WildCardWinOnADiscard) {
  TableFixture t("wild_discard.wall", kWildRules);
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.discard(0, "2p"));
  // Only the hu bit is tested, as the same discard may open other offers to this chair.
  EXPECT_TRUE(t.table->pendingActions(1) & Zelmo::kActHu);
  t.passAllBut({1});
  ASSERT_TRUE(t.operate(1, Zelmo::kActHu));
  const Zelmo::CMD_S_GameEnd end = t.gameEnd();
  EXPECT_EQ(wire::fieldValue(end.dwChiHuRight[1]), kRightPingHu);
  EXPECT_EQ(wire::fieldValue(end.dwChiHuRight[0]), kRightFangPao);
  EXPECT_EQ(wire::fieldValue(end.lGameScore[1]), 2);
  EXPECT_EQ(wire::fieldValue(end.lGameScore[0]), -2);
}

// Neither discard opens a claim, so each passes the turn straight on: chair 0 throws the wild
// card, chair 1 the pi card, and chair 2 wins on its draw.
TEST(Wins, WildAndPiDiscardsCannotBeClaimedAndScoreForTheirChair) {
  TableFixture t("wild_bao.wall", kWildRules);
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.discard(0, "5s"));  // the wild card: chair 3 holds two, yet no pung
  for (word chair = 0; chair < 4; ++chair) EXPECT_EQ(t.table->pendingActions(chair), 0u);
  EXPECT_EQ(t.table->current(), 1);
  ASSERT_TRUE(t.discard(1, "4s"));  // the pi card
  EXPECT_EQ(t.table->phase(), TablePhase::Turn);
  ASSERT_EQ(t.table->current(), 2);
  EXPECT_EQ(t.table->pendingActions(2), Zelmo::kActHu);
  ASSERT_TRUE(t.operate(2, Zelmo::kActHu));
  const Zelmo::CMD_S_GameEnd end = t.gameEnd();
  // Won without a wild card: the value doubles.
  EXPECT_EQ(wire::fieldValue(end.dwChiHuRight[2]), kRightPingHu | kRightZiMo | kRightYingHu);
  // The plain value 2 doubles to 4, and three chairs pay it: 3 * 4 = 12.
  EXPECT_EQ(wire::fieldValue(end.lHuScore[2]), 12);
  EXPECT_EQ(wire::fieldValue(end.cbBaoCount[0]), 1);
  EXPECT_EQ(wire::fieldValue(end.cbHuaCount[1]), 1);
  // The rest beside parts A and B: +6 for the wild, -1 for chair 1's pi card ...
  const SCORE expectedRest[4] = {6 - 1, 3 - 2, -2 - 1, -2 - 1};
  // The wild discard costs each other chair 2 and the pi discard 1. Chair 0 gets 6 and pays 1,
  // chair 1 gets 3 and pays 2, and chairs 2 and 3 pay 3 each, so this part sums to 0 by itself.
  for (int chair = 0; chair < 4; ++chair) {
    EXPECT_EQ(end.lGameScore[chair] - end.lHuScore[chair] - end.lGangScore[chair], expectedRest[chair]) << chair;
  }
  EXPECT_EQ(sum(end.lGameScore), 0);
}

// Big hands count 6 each and add up, so two make 12. Each special win then doubles: 6 * 2 * 2 = 24
// for the last case. kRightZiMo leaves the value at 2, as a self-drawn win earns more through its
// three payers.
TEST(HandValue, BigHandsAddAndSpecialWinsDouble) {
  struct Case {
    dword rights;
    int value;
  } cases[] = {
      {kRightPingHu, 2},
      {kRightPingHu | kRightZiMo, 2},
      {kRightQiDui, 6},
      {kRightPengPeng | kRightQingYiSe, 12},
      {kRightPingHu | kRightGangKai, 4},
      {kRightQiDui | kRightHaiDi | kRightYingHu, 24},
  };
  for (const Case& c : cases) EXPECT_EQ(handValue(c.rights), c.value) << std::hex << c.rights;
}

// A pair of 1p or 9p is enough, so these wins need no pair of 2, 5 or 8. A big hand replaces
// kRightPingHu: the one-suit hand is made of runs but reports only kRightQingYiSe. The last hand
// differs from the first in one card, 7s for 6s, which breaks the run and gives 0.
TEST(HandShape, ShapesFoundByTheCardLogic) {
  struct Case {
    const char* hand;
    dword rights;
  } cases[] = {
      {"123m 456m 789m 11p 456s", kRightPingHu},
      {"11m 22m 33s 44s 55p 66p 77p", kRightQiDui},
      {"111m 333m 555s 777p 99p", kRightPengPeng},
      {"222m 555m 888s 222p 55p", kRightPengPeng | kRightJiangJiang},
      {"123m 456m 789m 111m 99m", kRightQingYiSe},
      {"123m 456m 789m 11p 457s", 0},
  };
  // The scope is opened before the loop and lives past it, so every winShape call runs inside it.
  CardLogicScope scope(0, 0);
  for (const Case& c : cases) {
    BYTE counts[34] = {};
    // The index is suit * 9 + value - 1, so 5s, which is 0x15, counts at 9 + 5 - 1 = 13. The three
    // suits fill indexes 0 to 26 and the rest stay 0.
    for (BYTE b : cards(c.hand)) ++counts[(b >> 4) * 9 + (b & 15) - 1];
    EXPECT_EQ(winShape(counts, nullptr, 0, false), c.rights) << c.hand;
  }
}

}  // namespace
}  // namespace mahjong_test
