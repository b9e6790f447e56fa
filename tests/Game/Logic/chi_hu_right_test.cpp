// The hu-right bit set: assignment, AND and OR with plain and complemented rights,
// word copies, and the key rows in display order.
#include <gtest/gtest.h>

#include "Game/Logic/CChiHuRight.h"

namespace {

dword word0(const Zelmo::CChiHuRight& right) {
  dword w = 0xDEADBEEF;
  EXPECT_EQ(right.GetRightData(&w, 1), 1);
  return w;
}

TEST(ChiHuRight, StartsEmptyAndTakesPlainRights) {
  Zelmo::CChiHuRight right;
  EXPECT_TRUE(right.IsEmpty());
  right = 0x6;
  EXPECT_EQ(word0(right), 0x6u);
  right |= 0x100;
  EXPECT_EQ(word0(right), 0x106u);
  right &= 0x104;
  EXPECT_EQ(word0(right), 0x104u);
  EXPECT_TRUE((right & 0x2).IsEmpty());
  EXPECT_FALSE((right & 0x4).IsEmpty());
  EXPECT_EQ(word0(right | 0x1), 0x105u);
  EXPECT_EQ(word0(right), 0x104u);  // the operators work on a copy
  right.SetEmpty();
  EXPECT_TRUE(right.IsEmpty());
}

TEST(ChiHuRight, ComplementedRights) {
  Zelmo::CChiHuRight right;
  // Top nibble 0xF: invalid; its complement 0x4 addresses word 0 and any other word
  // would be filled with every flag.
  right = ~dword{0x4};
  EXPECT_EQ(word0(right), 0x4u);
  right = 0x0FFFFFFF;
  right &= ~dword{0x3};  // clears bits 0 and 1 only
  EXPECT_EQ(word0(right), 0x0FFFFFFFu & ~dword{0x3} & 0x0FFFFFFFu);
}

TEST(ChiHuRight, InvalidRightsChangeNothing) {
  Zelmo::CChiHuRight right;
  right = 0x5;
  right = 0x10000001;  // neither it nor its complement is valid
  EXPECT_EQ(word0(right), 0x5u);
  right &= 0x20000001;
  EXPECT_EQ(word0(right), 0x5u);
  right |= 0x30000002;
  EXPECT_EQ(word0(right), 0x5u);
  EXPECT_TRUE(right.IsValidRight(0x0FFFFFFF));
  EXPECT_FALSE(right.IsValidRight(0x10000000));
}

TEST(ChiHuRight, WordCopiesCheckTheirCounts) {
  Zelmo::CChiHuRight right;
  dword words[2] = {0x30, 0x40};
  EXPECT_FALSE(right.SetRightData(words, 2));
  EXPECT_TRUE(right.SetRightData(words, 1));
  EXPECT_EQ(word0(right), 0x30u);
  dword out = 0;
  EXPECT_EQ(right.GetRightData(&out, 0), 0);
  EXPECT_EQ(right.GetRightData(words, 2), 1);
}

TEST(HuRightKeys, RowsInDisplayOrder) {
  using Keys = std::vector<std::string>;
  EXPECT_EQ(Zelmo::CChiHuRight::getHuRightKeys(6), (Keys{"HuRight1", "HuRight2"}));
  // bits 11-17 are shown in the rows 15-17 and 11-14: row order is not bit order
  EXPECT_EQ(Zelmo::CChiHuRight::getHuRightKeys((1u << 11) | (1u << 14) | (1u << 27)),
            (Keys{"HuRight11", "HuRight15", "HuRight27"}));
  EXPECT_TRUE(Zelmo::CChiHuRight::getHuRightKeys(0).empty());
  EXPECT_EQ(Zelmo::CChiHuRight::getHuRightKeys(0x0FFFFFFF).size(), 28u);
  EXPECT_EQ(Zelmo::CChiHuRight::HuRightKeyBit(16), 1u << 12);
  EXPECT_EQ(Zelmo::CChiHuRight::HuRightKeyBit(28), 0u);
}

}  // namespace
