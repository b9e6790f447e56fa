// Meld cards, the claims a discard allows, the kong search and action ranks.
#include <gtest/gtest.h>

#include "Game/Logic/CGameLogic.h"
#include "tests/Game/Logic/hand_notation.h"

namespace {

using zelmo_test::card;
using zelmo_test::counts;
using zelmo_test::indexOf;
using zelmo_test::meld;
using zelmo_test::notationOf;

// Renders what GetWeaveCard wrote as hand notation. Only the first n bytes are read, so a refused
// request with a count of 0 compares equal to the empty string; four bytes are room enough for a
// kong.
std::string weaveCards(const Zelmo::CGameLogic& logic, dword kind, BYTE c) {
  BYTE out[4] = {};
  const BYTE n = logic.GetWeaveCard(kind, c, out);
  return notationOf(std::vector<BYTE>(out, out + n));
}

TEST(WeaveCards, EachKindGivesItsCards) {
  Zelmo::CGameLogic logic;
  EXPECT_EQ(weaveCards(logic, 0x01, 0x13), "345s");
  // The defining card comes first, not in sorted order: 0x13 is 3s in the middle of the run, so 2s
  // and 4s follow it.
  EXPECT_EQ(weaveCards(logic, 0x02, 0x13), "324s");
  EXPECT_EQ(weaveCards(logic, 0x04, 0x13), "321s");
  EXPECT_EQ(weaveCards(logic, 0x08, 0x35), "555z");
  EXPECT_EQ(weaveCards(logic, 0x10, 0x09), "9999m");
  EXPECT_EQ(weaveCards(logic, 0x100, 0x31), "");  // honour chows take no cards from here
  EXPECT_EQ(weaveCards(logic, 0x20, 0x05), "");
  EXPECT_EQ(weaveCards(logic, 0x01, 0x18), "");  // a run past 9
  // Kind 0x04 makes the given card the top of the run, and 0x21 is 1p, so the two cards below it
  // do not exist.
  EXPECT_EQ(weaveCards(logic, 0x04, 0x21), "");
  EXPECT_EQ(weaveCards(logic, 0x01, 0x31), "");  // no honour runs
  EXPECT_EQ(weaveCards(logic, 0x08, 0x00), "");
}

// The expected value is an OR of the placements: 0x01 when the discard is the lowest card of the
// run, 0x02 when it is the middle one, 0x04 when it is the highest.
struct EatCase {
  const char* hand;
  const char* discard;
  const char* wild;  // "" for none
  dword expected;
};

class EatCard : public ::testing::TestWithParam<EatCase> {};

TEST_P(EatCard, AllowsThePlacementsHeld) {
  Zelmo::CGameLogic logic;
  // indexOf throws on an empty notation, so the call is skipped when the case names no wild card.
  if (*GetParam().wild) logic.SetMagicIndex(indexOf(GetParam().wild));
  const auto c = counts(GetParam().hand);
  EXPECT_EQ(logic.EstimateEatCard(c.data(), card(GetParam().discard)), GetParam().expected)
      << GetParam().hand << " + " << GetParam().discard;
}

// With 12456m in hand and 3m discarded, 45 gives 0x01, 24 gives 0x02 and 12 gives 0x04, together
// 0x07. In the last case 1m is not held, so only 345 and 234 remain and the result is 0x03.
INSTANTIATE_TEST_SUITE_P(
    Cases, EatCard,
    ::testing::Values(EatCase{"45m", "3m", "", 0x01}, EatCase{"24m", "3m", "", 0x02}, EatCase{"12m", "3m", "", 0x04},
                      EatCase{"12456m", "3m", "", 0x07}, EatCase{"89m", "7m", "", 0x01},
                      EatCase{"12s", "9m", "", 0x00},     // runs stay inside the suit
                      EatCase{"89m", "1s", "", 0x00}, EatCase{"12z", "3z", "", 0x00},  // honours never
                      EatCase{"45m", "3m", "3m", 0x00},   // the wild card is never eaten
                      EatCase{"45m6m", "3m", "5m", 0x00}, // a wild index inside the run blocks it
                      EatCase{"2456m", "3m", "6m", 0x03}));

// A pung needs at least two copies in hand, but a kong needs exactly three, so four held copies of
// 5m give nothing. 0x41 is a flower, which has no place in the count array.
TEST(PengGang, CountsOfTheDiscard) {
  Zelmo::CGameLogic logic;
  EXPECT_EQ(logic.EstimatePengCard(counts("55m").data(), 0x05), 0x08u);
  EXPECT_EQ(logic.EstimatePengCard(counts("5m").data(), 0x05), 0x00u);
  EXPECT_EQ(logic.EstimateGangCard(counts("555m").data(), 0x05), 0x10u);
  EXPECT_EQ(logic.EstimateGangCard(counts("55m").data(), 0x05), 0x00u);
  EXPECT_EQ(logic.EstimateGangCard(counts("5555m").data(), 0x05), 0x00u);
  EXPECT_EQ(logic.EstimatePengCard(counts("55m").data(), 0x41), 0x00u);
}

TEST(PengGang, NeverForTheWildCard) {
  Zelmo::CGameLogic logic;
  logic.SetMagicIndex(indexOf("5m"));
  EXPECT_EQ(logic.EstimatePengCard(counts("555m").data(), 0x05), 0x00u);
  EXPECT_EQ(logic.EstimateGangCard(counts("555m").data(), 0x05), 0x00u);
  EXPECT_EQ(logic.EstimateEatCard(counts("555m").data(), 0x31), 0x00u);
}

// The melds are a pung of 5s, a chow from 1p and a pung of 3z. The four 3p form a concealed kong
// and the single 5s extends its pung; 3p is listed first although 5s has the lower index, so
// concealed kongs come before added ones.
TEST(GangSearch, ConcealedKongsAndAddedPungs) {
  Zelmo::CGameLogic logic;
  const Zelmo::CMD_WeaveItem melds[] = {meld(0x08, 0x15), meld(0x01, 0x21), meld(0x08, 0x33)};
  Zelmo::tagGangCardResult result;
  EXPECT_EQ(logic.AnalyseGangCard(counts("5s3333p1z").data(), melds, 3, result), 0x10u);
  EXPECT_EQ(notationOf(std::vector<BYTE>(result.cbCards, result.cbCards + result.cbCount)), "3p5s");
  EXPECT_EQ(logic.AnalyseGangCard(counts("55s1z").data(), melds, 3, result), 0x00u);  // two copies: not a kong
  // The result object still held two cards from the call above, so the search has to reset the
  // count even when it finds nothing.
  EXPECT_EQ(result.cbCount, 0);
}

TEST(GangSearch, FourWildCardsAreNoKong) {
  Zelmo::CGameLogic logic;
  logic.SetMagicIndex(indexOf("7p"));
  Zelmo::tagGangCardResult result;
  // The search accepts two meld record types, so a bare nullptr would not say which one is meant;
  // the cast picks it.
  EXPECT_EQ(logic.AnalyseGangCard(counts("7777p12m").data(), static_cast<const Zelmo::CMD_WeaveItem*>(nullptr), 0,
                                  result),
            0x00u);
  EXPECT_EQ(result.cbCount, 0);
}

// The same pung of 5s is passed once as each record type, and both searches must report the one
// added kong.
TEST(GangSearch, BothMeldRecordsBehaveAlike) {
  Zelmo::CGameLogic logic;
  const Zelmo::CMD_WeaveItem wire[] = {meld(0x08, 0x15)};
  const Zelmo::tagWeaveItem own[] = {{0x08, 0x15, 0, 0}};
  Zelmo::tagGangCardResult a, b;
  const auto c = counts("5s1z");
  EXPECT_EQ(logic.AnalyseGangCard(c.data(), wire, 1, a), logic.AnalyseGangCard(c.data(), own, 1, b));
  EXPECT_EQ(a.cbCount, 1);
  EXPECT_EQ(a.cbCards[0], 0x15);
  EXPECT_EQ(b.cbCount, 1);
  EXPECT_EQ(b.cbCards[0], 0x15);
  // The array holds a single meld, so a count of 5 has to be refused before the melds are read.
  EXPECT_EQ(logic.AnalyseGangCard(c.data(), wire, 5, a), 0x00u);  // more melds than a hand holds
}

// The rank comes from the strongest action in the mask and is not a sum: 0x20 with 0x08 gives 4,
// not 4 + 2. An honour chow such as 0x100 ranks 0, the same as no action.
TEST(ActionRank, HighestActionWins) {
  Zelmo::CGameLogic logic;
  EXPECT_EQ(logic.GetUserActionRank(0x20 | 0x08), 4);
  EXPECT_EQ(logic.GetUserActionRank(0x10 | 0x01), 3);
  EXPECT_EQ(logic.GetUserActionRank(0x08 | 0x04), 2);
  EXPECT_EQ(logic.GetUserActionRank(0x02), 1);
  EXPECT_EQ(logic.GetUserActionRank(0x100), 0);
  EXPECT_EQ(logic.GetUserActionRank(0x00), 0);
  Zelmo::CChiHuRight right;
  right = 0x7;
  EXPECT_EQ(logic.GetChiHuActionRank(right), 0);
}

// A chow kind is exactly one of the nine codes. Masks that combine two of them, such as 0x03 or
// 0x300, are rejected even though each bit alone is accepted.
TEST(ChowKinds, PlainAndHonourChows) {
  for (dword k : {0x01u, 0x02u, 0x04u, 0x100u, 0x200u, 0x400u, 0x800u, 0x1000u, 0x2000u}) EXPECT_TRUE(Zelmo::isChowKind(k));
  for (dword k : {0x00u, 0x03u, 0x08u, 0x10u, 0x20u, 0x300u, 0x4000u}) EXPECT_FALSE(Zelmo::isChowKind(k));
}

}  // namespace
