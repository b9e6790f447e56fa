// Claims on a discard: who is offered what, and which claim wins when several answer.
#include <gtest/gtest.h>

#include "tests/server/mahjong/table_fixture.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace mahjong_test {
namespace {

using server::mahjong::TablePhase;

// Every test of this fixture starts with chair 0's 5m on the table and the claims of chairs 1 and
// 2 open. The constructor uses EXPECT because gtest's fatal assertions cannot be used in
// constructors.
struct ClaimsTest : ::testing::Test {
  ClaimsTest() : t("claims.wall", kPlainRules) {
    EXPECT_TRUE(t.table->startDeal());
    EXPECT_TRUE(t.discard(0, "5m"));
  }
  TableFixture t;
};

TEST_F(ClaimsTest, DiscardOffersChowToTheNextSeatOnlyAndPungToAnyone) {
  EXPECT_EQ(t.table->phase(), TablePhase::Claim);
  // While claims are open no chair has the turn.
  EXPECT_EQ(t.table->current(), INVALID_CHAIR);
  // Chair 1 holds 3m 4m 6m, so the 5m can be the middle of 4-5-6 or the top of 3-4-5. A low chow
  // would need 6m and 7m.
  EXPECT_EQ(t.table->pendingActions(1), Zelmo::kActChowMiddle | Zelmo::kActChowHigh);
  EXPECT_EQ(t.table->pendingActions(2), Zelmo::kActPung);
  // Chair 3 holds 6m 7m, but it sits before chair 0, not after it.
  EXPECT_EQ(t.table->pendingActions(3), 0u);
  Zelmo::CMD_S_OperateNotify notify = {};
  ASSERT_TRUE(t.last(2, Zelmo::SUB_S_OPERATE_NOTIFY, notify));
  EXPECT_EQ(wire::fieldValue(notify.dwActionMask), Zelmo::kActPung);
  EXPECT_EQ(wire::fieldValue(notify.cbActionCard), card("5m"));
}

// Runs the same claim in both orders, each on a fresh table, since a settled claim cannot be
// answered again.
TEST_F(ClaimsTest, PungBeatsChowWhicheverAnswersFirst) {
  for (bool pungFirst : {false, true}) {
    TableFixture fresh("claims.wall", kPlainRules);
    ASSERT_TRUE(fresh.table->startDeal());
    ASSERT_TRUE(fresh.discard(0, "5m"));
    if (pungFirst) {
      ASSERT_TRUE(fresh.operate(2, Zelmo::kActPung));
    }
    // This must be accepted even after the pung, so the table waits for every chair with an offer
    // before it settles the claim.
    ASSERT_TRUE(fresh.operate(1, Zelmo::kActChowMiddle));
    if (!pungFirst) {
      ASSERT_TRUE(fresh.operate(2, Zelmo::kActPung));
    }
    Zelmo::CMD_S_OperateResult result = {};
    ASSERT_TRUE(fresh.last(0, Zelmo::SUB_S_OPERATE_RESULT, result));
    EXPECT_EQ(wire::fieldValue(result.wOperateUser), 2);
    // The provider is the chair whose discard was taken, here chair 0.
    EXPECT_EQ(wire::fieldValue(result.wProvideUser), 0);
    EXPECT_EQ(wire::fieldValue(result.dwOperateCode), Zelmo::kActPung);
    EXPECT_EQ(wire::fieldValue(result.cbOperateCard), card("5m"));
    EXPECT_EQ(fresh.table->current(), 2);
    EXPECT_EQ(fresh.table->phase(), TablePhase::Turn);
    // The claimed card moves into the meld and leaves the discards of chair 0.
    EXPECT_TRUE(fresh.table->discards(0).empty());
    ASSERT_EQ(fresh.table->meldCount(2), 1);
    EXPECT_EQ(fresh.table->melds(2)[0].cbOpen, 1);
    EXPECT_EQ(fresh.table->melds(2)[0].wProvider, 0);
    // The pung's chair discards without drawing.
    EXPECT_TRUE(fresh.discard(2, "1m"));
  }
}

TEST_F(ClaimsTest, ChowTakesTheClaimedCardAndTheTwoNeighbours) {
  // Chair 2 has to pass first. Its pung would beat the chow, so until it answers chair 1's claim
  // could not settle at once.
  ASSERT_TRUE(t.operate(2, 0));
  const size_t before = t.sink.sent.size();
  ASSERT_TRUE(t.operate(1, Zelmo::kActChowHigh));
  EXPECT_GT(t.sink.sent.size(), before);
  ASSERT_EQ(t.table->meldCount(1), 1);
  EXPECT_EQ(t.table->melds(1)[0].dwKind, Zelmo::kActChowHigh);
  // A chow is recorded under the claimed card, not under its lowest one, which would be 3m.
  EXPECT_EQ(t.table->melds(1)[0].cbCard, card("5m"));
  const std::vector<BYTE> hand = t.table->hand(1);
  // The high chow uses up 3m and 4m. The 6m, which only the middle chow would need, stays in the
  // hand.
  EXPECT_EQ(std::count(hand.begin(), hand.end(), card("3m")), 0);
  EXPECT_EQ(std::count(hand.begin(), hand.end(), card("4m")), 0);
  EXPECT_EQ(std::count(hand.begin(), hand.end(), card("6m")), 1);
  EXPECT_EQ(t.table->current(), 1);
}

TEST_F(ClaimsTest, EveryonePassingGivesTheNextSeatItsDraw) {
  ASSERT_TRUE(t.operate(1, 0));
  ASSERT_TRUE(t.operate(2, 0));
  EXPECT_EQ(t.table->current(), 1);
  Zelmo::CMD_S_SendCard draw = {};
  ASSERT_TRUE(t.last(1, Zelmo::SUB_S_SEND_CARD, draw));
  EXPECT_EQ(wire::fieldValue(draw.wCurrentUser), 1);
  EXPECT_NE(wire::fieldValue(draw.cbCardData), 0);
  // The others see that a card was drawn, not which.
  ASSERT_TRUE(t.last(3, Zelmo::SUB_S_SEND_CARD, draw));
  // All chairs get the same kind of message, but for the others the card is masked and the action
  // mask is zero, so it does not reveal what the drawer may do.
  EXPECT_EQ(wire::fieldValue(draw.cbCardData), server::mahjong::kHiddenCard);
  EXPECT_EQ(wire::fieldValue(draw.dwActionMask), 0u);
  EXPECT_EQ(t.table->discards(0).size(), 1u);
}

TEST_F(ClaimsTest, RequestsThatWereNotOfferedAreRefusedWithoutChange) {
  // Messages sent, chair 1's hand and its offers are compared after the refusals, so a request
  // that is refused but still has an effect is caught.
  const size_t sent = t.sink.sent.size();
  const std::vector<BYTE> hand1 = t.table->hand(1);
  EXPECT_FALSE(t.operate(1, Zelmo::kActPung));            // chair 1 was offered chows only
  EXPECT_FALSE(t.operate(1, Zelmo::kActChowLow));         // not that chow
  EXPECT_FALSE(t.operate(1, Zelmo::kActChowMiddle | Zelmo::kActChowHigh));  // two at once
  EXPECT_FALSE(t.operate(3, 0));                          // chair 3 was offered nothing
  EXPECT_FALSE(t.operate(2, Zelmo::kActKong, "5m"));
  EXPECT_FALSE(t.operate(2, Zelmo::kActHu));
  EXPECT_FALSE(t.discard(1, "4m"));                       // nobody's turn to discard
  // The request is five bytes long. This one has four and the next has six, and neither may be
  // read as a valid pung.
  EXPECT_FALSE(t.send(2, Zelmo::SUB_C_OPERATE_CARD, {8, 0, 0, 0}));  // short
  EXPECT_FALSE(t.send(2, Zelmo::SUB_C_OPERATE_CARD, {8, 0, 0, 0, 0, 0}));  // long
  EXPECT_FALSE(t.send(2, 99, {}));
  // Chairs run from 0 to 3, so 4 is the first number out of range.
  EXPECT_FALSE(t.table->onGameMessage(4, Zelmo::SUB_C_OPERATE_CARD, nullptr, 0));
  EXPECT_EQ(t.sink.sent.size(), sent);
  EXPECT_EQ(t.table->hand(1), hand1);
  EXPECT_EQ(t.table->pendingActions(1), Zelmo::kActChowMiddle | Zelmo::kActChowHigh);
  // An answer is taken once.
  ASSERT_TRUE(t.operate(2, 0));
  // Chair 2 has already passed, so its pung is refused although chair 1 has yet to answer and the
  // claim is still open.
  EXPECT_FALSE(t.operate(2, Zelmo::kActPung));
}

TEST(TurnRequests, DiscardsOutOfTurnOrOfACardNotHeldAreRefused) {
  TableFixture t("claims.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  EXPECT_EQ(t.table->current(), 0);
  const size_t sent = t.sink.sent.size();
  EXPECT_FALSE(t.discard(1, "4m"));   // chair 1's card, chair 0's turn
  EXPECT_FALSE(t.discard(0, "4m"));   // not in chair 0's hand
  EXPECT_FALSE(t.send(0, Zelmo::SUB_C_OUT_CARD, {0x38}));  // not a card
  EXPECT_FALSE(t.send(0, Zelmo::SUB_C_OUT_CARD, {}));      // no card
  // The card is one chair 0 could discard, so the refusal rests on the extra byte alone.
  EXPECT_FALSE(t.send(0, Zelmo::SUB_C_OUT_CARD, {card("5m"), 0}));
  EXPECT_FALSE(t.operate(0, Zelmo::kActHu));   // not a winning hand
  EXPECT_FALSE(t.operate(0, Zelmo::kActKong, "9m"));
  EXPECT_EQ(t.sink.sent.size(), sent);
  // Thirteen dealt cards and the first draw: the refused requests took nothing from the hand.
  EXPECT_EQ(t.table->hand(0).size(), 14u);
  Zelmo::CMD_S_OutCard out = {};
  ASSERT_TRUE(t.discard(0, "9m"));
  ASSERT_TRUE(t.last(3, Zelmo::SUB_S_OUT_CARD, out));
  EXPECT_EQ(wire::fieldValue(out.wOutCardUser), 0);
  // A discard is shown to the other chairs with its real value, unlike a draw.
  EXPECT_EQ(wire::fieldValue(out.cbOutCardData), card("9m"));
}

TEST(TurnRequests, NothingIsTakenBeforeADealStarts) {
  TableFixture t("claims.wall", kPlainRules);
  EXPECT_FALSE(t.discard(0, "5m"));
  EXPECT_FALSE(t.operate(0, 0));
  EXPECT_TRUE(t.sink.sent.empty());
}

}  // namespace
}  // namespace mahjong_test
