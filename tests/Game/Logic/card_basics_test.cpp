// Card bytes, indices and counters; hand edits; sorting; the card table; meld records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Game/Logic/CGameLogic.h"
#include "engine/core/log_capture.h"
#include "tests/Game/Logic/hand_notation.h"

namespace {

using zelmo_test::card;
using zelmo_test::cards;
using zelmo_test::counts;
using zelmo_test::indexOf;
using zelmo_test::notationOf;

// The high half of a byte is the row and the low half the value: rows 0 to 2 run from 1 to 9, row
// 3 to 7 and row 4 to 8. The bytes sit on the edges, such as 0x37 valid and 0x38 not.
TEST(CardBytes, ValidityFollowsTheFiveRows) {
  Zelmo::CGameLogic logic;
  for (BYTE b : {0x01, 0x09, 0x11, 0x19, 0x21, 0x29, 0x31, 0x37, 0x41, 0x48}) EXPECT_TRUE(logic.IsValidCard(b)) << int(b);
  for (BYTE b : {0x00, 0x0A, 0x10, 0x1A, 0x2A, 0x38, 0x40, 0x49, 0x51, 0xFF}) EXPECT_FALSE(logic.IsValidCard(b)) << int(b);
}

TEST(CardBytes, IndexConversionBothWays) {
  Zelmo::CGameLogic logic;
  // Three suits of nine take indices 0 to 26 and the row 0x31 to 0x37 takes 27 to 33, so 33 is 27
  // + 6, or 0x37. Likewise 0x21 opens the third suit at 18.
  EXPECT_EQ(logic.SwitchToCardData(33), 0x37);
  EXPECT_EQ(logic.SwitchToCardIndex(0x21), 18);
  for (BYTE i = 0; i < Zelmo::MAX_INDEX; i++) EXPECT_EQ(logic.SwitchToCardIndex(logic.SwitchToCardData(i)), i);
  // No index: flowers, invalid bytes; no card above index 33.
  EXPECT_EQ(logic.SwitchToCardIndex(0x41), Zelmo::MAX_INDEX);
  // This row ends at 0x37, so its next byte must not run on to a further index.
  EXPECT_EQ(logic.SwitchToCardIndex(0x38), Zelmo::MAX_INDEX);
  EXPECT_EQ(logic.SwitchToCardIndex(0x00), Zelmo::MAX_INDEX);
  // The two directions report failure differently: 0 stands for no card, MAX_INDEX for no index.
  EXPECT_EQ(logic.SwitchToCardData(34), 0);
  // The colour counts from one: the high half of 0x27 is 2, giving 3, and 0x43 gives 5.
  EXPECT_EQ(logic.GetCardColor(0x27), 3);
  EXPECT_EQ(logic.GetCardValue(0x27), 7);
  EXPECT_EQ(logic.GetCardColor(0x43), 5);
}

TEST(CardCounters, ListToCountersAndBack) {
  Zelmo::CGameLogic logic;
  const auto hand = cards("1123m9s77z");
  // Left uninitialised, so the memcmp below also proves that the conversion writes the counters of
  // cards that are not in the list.
  BYTE c[Zelmo::MAX_INDEX];
  EXPECT_EQ(logic.SwitchToCardIndex(hand.data(), static_cast<BYTE>(hand.size()), c), hand.size());
  EXPECT_EQ(0, std::memcmp(c, counts("1123m9s77z").data(), Zelmo::MAX_INDEX));
  EXPECT_EQ(logic.GetCardCount(c), 7);
  BYTE out[Zelmo::MAX_COUNT];
  const BYTE n = logic.SwitchToCardData(c, out);
  EXPECT_EQ(notationOf(std::vector<BYTE>(out, out + n)), "1123m9s77z");
}

// 5z has index 31 but comes before 1m at index 0; the other cards keep their index order.
TEST(CardCounters, WildCardsComeFirstEvenWithAHigherIndex) {
  Zelmo::CGameLogic logic;
  logic.SetMagicIndex(indexOf("5z"));
  const auto c = counts("19m55z3p");
  BYTE out[Zelmo::MAX_COUNT];
  const BYTE n = logic.SwitchToCardData(c.data(), out);
  EXPECT_EQ(notationOf(std::vector<BYTE>(out, out + n)), "55z19m3p");
}

TEST(CardCounters, RefusesBadListsAndOverfullCounters) {
  Zelmo::CGameLogic logic;
  BYTE c[Zelmo::MAX_INDEX];
  const BYTE flower[] = {0x01, 0x41};
  // One card without an index refuses the whole list, and the counters end up empty instead of
  // keeping the 1m before it.
  EXPECT_EQ(logic.SwitchToCardIndex(flower, 2, c), 0);
  EXPECT_EQ(logic.GetCardCount(c), 0);
  const BYTE many[15] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
  EXPECT_EQ(logic.SwitchToCardIndex(many, 15, c), 0);
  BYTE full[Zelmo::MAX_INDEX] = {};
  // A list of 15 cards would not fit the output buffer, so the call must refuse before writing.
  full[0] = 15;
  BYTE out[Zelmo::MAX_COUNT];
  EXPECT_EQ(logic.SwitchToCardData(full, out), 0);
}

TEST(WildAndPiCards, NoneUntilSet) {
  Zelmo::CGameLogic logic;
  EXPECT_EQ(logic.GetMagicIndex(), Zelmo::MAX_INDEX);
  EXPECT_EQ(logic.getHuaPaiIndex(), Zelmo::MAX_INDEX);
  EXPECT_FALSE(logic.IsMagicCard(0x01));
  EXPECT_FALSE(logic.isHuaPai(0x01));
  // The unset pi index and the index of 0x41 are both MAX_INDEX, so comparing the two alone would
  // report a match.
  EXPECT_FALSE(logic.isHuaPai(0x41));  // a card without index is never the pi card
  logic.SetMagicIndex(indexOf("5z"));
  logic.setHuaPaiIndex(indexOf("2s"));
  EXPECT_TRUE(logic.IsMagicCard(0x35));
  EXPECT_FALSE(logic.IsMagicCard(0x34));
  EXPECT_TRUE(logic.isHuaPai(0x12));
  logic.SetMagicIndex(40);  // out of range: refused
  EXPECT_EQ(logic.GetMagicIndex(), indexOf("5z"));
  // MAX_INDEX lies outside the card range too, but it is accepted because it means no wild card;
  // 40 above was refused and left 5z in place.
  logic.SetMagicIndex(Zelmo::MAX_INDEX);
  EXPECT_FALSE(logic.IsMagicCard(0x35));
}

TEST(CounterRemoval, OneAndManyAllOrNothing) {
  Zelmo::CGameLogic logic;
  auto c = counts("1123m");
  EXPECT_TRUE(logic.RemoveCard(c.data(), 0x01));
  EXPECT_EQ(notationOf(c), "123m");
  EXPECT_FALSE(logic.RemoveCard(c.data(), 0x09));
  EXPECT_FALSE(logic.RemoveCard(c.data(), 0x41));
  // 1m, 2m and 3m are held and 9m is not, so the call fails only at its last card, after the
  // earlier ones could have been taken.
  const auto take = cards("12m3m9m");
  EXPECT_FALSE(logic.RemoveCard(c.data(), take.data(), static_cast<BYTE>(take.size())));
  EXPECT_EQ(notationOf(c), "123m");  // the first three were put back
  // The order of the cards to remove does not matter: 3m is named before 1m.
  const auto ok = cards("31m");
  EXPECT_TRUE(logic.RemoveCard(c.data(), ok.data(), 2));
  EXPECT_EQ(notationOf(c), "2m");
}

TEST(ListRemoval, KeepsTheRestPackedInOrder) {
  Zelmo::CGameLogic logic;
  // Two copies of 5m with one to remove: the first goes, the later one stays behind 1s and 2s. The
  // freed places at the end become zero.
  auto hand = cards("5m12s5m7z");
  const auto take = cards("5m7z");
  ASSERT_TRUE(logic.RemoveValueCard(hand.data(), 5, take.data(), 2));
  EXPECT_EQ(notationOf(std::vector<BYTE>(hand.begin(), hand.begin() + 3)), "12s5m");
  EXPECT_EQ(hand[3], 0);
  EXPECT_EQ(hand[4], 0);
}

TEST(ListRemoval, MissingCardLeavesTheListUntouched) {
  Zelmo::CGameLogic logic;
  auto hand = cards("5m12s");
  const auto before = hand;
  const auto take = cards("5m9p");
  EXPECT_FALSE(logic.RemoveValueCard(hand.data(), 3, take.data(), 2));
  EXPECT_EQ(hand, before);
  // Only one 5m is held, so checking that each card is present is not enough; copies must be
  // counted.
  const auto twice = cards("55m");
  EXPECT_FALSE(logic.RemoveValueCard(hand.data(), 3, twice.data(), 2));
  EXPECT_EQ(hand, before);
  // `take` has two entries and `hand` three, so both calls must refuse on the count before reading
  // the lists that far.
  EXPECT_FALSE(logic.RemoveValueCard(hand.data(), 3, take.data(), 4));  // more than held
  EXPECT_FALSE(logic.RemoveValueCardOne(hand.data(), 15, 0x05));        // count above 14
  EXPECT_EQ(hand, before);
}

TEST(ListRemoval, OneCopyOrAllCopies) {
  Zelmo::CGameLogic logic;
  auto hand = cards("3m4z3m3m8p");
  EXPECT_TRUE(logic.RemoveValueCardOne(hand.data(), 5, 0x03));
  EXPECT_EQ(notationOf(std::vector<BYTE>(hand.begin(), hand.begin() + 4)), "4z33m8p");
  // Returns how many cards remain, not how many were removed: four cards less two copies leave 2.
  // A caller must carry that number on as the new length.
  EXPECT_EQ(logic.RemoveValueCardAll(hand.data(), 4, 0x03), 2);
  EXPECT_EQ(notationOf(std::vector<BYTE>(hand.begin(), hand.begin() + 2)), "4z8p");
  EXPECT_EQ(logic.RemoveValueCardAll(hand.data(), 2, 0x09), 2);  // none held: count unchanged
  EXPECT_EQ(logic.RemoveValueCardAll(hand.data(), 2, 0x0A), 2);  // invalid card
}

TEST(Sorting, WildCardsFirstThenAscending) {
  Zelmo::CGameLogic logic;
  logic.SetMagicIndex(indexOf("5z"));
  // By byte value alone the order would be 3m, 2s, 5z; the wild card moves to the front whatever
  // its byte.
  BYTE hand[] = {0x12, 0x35, 0x03};
  ASSERT_TRUE(logic.SortCardList(hand, 3));
  EXPECT_EQ(notationOf(std::vector<BYTE>(hand, hand + 3)), "5z3m2s");
  auto mixed = cards("9p5z1m7s5z2m");
  ASSERT_TRUE(logic.SortCardList(mixed.data(), static_cast<BYTE>(mixed.size())));
  EXPECT_EQ(notationOf(mixed), "55z12m7s9p");
}

TEST(Sorting, RefusesEmptyAndOverlongLists) {
  Zelmo::CGameLogic logic;
  BYTE hand[15] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4};
  // An empty list is refused as well, so false does not by itself mean that a list was too long.
  EXPECT_FALSE(logic.SortCardList(hand, 0));
  EXPECT_FALSE(logic.SortCardList(hand, 15));
  EXPECT_EQ(hand[0], 9);
}

// Each suit is four runs of 1 to 9, or 36 entries: index 9 starts over at 1m, 36 begins the second
// suit and 107 is the last 9p.
TEST(CardTable, RunsOfThreeSuitsThenZeros) {
  const BYTE* table = Zelmo::CGameLogic::m_cbCardDataArray;
  EXPECT_EQ(table[0], 0x01);
  EXPECT_EQ(table[8], 0x09);
  EXPECT_EQ(table[9], 0x01);
  EXPECT_EQ(table[36], 0x11);
  EXPECT_EQ(table[107], 0x29);
  EXPECT_TRUE(std::all_of(table + 108, table + 136, [](BYTE b) { return b == 0; }));
}

TEST(CardTable, RandomDealIsAPermutationOfTheFirstEntries) {
  Zelmo::CGameLogic logic;
  std::srand(7);
  BYTE deal[108];
  logic.RandCardData(deal, 108);
  std::vector<BYTE> got(deal, deal + 108), want(Zelmo::CGameLogic::m_cbCardDataArray,
                                                Zelmo::CGameLogic::m_cbCardDataArray + 108);
  // Sorting both sides shows that no card was lost or duplicated by the shuffle; it says nothing
  // about how random the order is.
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

// The fields take 4 + 1 + 1 + 2 bytes with no gaps, and memcpy relies on that to fit the 8-byte
// buffer. Low bytes come first: kind 0x210 gives 10 02 00 00 and provider 0x0302 gives 02 03.
// Reordering or widening a field breaks the layout.
TEST(WeaveRecord, PackedLittleEndianBytes) {
  Zelmo::CMD_WeaveItem item{};
  item.dwKind = 0x00000210;
  item.cbCard = 0x15;
  item.cbOpen = 1;
  item.wProvider = 0x0302;
  BYTE bytes[8];
  std::memcpy(bytes, &item, sizeof(item));
  const BYTE expected[8] = {0x10, 0x02, 0x00, 0x00, 0x15, 0x01, 0x02, 0x03};
  EXPECT_EQ(0, std::memcmp(bytes, expected, 8));
}

TEST(FailureHandling, BadInputFailsQuietly) {
  Zelmo::CGameLogic logic;
  // Created before the first bad call, so that the check at the end covers the log output of all
  // of them.
  engine::LogCapture capture;
  BYTE c[Zelmo::MAX_INDEX] = {};
  // Twenty copies of one card overfill the hand, so each call taking these counters meets either a
  // bad total or a bad card.
  c[3] = 20;
  BYTE list[14] = {0x0A, 0x41, 0x00};
  Zelmo::AnalyseItemList items;
  std::vector<BYTE> waits;
  Zelmo::tagGangCardResult gang;
  EXPECT_FALSE(logic.RemoveCard(c, 0x0A));
  EXPECT_FALSE(logic.RemoveValueCard(list, 3, list, 1));
  EXPECT_FALSE(logic.AnalyseCard(c, nullptr, 0, items));
  logic.getTingCardHZ(c, nullptr, 0, waits);
  EXPECT_TRUE(waits.empty());
  EXPECT_EQ(logic.AnalyseGangCard(c, static_cast<const Zelmo::CMD_WeaveItem*>(nullptr), 0, gang), 0u);
  EXPECT_EQ(logic.EstimateEatCard(c, 0x0A), 0u);
  EXPECT_FALSE(logic.IsQiXiaoDui(c, nullptr, 0, 0x01));
  EXPECT_TRUE(capture.lines().empty());
}

TEST(Singleton, InstanceCreatesTheOneLogic) {
  Zelmo::CGameLogic* logic = Zelmo::CGameLogic::Instance();
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(logic, Zelmo::CGameLogic::Instance());
  EXPECT_EQ(logic->GetMagicIndex(), Zelmo::MAX_INDEX);
  // Deleting the object must also reset the stored pointer, or pInstance() would hand out a
  // dangling one. It also keeps settings from leaking into other tests.
  delete logic;
  EXPECT_EQ(Zelmo::CGameLogic::pInstance(), nullptr);
}

}  // namespace
