// AnalyseCard against an independent brute-force search on random hands, and the pruned
// decomposition search against the plain enumeration (same items, same order).
#include <gtest/gtest.h>

#include <cstring>

#include "Game/Logic/CGameLogic.h"
#include "Game/Logic/HandAnalysis.h"
#include "tests/Game/Logic/brute_force_hand.h"
#include "tests/Game/Logic/random_hands.h"

namespace {

using zelmo_test::RandomHand;

// Splits the hand the way the search wants it: real cards in counters, wild cards as a number. The
// wild index's counter is zeroed because those cards are already in `hand.wilds`; left in place
// they would count twice, once as real cards.
bool bruteForce(const RandomHand& hand) {
  std::array<int, 34> real{};
  for (int i = 0; i < 34; i++) real[i] = (i == hand.magicIndex) ? 0 : hand.counts[i];
  // Each meld already fills one of the four sets: two melds leave two sets and the pair to find, 8
  // cards.
  return zelmo_test::bruteForceComplete(real, hand.wilds, 4 - static_cast<int>(hand.melds.size()));
}

// Unlike bruteForce, this passes the counters whole, wild cards included; SetMagicIndex must come
// first so that the logic can tell them apart. The decompositions are dropped, since only the yes
// or no is compared.
bool analyseComplete(const RandomHand& hand) {
  Zelmo::CGameLogic logic;
  logic.SetMagicIndex(hand.magicIndex);
  Zelmo::AnalyseItemList items;
  return logic.AnalyseCard(hand.counts.data(), hand.melds.data(), static_cast<BYTE>(hand.melds.size()),
                           items);
}

std::string label(const RandomHand& hand) {
  // MAX_INDEX stands for a hand without a wild card, so it is tested before cardOfIndex is asked
  // for a card.
  return zelmo_test::notationOf(hand.counts) + " wild " +
         (hand.magicIndex < Zelmo::MAX_INDEX
              ? zelmo_test::notationOf(std::vector<BYTE>{Zelmo::cardOfIndex(hand.magicIndex)})
              : std::string("none")) +
         " melds " + std::to_string(hand.melds.size());
}

struct AgreementCase {
  unsigned seed;
  bool buildFromSets;
  int hands;
};

class AnalyseAgreesWithBruteForce : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(AnalyseAgreesWithBruteForce, OnRandomHands) {
  std::mt19937 rng(GetParam().seed);
  int complete = 0;
  for (int n = 0; n < GetParam().hands; n++) {
    const RandomHand hand = zelmo_test::randomHand(rng, GetParam().buildFromSets);
    const bool expected = bruteForce(hand);
    complete += expected ? 1 : 0;
    ASSERT_EQ(analyseComplete(hand), expected) << label(hand);
  }
  // The built hands are complete by construction; drawn hands mostly are not.
  if (GetParam().buildFromSets) {
    // Without this count, two checks that both answered false for everything would still agree and
    // pass.
    EXPECT_EQ(complete, GetParam().hands);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnalyseAgreesWithBruteForce,
                         ::testing::Values(AgreementCase{1, false, 4000}, AgreementCase{2, false, 4000},
                                           AgreementCase{3, true, 3000}, AgreementCase{4, true, 3000}));

// Hands one card short: waiting cards agree with the brute force too.
TEST(AnalyseAgreesWithBruteForce, WaitingCardsOfShortHands) {
  std::mt19937 rng(11);
  for (int n = 0; n < 150; n++) {
    const RandomHand hand = zelmo_test::randomHand(rng, true, true);
    Zelmo::CGameLogic logic;
    logic.SetMagicIndex(hand.magicIndex);
    // No index is skipped, not even a card the hand already holds four of, so a counter may go
    // past four.
    for (BYTE i = 0; i < Zelmo::MAX_INDEX; i++) {
      RandomHand plus = hand;
      plus.counts[i]++;
      // bruteForce ignores the wild index's counter and reads only `wilds`, so a drawn wild card
      // must be added in both places or it would vanish from the expected answer.
      if (i == hand.magicIndex) plus.wilds++;
      Zelmo::AnalyseItemList items;
      const bool found = logic.AnalyseCard(plus.counts.data(), plus.melds.data(),
                                           static_cast<BYTE>(plus.melds.size()), items);
      ASSERT_EQ(found, bruteForce(plus)) << label(plus);
    }
  }
}

// The waiting-card search stops at the first decomposition; its answer must still be
// the brute force's (or one of the special shapes).
TEST(AnalyseAgreesWithBruteForce, WaitingCardSearch) {
  std::mt19937 rng(12);
  for (int n = 0; n < 150; n++) {
    // Two hands in three are built from sets; those with n = 0, 3, 6 and so on are drawn at
    // random.
    const RandomHand hand = zelmo_test::randomHand(rng, n % 3 != 0, true);
    Zelmo::CGameLogic logic;
    logic.SetMagicIndex(hand.magicIndex);
    const BYTE meldCount = static_cast<BYTE>(hand.melds.size());
    std::vector<BYTE> expected;
    for (BYTE i = 0; i < Zelmo::MAX_INDEX; i++) {
      RandomHand plus = hand;
      plus.counts[i]++;
      if (i == hand.magicIndex) plus.wilds++;
      const BYTE c = Zelmo::cardOfIndex(i);
      // The shape checks take the hand without the drawn card and the card apart, so they get
      // `hand`, not `plus`. isShiSanLan is given no melds, hence the test for none before it.
      const bool shape = logic.IsQiXiaoDui(hand.counts.data(), hand.melds.data(), meldCount, c) ||
                         (meldCount == 0 && logic.isShiSanLan(hand.counts.data(), c)) ||
                         logic.isLuanFeng(hand.counts.data(), hand.melds.data(), meldCount, c);
      if (shape || bruteForce(plus)) expected.push_back(c);
    }
    std::vector<BYTE> waits;
    logic.getTingCardHZ(hand.counts.data(), hand.melds.data(), meldCount, waits);
    ASSERT_EQ(zelmo_test::notationOf(waits), zelmo_test::notationOf(expected)) << label(hand);
  }
}

// Runs both enumerations on the same input and compares the lists. A failing ASSERT leaves only
// this helper, so the calling loops go on to their next hand.
void expectSameLists(const RandomHand& hand) {
  const BYTE k = static_cast<BYTE>(4 - hand.melds.size());
  // With four melds no set is left to search for, and the hand is passed over.
  if (k == 0) return;
  Zelmo::tagAnalyseItem fixed;
  // memset clears padding as well as fields; the items are compared byte by byte below, where
  // stray bytes could show up as a difference.
  std::memset(&fixed, 0, sizeof(fixed));
  Zelmo::AnalyseItemList pruned, plain;
  Zelmo::HandAnalysis::analyse(hand.counts.data(), hand.magicIndex, k, fixed,
                               Zelmo::HandAnalysis::Enumeration::Pruned, pruned);
  Zelmo::HandAnalysis::analyse(hand.counts.data(), hand.magicIndex, k, fixed,
                               Zelmo::HandAnalysis::Enumeration::Plain, plain);
  // The text comparison comes first because it gives a readable failure; memcmp then catches
  // differences the notation does not show.
  ASSERT_EQ(zelmo_test::describe(pruned), zelmo_test::describe(plain)) << label(hand);
  ASSERT_EQ(pruned.size(), plain.size());
  for (size_t i = 0; i < pruned.size(); i++) {
    ASSERT_EQ(0, std::memcmp(&pruned[i], &plain[i], sizeof(Zelmo::tagAnalyseItem)))
        << label(hand) << " item " << i;
  }
}

TEST(PrunedEnumeration, YieldsThePlainListInOrder) {
  std::mt19937 rng(21);
  for (int n = 0; n < 250; n++) expectSameLists(zelmo_test::randomHand(rng, n % 2 == 0));
}

TEST(PrunedEnumeration, YieldsThePlainListForManyWildCards) {
  std::mt19937 rng(22);
  int checked = 0;
  // Only hands with three or more wild cards count, so the loop ends after 40 comparisons, however
  // many hands it draws. `checked` also picks the kind of hand, giving 20 built and 20 drawn.
  while (checked < 40) {
    const RandomHand hand = zelmo_test::randomHand(rng, checked % 2 == 0);
    if (hand.wilds < 3) continue;
    expectSameLists(hand);
    checked++;
  }
}

// Hands where candidates of wild cards alone make most of the list: three or four wild
// cards beside dense runs and pungs, and the same with a fixed meld.
TEST(PrunedEnumeration, YieldsThePlainListForTheHeaviestWildHands) {
  // Each hand holds 14 - 3 * melds cards: "12344m777z" has 8 beside two melds.
  const struct {
    const char* hand;
    int melds;
    size_t decompositions;  // 0: not pinned
  } cases[] = {
      {"33344455566m777z", 0, 614},   // three wild cards
      {"3334455566m2s777z", 0, 62},   // three wild cards, slow in the search rather than the list
      {"5556667788p7777z", 0, 1419},  // four wild cards
      {"4455566677p7777z", 0, 1150}, {"6667888s2367777z", 0, 0},  // four wild cards, no decomposition
      {"12344556m777z", 1, 0},       {"12344m777z", 2, 0},       {"1p7777z", 3, 0},
  };
  for (const auto& c : cases) {
    RandomHand hand;
    hand.counts = zelmo_test::counts(c.hand);
    hand.magicIndex = zelmo_test::indexOf("7z");
    // 7z is the wild card in every case, so the sevens before the z give the number: 777z makes
    // three.
    hand.wilds = hand.counts[hand.magicIndex];
    // The melds' contents never reach the enumeration; only their number does, through the count
    // of sets still needed.
    for (int m = 0; m < c.melds; m++) hand.melds.push_back(zelmo_test::meld(0x08, 0x31));
    expectSameLists(hand);
    // Comparing the two lists cannot notice both changing alike; the pinned size can.
    if (c.decompositions != 0) {
      Zelmo::tagAnalyseItem fixed;
      std::memset(&fixed, 0, sizeof(fixed));
      Zelmo::AnalyseItemList items;
      Zelmo::HandAnalysis::analyse(hand.counts.data(), hand.magicIndex, static_cast<BYTE>(4 - c.melds), fixed,
                                   Zelmo::HandAnalysis::Enumeration::Pruned, items);
      EXPECT_EQ(items.size(), c.decompositions) << c.hand;
    }
  }
}

}  // namespace
