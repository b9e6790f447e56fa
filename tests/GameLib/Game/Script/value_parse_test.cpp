// The shared value syntax: numbers, bools, points, sizes, rects, colours and the
// random and user-string records, with their fallbacks and reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "GameLib/Game/Script/AttributeDict.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "engine/core/log_capture.h"

using namespace utility;

// Leading spaces and trailing spaces or tabs are accepted, but anything else left over makes the
// whole value 0, as in 42a and 1.5. A number outside int's range also gives 0 and is not clamped
// to the limit.
TEST(ValueParse, IntCases) {
  struct Case { const char* text; int expected; } cases[] = {
      {"12", 12}, {"  -7", -7}, {"42 ", 42}, {"42\t \t", 42}, {"42a", 0}, {"1.5", 0},
      {"", 0}, {"abc", 0}, {"99999999999", 0}, {"+3", 3}, {"0x10", 0}, {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(parseInt(c.text), c.expected) << "'" << c.text << "'";
}

TEST(ValueParse, UnsignedReadsLikeInt) {
  // Above int's largest value but within 32 unsigned bits, so it must not be cut off at the signed
  // limit; 99999999999 fits neither type and gives 0.
  EXPECT_EQ(parseUInt("4000000000"), 4000000000u);
  EXPECT_EQ(parseUInt("7 "), 7u);
  EXPECT_EQ(parseUInt("7x"), 0u);
  EXPECT_EQ(parseUInt("99999999999"), 0u);
}

// Stricter than the C conversion, which would accept inf, nan, 0x10 and the front of 3.5x; here
// each gives 0, as does 1e50, beyond float's range.
TEST(ValueParse, FloatCases) {
  struct Case { const char* text; float expected; } cases[] = {
      {"1.5", 1.5f}, {"-2", -2.0f}, {"1e2", 100.0f}, {"0.25\t", 0.25f}, {"3.5x", 0.0f}, {"", 0.0f}, {".5", 0.5f},
      {" 2.5", 2.5f}, {"1e-2", 0.01f}, {"inf", 0.0f}, {"nan", 0.0f}, {"0x10", 0.0f}, {"1e50", 0.0f}, {"-", 0.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(parseFloat(c.text), c.expected) << "'" << c.text << "'";
}

// Short decimals take a quick path of their own: each must give exactly the float the C
// conversion gives, sign of zero included.
TEST(ValueParse, ShortDecimalsReadBitForBitAsTheCConversionReadsThem) {
  // A fixed seed, so a failing text comes up again on the next run.
  std::mt19937 random(20261231);
  const char* const signs[] = {"", "-", "+"};
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text = signs[random() % 3];
    // Up to six digits before the point and eight after. Both counts are 0 in about 1 text of 63,
    // which leaves no digits and is skipped below.
    const int whole = static_cast<int>(random() % 7), fraction = static_cast<int>(random() % 9);
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
    if (fraction > 0 || random() % 2) text += '.';
    for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random() % 10);
    // The C conversion stops before these blanks and parseFloat has to ignore them, so both must
    // see the same number.
    if (random() % 8 == 0) text += " \t";
    char* end = nullptr;
    const float expected = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) continue;  // no digits: not a number either way
    const float read = parseFloat(text);
    // Compares bytes because == treats 0.0 and -0.0 as equal and would miss a lost sign.
    ASSERT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << "'" << text << "'";
    ++checked;
  }
  // Guards against the loop passing merely because too many texts were skipped.
  EXPECT_GT(checked, 100000);
  // 16777217 is 2^24 + 1 and 8388608.5 is 2^23 + 0.5: each lies exactly halfway between two
  // floats, so they test the rounding of ties.
  for (const char* text : {"0", "-0", "-0.0", "999999999", "0.0000001", "16777217", "0.1", "8388608.5", "1.", "+.5"}) {
    const float expected = std::strtof(text, nullptr), read = parseFloat(text);
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
  }
  // The C conversion would read the front part of texts such as 1.2.3; parseFloat gives 0 unless
  // the whole text is one number.
  for (const char* text : {".", "-.", "+", "1.2.3", "1..2", "12 3", "1-2"}) EXPECT_EQ(parseFloat(text), 0.0f) << text;
}

// The match is exact and case-sensitive: unlike the number readers, it does not skip a leading
// space.
TEST(ValueParse, BoolAcceptsOnlyThreeSpellings) {
  for (const char* yes : {"True", "true", "1"}) EXPECT_TRUE(parseBool(yes)) << yes;
  for (const char* no : {"TRUE", "yes", "", "0", "false", " true"}) EXPECT_FALSE(parseBool(no)) << no;
}

TEST(ValueParse, PointSizeAndRectNeedExactPieceCounts) {
  EXPECT_EQ(parsePoint("640 360"), engine::Vec2(640, 360));
  EXPECT_EQ(parsePoint("640  360"), engine::Vec2(0, 0));  // two spaces: three pieces
  EXPECT_EQ(parsePoint("640"), engine::Vec2(0, 0));
  EXPECT_EQ(parsePoint(""), engine::Vec2(0, 0));
  EXPECT_EQ(parseSize("80 120"), engine::Size(80, 120));
  EXPECT_EQ(parseSize("80 120 3"), engine::Size(0, 0));
  EXPECT_EQ(parseRect("1 2 3 4"), engine::Rect(1, 2, 3, 4));
  EXPECT_EQ(parseRect("1 2 3"), engine::Rect());
}

TEST(ValueParse, ColourFallsBackToWhiteWithReport) {
  engine::LogCapture log;
  EXPECT_EQ(parseColour("10 20 30"), engine::Color3B(10, 20, 30));
  // 300 goes to 255, -5 to 0, and 7.9 loses its fraction. Out-of-range channels are not reported;
  // a wrong number of pieces is, and gives white.
  EXPECT_EQ(parseColour("300 -5 7.9"), engine::Color3B(255, 0, 7));  // channels clamped
  EXPECT_EQ(log.assertCount(), 0);
  EXPECT_EQ(parseColour("10 20"), engine::Color3B::white());
  EXPECT_TRUE(log.contains("10 20 parseColour Error"));
  EXPECT_EQ(parseColour4B("1 2 3 4"), engine::Color4B(1, 2, 3, 4));
  EXPECT_EQ(parseColour4B("1 2 3"), engine::Color4B(255, 255, 255, 255));
  EXPECT_EQ(log.assertCount(), 2);
}

// The word Key before the colon turns the second piece into a name; otherwise two pieces are min
// and max. Empty text or a third piece gives an empty key and the range 0 to 0, with one report
// each.
TEST(ValueParse, RandFloatForms) {
  engine::LogCapture log;
  RandFloat fixed = parseRandFloat("3");
  EXPECT_EQ(fixed.key, "");
  EXPECT_FLOAT_EQ(fixed.min, 3);
  EXPECT_FLOAT_EQ(fixed.max, 3);
  RandFloat range = parseRandFloat("1:2");
  EXPECT_FLOAT_EQ(range.min, 1);
  EXPECT_FLOAT_EQ(range.max, 2);
  EXPECT_EQ(parseRandFloat("Key:Speed").key, "Speed");
  EXPECT_EQ(log.assertCount(), 0);
  for (const char* bad : {"", "1:2:3", "Key:a:b"}) {
    RandFloat r = parseRandFloat(bad);
    EXPECT_EQ(r.key, "") << bad;
    EXPECT_EQ(r.min, 0) << bad;
    EXPECT_EQ(r.max, 0) << bad;
  }
  EXPECT_EQ(log.assertCount(), 3);
}

TEST(ValueParse, RandPosForms) {
  engine::LogCapture log;
  RandPos fixed = parseRandPos("10 20");
  EXPECT_FLOAT_EQ(fixed.x.min, 10);
  EXPECT_FLOAT_EQ(fixed.x.max, 10);
  EXPECT_FLOAT_EQ(fixed.y.min, 20);
  EXPECT_FLOAT_EQ(fixed.y.max, 20);
  // The colon separates two points, so x runs over their first numbers, 1 to 3, and y over their
  // second, 2 to 4.
  RandPos range = parseRandPos("1 2:3 4");
  EXPECT_FLOAT_EQ(range.x.min, 1);
  EXPECT_FLOAT_EQ(range.x.max, 3);
  EXPECT_FLOAT_EQ(range.y.min, 2);
  EXPECT_FLOAT_EQ(range.y.max, 4);
  EXPECT_EQ(parseRandPos("Key:Where").key, "Where");
  EXPECT_EQ(range.x.key, "");
  EXPECT_EQ(log.assertCount(), 0);
  RandPos bad = parseRandPos("1 2:3 4:5 6");
  EXPECT_EQ(bad.x.max, 0);
  EXPECT_EQ(log.assertCount(), 1);
}

// Text without a colon is the value itself. With a colon the first piece has to be Key, so a:b is
// reported and reads as empty.
TEST(ValueParse, UserStringForms) {
  engine::LogCapture log;
  EXPECT_EQ(parseUserString("hello").value, "hello");
  EXPECT_EQ(parseUserString("hello").key, "");
  EXPECT_EQ(parseUserString("Key:Title").key, "Title");
  EXPECT_EQ(log.assertCount(), 0);
  EXPECT_EQ(parseUserString("").value, "");
  EXPECT_EQ(parseUserString("a:b").value, "");
  EXPECT_EQ(log.assertCount(), 2);
}

TEST(AttributeDict, FillsFromAttributeListAndReadsTyped) {
  // Names and values alternate up to the closing null. The blank after 5 is left for the number
  // reader, which ignores it.
  const char* atts[] = {"Pos", "1 2", "Count", "5 ", "On", "true", "Name", "btn", nullptr};
  AttributeDict dict;
  createAttributeDict(dict, atts);
  EXPECT_EQ(valueForKey("Name", dict), "btn");
  EXPECT_EQ(valueForPoint("Pos", dict), engine::Vec2(1, 2));
  EXPECT_EQ(valueForInt("Count", dict), 5);
  EXPECT_TRUE(valueForBool("On", dict));
  // Missing attributes read as the empty text under each rule.
  EXPECT_EQ(valueForKey("Missing", dict), "");
  EXPECT_EQ(valueForInt("Missing", dict), 0);
  EXPECT_FALSE(valueForBool("Missing", dict));
  EXPECT_EQ(valueForSize("Missing", dict), engine::Size());
  EXPECT_EQ(valueForRect("Missing", dict), engine::Rect());
}

TEST(AttributeDict, NullOrEmptyListAddsNothing) {
  AttributeDict dict;
  createAttributeDict(dict, nullptr);
  const char* empty[] = {nullptr};
  createAttributeDict(dict, empty);
  EXPECT_TRUE(dict.empty());
}
