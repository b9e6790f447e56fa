// Seven pairs, thirteen apart, all honours, one suit, all three suits, and the shapes
// read from a decomposition (all pungs, terminals in every set, 2-5-8 pungs).
#include <iterator>
#include <gtest/gtest.h>

#include "Game/Logic/CGameLogic.h"
#include "tests/Game/Logic/hand_notation.h"

namespace {

using zelmo_test::card;
using zelmo_test::counts;
using zelmo_test::indexOf;
using zelmo_test::meld;

// The hand leaves out the current card, which is passed separately: 13 cards in hand and the
// current one make 14.
struct ShapeCase {
  const char* hand;
  const char* current;
  const char* wild;  // "" for none
  bool expected;
};

// MAX_INDEX stands for no wild card. The logic object is changed in place, so callers may ignore
// the returned reference.
Zelmo::CGameLogic& logicWithWild(Zelmo::CGameLogic& logic, const char* wild) {
  logic.SetMagicIndex(*wild ? indexOf(wild) : Zelmo::MAX_INDEX);
  return logic;
}

class SevenPairs : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SevenPairs, OddCardsAgainstWildCards) {
  Zelmo::CGameLogic logic;
  logicWithWild(logic, GetParam().wild);
  EXPECT_EQ(logic.IsQiXiaoDui(counts(GetParam().hand).data(), nullptr, 0, card(GetParam().current)),
            GetParam().expected)
      << GetParam().hand << " + " << GetParam().current;
}

// Cards left over after pairing must be covered by wild cards. With 7z wild, 137z and a current 5z
// leave 1z, 3z and 5z against one wild card and fail, while 9p, 1z and 3z against three wild cards
// pass.
INSTANTIATE_TEST_SUITE_P(Cases, SevenPairs,
                         ::testing::Values(ShapeCase{"1133m5577s99p113z", "3z", "", true},
                                           ShapeCase{"1133m5577s99p113z", "1z", "", false},
                                           ShapeCase{"1111m5577s99p113z", "3z", "", true},  // four alike are two pairs
                                           ShapeCase{"1133m5577s99p137z", "5z", "7z", false},
                                           ShapeCase{"1133m5577s99p177z", "3z", "7z", true},
                                           ShapeCase{"1133m5577s9p1777z", "3z", "7z", true}));

// The hand and the current 9p form five clean pairs, so the single meld alone is what rules the
// shape out.
TEST(SevenPairs, NeverBesideMelds) {
  Zelmo::CGameLogic logic;
  const Zelmo::CMD_WeaveItem melds[] = {meld(0x08, 0x31)};
  EXPECT_FALSE(logic.IsQiXiaoDui(counts("1133m5577s9p").data(), melds, 1, 0x29));
}

class ThirteenApart : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ThirteenApart, CardsOfASuitThreeOrSixApart) {
  Zelmo::CGameLogic logic;
  logicWithWild(logic, GetParam().wild);
  EXPECT_EQ(logic.isShiSanLan(counts(GetParam().hand).data(), card(GetParam().current)), GetParam().expected)
      << GetParam().hand << " + " << GetParam().current;
}

// In the wild case the 5s in hand and the current 5s would be a pair if counted; both are wild and
// drop out of the check. In the last case 4m fits between 1m and 7m with a gap of three on each
// side.
INSTANTIATE_TEST_SUITE_P(Cases, ThirteenApart,
                         ::testing::Values(ShapeCase{"147m25s36p123456z", "7z", "", true},
                                           ShapeCase{"147m25s36p123456z", "3m", "", false},  // 1 and 3 too close
                                           ShapeCase{"147m25s36p123456z", "1z", "", false},  // a pair
                                           ShapeCase{"147m25s36p12345z", "7z", "", false},   // 13 cards
                                           ShapeCase{"147m25s36p123456z", "5s", "5s", true},  // wild cards ignored
                                           ShapeCase{"17m258s36p123456z", "4m", "", true}));

TEST(AllHonours, HandMeldsAndCurrentCard) {
  Zelmo::CGameLogic logic;
  const Zelmo::CMD_WeaveItem pung[] = {meld(0x08, 0x33)};
  const Zelmo::CMD_WeaveItem chow[] = {meld(0x01, 0x01)};
  const Zelmo::CMD_WeaveItem suitPung[] = {meld(0x08, 0x13)};
  // No sets or pairs are required: the hand is mostly single honours, and it is enough that every
  // card and meld is an honour.
  EXPECT_TRUE(logic.isLuanFeng(counts("1245677z").data(), pung, 1, 0x31));
  EXPECT_FALSE(logic.isLuanFeng(counts("1245677z").data(), pung, 1, 0x01));
  // A meld is judged like the hand, so a chow of 1m or a pung of 3s breaks the shape although the
  // concealed cards are all honours.
  EXPECT_FALSE(logic.isLuanFeng(counts("1245677z").data(), chow, 1, 0x31));
  EXPECT_FALSE(logic.isLuanFeng(counts("1245677z").data(), suitPung, 1, 0x31));
  logic.SetMagicIndex(indexOf("5m"));
  // Here 5m is wild both in the hand and as the current card, so neither counts as a suit card.
  EXPECT_TRUE(logic.isLuanFeng(counts("124567z5m").data(), pung, 1, 0x05));
}

TEST(OneSuit, HandMeldsAndCurrentCard) {
  Zelmo::CGameLogic logic;
  const Zelmo::tagWeaveItem sameSuit[] = {{0x08, 0x11, 0, 0}};
  const Zelmo::tagWeaveItem otherSuit[] = {{0x08, 0x21, 0, 0}};
  const auto hand = counts("1234567899s");
  EXPECT_TRUE(logic.IsQingYiSe(hand.data(), sameSuit, 1, 0x19));
  // The current card has to match too: 0x09 is 9m while the hand and the meld are in colour 1.
  EXPECT_FALSE(logic.IsQingYiSe(hand.data(), sameSuit, 1, 0x09));
  EXPECT_FALSE(logic.IsQingYiSe(hand.data(), otherSuit, 1, 0x19));
  EXPECT_FALSE(logic.IsQingYiSe(counts("123456789s1p").data(), sameSuit, 1, 0x19));
  logic.SetMagicIndex(indexOf("5z"));
  EXPECT_TRUE(logic.IsQingYiSe(counts("123456789s5z").data(), sameSuit, 1, 0x35));  // the wild card fits any suit
  EXPECT_TRUE(logic.IsQingYiSe(counts("55z").data(), sameSuit, 1, 0x13));  // wild cards only: the meld's suit
  // With no meld and only wild cards in hand, the current 3s is the only card naming a suit, and
  // that is not enough.
  EXPECT_FALSE(logic.IsQingYiSe(counts("55z").data(), nullptr, 0, 0x13));
}

// True means that all three suits are present. Honours do not stand in for a suit, so 1m1s1z fails
// until the pung of 1p supplies the third one.
TEST(ThreeSuits, PresentInHandOrMelds) {
  Zelmo::CGameLogic logic;
  const Zelmo::tagWeaveItem thirdSuit[] = {{0x08, 0x21, 0, 0}};
  EXPECT_TRUE(logic.IsHuaZhu(counts("1m1s1p").data(), nullptr, 0));
  EXPECT_FALSE(logic.IsHuaZhu(counts("1m1s1z").data(), nullptr, 0));
  EXPECT_TRUE(logic.IsHuaZhu(counts("1m1s1z").data(), thirdSuit, 1));
}

// Fills a decomposition by hand. Each meld needs at least one card because its first card becomes
// the defining card, so a descending run starts with its highest card. Slots that are not given
// stay zero, and melds or cards beyond the array sizes are dropped.
Zelmo::tagAnalyseItem item(BYTE eye, std::vector<std::pair<dword, std::vector<BYTE>>> melds) {
  Zelmo::tagAnalyseItem a{};
  a.cbEyeCard = eye;
  for (size_t w = 0; w < melds.size() && w < std::size(a.dwKinds); w++) {
    a.dwKinds[w] = melds[w].first;
    a.cbCenters[w] = melds[w].second[0];
    for (size_t s = 0; s < melds[w].second.size() && s < std::size(a.cbCards[w]); s++)
      a.cbCards[w][s] = melds[w].second[s];
  }
  return a;
}

TEST(DecompositionShapes, PungsTerminalsAndTwoFiveEight) {
  Zelmo::CGameLogic logic;
  // The sets are 2m, 5s, 8p and 2s with an eye of 5m. The kong of 5s counts as a pung, and no set
  // holds a 1 or a 9, which is why the terminal check fails.
  const auto pungs258 = item(0x05, {{0x08, {0x02, 0x02, 0x02}}, {0x10, {0x15, 0x15, 0x15, 0x15}},
                                    {0x08, {0x28, 0x28, 0x28}}, {0x08, {0x12, 0x12, 0x12}}});
  EXPECT_TRUE(logic.IsPengPeng(pungs258));
  EXPECT_TRUE(logic.IsJiangDui(pungs258));
  EXPECT_FALSE(logic.IsDaiYao(pungs258));
  // A run qualifies when it touches an end of the suit: 123m holds the 1 and 987s holds the 9.
  // These two runs are also what makes both pung checks fail.
  const auto terminals = item(0x19, {{0x01, {0x01, 0x02, 0x03}}, {0x04, {0x19, 0x18, 0x17}},
                                     {0x08, {0x21, 0x21, 0x21}}, {0x10, {0x29, 0x29, 0x29, 0x29}}});
  EXPECT_TRUE(logic.IsDaiYao(terminals));
  EXPECT_FALSE(logic.IsPengPeng(terminals));
  EXPECT_FALSE(logic.IsJiangDui(terminals));
  auto middleRun = terminals;
  // The first run becomes 234m while its defining card stays 0x01, so the expected failure depends
  // on the check reading the meld's cards and not that field.
  middleRun.cbCards[0][0] = 0x02, middleRun.cbCards[0][1] = 0x03, middleRun.cbCards[0][2] = 0x04;
  EXPECT_FALSE(logic.IsDaiYao(middleRun));
  auto middleEye = pungs258;
  // The eye is part of the 2-5-8 rule: 3s spoils it although all four sets still qualify.
  middleEye.cbEyeCard = 0x13;
  EXPECT_FALSE(logic.IsJiangDui(middleEye));
}

}  // namespace
