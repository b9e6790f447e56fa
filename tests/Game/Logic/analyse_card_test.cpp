// Winning-hand decomposition and waiting cards on hands written out.
#include <gtest/gtest.h>

#include "Game/Logic/CGameLogic.h"
#include "tests/Game/Logic/hand_notation.h"

namespace {

using zelmo_test::counts;
using zelmo_test::describe;
using zelmo_test::indexOf;
using zelmo_test::meld;
using zelmo_test::notationOf;

// Holds the return value of AnalyseCard beside the list it filled, so a test can check both from
// one call.
struct Analysed {
  bool found;
  Zelmo::AnalyseItemList items;
};

// `hand` holds only the concealed cards; melds are passed apart. Each call uses a fresh logic
// object, so a wild card set for one hand cannot affect the next.
Analysed analyse(const char* hand, const std::vector<Zelmo::CMD_WeaveItem>& melds = {}, const char* wild = "") {
  Zelmo::CGameLogic logic;
  if (*wild) logic.SetMagicIndex(indexOf(wild));
  Analysed a;
  a.found = logic.AnalyseCard(counts(hand).data(), melds.data(), static_cast<BYTE>(melds.size()), a.items);
  return a;
}

std::string waits(const char* hand, const std::vector<Zelmo::CMD_WeaveItem>& melds = {}, const char* wild = "") {
  Zelmo::CGameLogic logic;
  if (*wild) logic.SetMagicIndex(indexOf(wild));
  // Starts with a stale 1m, so an expected "" also proves that the search clears the list it is
  // given.
  std::vector<BYTE> out{0x01};
  logic.getTingCardHZ(counts(hand).data(), melds.data(), static_cast<BYTE>(melds.size()), out);
  return notationOf(out);
}

// In the expected text the number after the letter is the meld's kind in decimal, followed by its
// card and then the cards it covers. For a C1 run the named card is the lowest.
TEST(AnalyseCard, OneDecompositionWithItsMeldsInIndexOrder) {
  const Analysed a = analyse("123m456s789p111z55z");
  ASSERT_TRUE(a.found);
  EXPECT_EQ(describe(a.items),
            "eye 5z | C1 1m:123m | C1 4s:456s | C1 7p:789p | P8 1z:111z\n");
}

// 111222333m splits into three pungs or into three equal 123m runs. The whole text is compared, so
// the pung reading has to come first.
TEST(AnalyseCard, EveryDecompositionInCombinationOrder) {
  const Analysed a = analyse("111222333m789s55p");
  ASSERT_TRUE(a.found);
  EXPECT_EQ(describe(a.items),
            "eye 5p | P8 1m:111m | P8 2m:222m | P8 3m:333m | C1 7s:789s\n"
            "eye 5p | C1 1m:123m | C1 1m:123m | C1 1m:123m | C1 7s:789s\n");
}

// Three fixed melds leave one set and the pair, so five concealed cards suffice. The four-card K16
// still counts as one set.
TEST(AnalyseCard, FixedMeldsComeFirst) {
  const Analysed a = analyse("345m77z", {meld(0x08, 0x19), meld(0x02, 0x23), meld(0x10, 0x31)});
  ASSERT_TRUE(a.found);
  EXPECT_EQ(describe(a.items),
            "eye 7z | P8 9s:999s | C2 3p:324p | K16 1z:1111z | C1 3m:345m\n");
}

// With four melds only the pair is left to find. The 0x100 meld lists no cards in the text but
// still fills a set.
TEST(AnalyseCard, PairAloneBesideFourMelds) {
  const std::vector<Zelmo::CMD_WeaveItem> four = {meld(0x08, 0x01), meld(0x08, 0x02), meld(0x08, 0x03),
                                                  meld(0x100, 0x31)};
  Analysed a = analyse("66s", four);
  ASSERT_TRUE(a.found);
  EXPECT_EQ(describe(a.items), "eye 6s | P8 1m:111m | P8 2m:222m | P8 3m:333m | C256 1z:\n");
  EXPECT_FALSE(analyse("67s", four).found);
  a = analyse("6s7z", four, "7z");
  ASSERT_TRUE(a.found);
  // The eye names the real card 6s (0x16), not the wild 7z beside it; the flag tells that a wild
  // card took part. A pair of two wild cards sets the flag as well.
  EXPECT_EQ(a.items[0].cbEyeCard, 0x16);
  EXPECT_EQ(a.items[0].cbEyeIsMagic, 1);
  a = analyse("77z", four, "7z");
  ASSERT_TRUE(a.found);
  EXPECT_EQ(a.items[0].cbEyeIsMagic, 1);
}

TEST(AnalyseCard, WildCardsStandInForMeldsAndPair) {
  // 9s pairs with the wild card; no other split of the hand works.
  Analysed a = analyse("123m456s789p111z9s5z", {}, "5z");
  // Must hold before the loop, which would pass without checking anything on an empty list.
  ASSERT_TRUE(a.found);
  for (const auto& item : a.items) {
    EXPECT_EQ(item.cbEyeCard, 0x19) << describe(item);
    EXPECT_EQ(item.cbEyeIsMagic, 1);
  }
  // The wild card fills the gap of a run; its byte shows where it stands in.
  a = analyse("13m456s789p111z99s5z", {}, "5z");
  ASSERT_TRUE(a.found);
  EXPECT_EQ(describe(a.items[0]), "eye 9s | C1 1m:1m5z3m | C1 4s:456s | C1 7p:789p | P8 1z:111z");
}

// The concealed cards must number 3k+2 with k = 4 minus the melds: 14 with none, 11 with one, 2
// with four.
TEST(AnalyseCard, RefusesHandsOfTheWrongSize) {
  EXPECT_FALSE(analyse("123m456s789p111z5z").found);                    // 13 cards
  EXPECT_FALSE(analyse("123m456s789p111z555z").found);                  // 15 cards
  EXPECT_FALSE(analyse("123m456s789p11z").found);                       // 11 cards: 3k+2 but k + melds = 3
  EXPECT_FALSE(analyse("123m456s789p111z55z", {meld(0x08, 0x11)}).found);  // 14 cards beside a meld
  EXPECT_FALSE(analyse("13m456s789p111z99s", {}).found);                // incomplete
  Zelmo::CGameLogic logic;
  Zelmo::AnalyseItemList items;
  BYTE overfull[Zelmo::MAX_INDEX] = {};
  // 17 is also 3k+2, with k = 5, so the remainder alone would not refuse it.
  overfull[0] = 17;
  EXPECT_FALSE(logic.AnalyseCard(overfull, nullptr, 0, items));
  // Two cards would fit beside four melds, so the null meld pointer is what gets this refused.
  EXPECT_FALSE(logic.AnalyseCard(counts("55m").data(), nullptr, 4, items));  // melds missing
  EXPECT_TRUE(items.empty());
}

// For example, a drawn 5m gives 111 234 678 999 with 55 as the pair.
TEST(WaitingCards, NineGatesWaitsOnEveryCardOfItsSuit) {
  EXPECT_EQ(waits("1112345678999m"), "123456789m");
}

TEST(WaitingCards, SevenPairsAndPlainHands) {
  EXPECT_EQ(waits("1133m5577s99p113z"), "3z");  // seven pairs only
  EXPECT_EQ(waits("123m456s789p111z5z"), "5z");
  // Two cards beside four melds are already a full-sized hand, so nothing is awaited; the single
  // 1m on the next line waits for its pair.
  EXPECT_EQ(waits("23m", {meld(0x08, 0x11), meld(0x08, 0x12), meld(0x08, 0x13), meld(0x08, 0x14)}), "");
  EXPECT_EQ(waits("1m", {meld(0x08, 0x11), meld(0x08, 0x12), meld(0x08, 0x13), meld(0x08, 0x14)}), "1m");
  EXPECT_EQ(waits("19m19s19p1234567z"), "");  // neither a run of apart cards nor sets
}

TEST(WaitingCards, WildCardsWidenTheWait) {
  // Two wild cards and a finished hand: any card makes a pair with a wild card.
  const std::string all = waits("123m456s789p111z5z", {}, "5z");
  // Compares the length only: 34 cards plus four suit letters make 38 characters.
  EXPECT_EQ(all.size(), std::string("123456789m123456789s123456789p1234567z").size()) << all;
}

TEST(WaitingCards, ClearsTheListAndRefusesFullHands) {
  EXPECT_EQ(waits("123m456s789p111z55z"), "");  // 14 cards wait for nothing
}

}  // namespace
