// Random values drawn from ranges with a step of 0.1, and values read from a node's
// user info through the reader the widget framework installs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "GameLib/Game/Script/NodeUserInfo.h"
#include "GameLib/Game/Script/ScriptRandom.h"
#include "GameLib/Game/Script/ValueParse.h"

using namespace utility;

namespace {

// The draws as tenths, over many tries.
std::set<int> drawTenths(const char* text, int tries = 2000) {
  // One parsed range serves every try, so the set reflects the spread of the draws and not of the
  // parsing.
  std::set<int> seen;
  RandFloat value = parseRandFloat(text);
  // Rounding to the nearest tenth, not truncating, keeps a float such as 1.3 in bucket 13 even if
  // the product lands just under it. With ten possible values, 2000 tries make a missing bucket
  // practically impossible.
  for (int i = 0; i < tries; ++i) seen.insert(static_cast<int>(std::lround(getRandFloat(value, nullptr) * 10)));
  return seen;
}

// Half open like the ranges under test: tenthsFrom(10, 20) holds 10 to 19, which stands for 1.0 to
// 1.9.
std::set<int> tenthsFrom(int from, int to) {
  std::set<int> all;
  for (int i = from; i < to; ++i) all.insert(i);
  return all;
}

}  // namespace

TEST(ScriptRandom, RangeIncludesLowEndExcludesHighEnd) {
  srand48(1);
  EXPECT_EQ(drawTenths("1:2"), tenthsFrom(10, 20));
  EXPECT_EQ(drawTenths("2:1"), tenthsFrom(10, 20));  // reversed range lies between max and min
  EXPECT_EQ(drawTenths("3"), std::set<int>{30});
  EXPECT_EQ(drawTenths("-1:0"), tenthsFrom(-10, 0));
}

TEST(ScriptRandom, NarrowRangeYieldsMin) {
  // The width of 0.04 is less than one 0.1 step, so the low end is the only value that can come
  // out.
  RandFloat value = parseRandFloat("0.05:0.09");
  for (int i = 0; i < 50; ++i) EXPECT_FLOAT_EQ(getRandFloat(value, nullptr), 0.05f);
}

TEST(ScriptRandom, SameSeedSameDraws) {
  RandFloat value = parseRandFloat("0:100");
  srand48(42);
  float a = getRandFloat(value, nullptr);
  float b = getRandFloat(value, nullptr);
  srand48(42);
  EXPECT_FLOAT_EQ(getRandFloat(value, nullptr), a);
  EXPECT_FLOAT_EQ(getRandFloat(value, nullptr), b);
}

TEST(ScriptRandom, PointDrawsEachAxisInItsRange) {
  // The colon parts two corner points, so x runs from 0 to 1 and y from 100 to 101.
  RandPos value = parseRandPos("0 100:1 101");
  for (int i = 0; i < 200; ++i) {
    engine::Vec2 p = getRandPos(value, nullptr);
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LT(p.x, 1.0f);
    EXPECT_GE(p.y, 100.0f);
    EXPECT_LT(p.y, 101.0f);
  }
  EXPECT_EQ(getRandPos(parseRandPos("5 6"), nullptr), engine::Vec2(5, 6));
}

TEST(ScriptRandom, KeyedValuesReadTheNodeUserInfo) {
  // A made-up address is enough because the reader below only compares the pointer and never
  // follows it.
  auto* node = reinterpret_cast<engine::Node*>(0x1234);
  NodeUserInfoReader previous = setNodeUserInfoReader([node](engine::Node* n, const std::string& key) {
    if (n != node) return std::string("Not Find");
    if (key == "Speed") return std::string("2.5");
    if (key == "Where") return std::string("30 40");
    if (key == "Title") return std::string("Table 3");
    return std::string("Not Find");
  });
  EXPECT_FLOAT_EQ(getRandFloat(parseRandFloat("Key:Speed"), node), 2.5f);
  EXPECT_EQ(getRandPos(parseRandPos("Key:Where"), node), engine::Vec2(30, 40));
  EXPECT_FLOAT_EQ(getRandFloat(parseRandFloat("Key:Other"), node), 0.0f);
  EXPECT_EQ(getUserString(parseUserString("Key:Title"), node), "Table 3");
  EXPECT_EQ(getUserString(parseUserString("plain"), node), "plain");
  // The reader is global state, so the earlier one goes back before the last checks, which rely on
  // that one finding no "Speed".
  setNodeUserInfoReader(previous);
  // Without a reader every key reads as "Not Find", i.e. 0.
  EXPECT_EQ(readNodeUserInfo(node, "Speed"), "Not Find");
  EXPECT_FLOAT_EQ(getRandFloat(parseRandFloat("Key:Speed"), node), 0.0f);
}
