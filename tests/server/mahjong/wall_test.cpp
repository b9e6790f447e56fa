// The wall: the cards a deal uses, wall texts and the seeded shuffle.
#include <gtest/gtest.h>

#include <algorithm>

#include "server/mahjong/Wall.h"
#include "tests/server/mahjong/table_fixture.h"

namespace mahjong_test {
namespace {

using server::mahjong::MahjongWall;
using server::mahjong::WallRandom;

// The wall is taken by value, so emptying it here leaves the caller's wall as it was.
std::vector<BYTE> drawAll(MahjongWall wall) {
  std::vector<BYTE> out;
  while (!wall.empty()) out.push_back(wall.draw());
  return out;
}

TEST(Wall, HoldsFourOfEachSuitedCardAndNoHonours) {
  WallRandom random(7);
  std::vector<BYTE> cards = drawAll(MahjongWall::shuffled(random));
  ASSERT_EQ(cards.size(), 108u);
  // Sorting removes the shuffle, so the comparison checks only which cards are there: 3 suits * 9
  // values * 4 copies = 108.
  std::sort(cards.begin(), cards.end());
  std::vector<BYTE> expected;
  for (int colour = 0; colour < 3; ++colour) {
    for (int value = 1; value <= 9; ++value) expected.insert(expected.end(), 4, static_cast<BYTE>(colour << 4 | value));
  }
  EXPECT_EQ(cards, expected);
}

TEST(Wall, SameSeedSameOrderOtherSeedOtherOrder) {
  // Two generators with one seed are needed, because drawing from a generator moves it on.
  WallRandom a(42), b(42), c(43);
  const std::vector<BYTE> first = drawAll(MahjongWall::shuffled(a));
  EXPECT_EQ(first, drawAll(MahjongWall::shuffled(b)));
  EXPECT_NE(first, drawAll(MahjongWall::shuffled(c)));
  // The generator's first outputs are fixed for every platform.
  WallRandom known(0);
  EXPECT_EQ(known.next(), 0xE220A8397B1DCDAFull);
}

TEST(Wall, TextGivesTheFrontAndTheRestFollowsAscending) {
  MahjongWall wall;
  std::string error;
  ASSERT_TRUE(MahjongWall::fromText("9p 1m # comment 5s\n 23s", wall, &error)) << error;
  const std::vector<BYTE> cards = drawAll(wall);
  ASSERT_EQ(cards.size(), 108u);
  // The comment hides 5s but ends with its line, so 23s still counts. After these four cards the
  // rest starts with the three 1m left over.
  EXPECT_EQ(std::vector<BYTE>(cards.begin(), cards.begin() + 6),
            (std::vector<BYTE>{0x29, 0x01, 0x12, 0x13, 0x01, 0x01}));
  EXPECT_EQ(cards[6], 0x01);
  EXPECT_EQ(cards[7], 0x02);  // three more 1m: the fourth was used in front
}

TEST(Wall, BadTextsAreRefusedWithAReason) {
  MahjongWall wall;
  // In turn: a fifth copy, an unknown suit, values without a suit, a suit without values, another
  // unknown suit and a value below 1.
  for (const char* text : {"11111m", "5z", "12", "m", "1x", "0m"}) {
    std::string error;
    EXPECT_FALSE(MahjongWall::fromText(text, wall, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  EXPECT_FALSE(MahjongWall::fromFile(wallPath("no-such.wall"), wall, &error));
  EXPECT_NE(error.find("no-such.wall"), std::string::npos);
}

TEST(Wall, BringToFrontMovesTheFirstCopyOnly) {
  MahjongWall wall;
  ASSERT_TRUE(MahjongWall::fromText("1m 2m 9p 3m", wall, nullptr));
  EXPECT_EQ(wall.draw(), 0x01);
  // The 9p jumps ahead of 2m, and the cards it passes keep their order. Its other three copies
  // stay in the wall, as the count at index 26 shows.
  EXPECT_TRUE(wall.bringToFront(0x29));
  EXPECT_EQ(wall.draw(), 0x29);
  EXPECT_EQ(wall.draw(), 0x02);
  EXPECT_EQ(wall.draw(), 0x03);
  BYTE left[34];
  wall.leftCounts(left);
  EXPECT_EQ(left[0], 3);
  EXPECT_EQ(left[26], 3);
  EXPECT_EQ(wall.left(), 104);
}

}  // namespace
}  // namespace mahjong_test
