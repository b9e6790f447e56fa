// Text helpers: split, zero padding, replacement, GBK conversion, UTF-8 characters,
// fixed-field copies, toString and the date-time text.
#include <gtest/gtest.h>

#include <cstdint>

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/systemtime.h"
#include "engine/core/log_capture.h"

using namespace utility;
using Pieces = std::vector<std::string>;

// A separator at either end leaves an empty piece there, yet an empty text gives no pieces at all,
// not one empty piece. An empty separator splits nothing and returns the text whole.
TEST(Split, KeepsEmptyPiecesAndTail) {
  EXPECT_EQ(split("a::b", ":"), (Pieces{"a", "", "b"}));
  EXPECT_EQ(split("a:", ":"), (Pieces{"a", ""}));
  EXPECT_EQ(split(":a", ":"), (Pieces{"", "a"}));
  EXPECT_EQ(split("", ":"), Pieces{});
  EXPECT_EQ(split("abc", ":"), Pieces{"abc"});
  EXPECT_EQ(split("a--b", "--"), (Pieces{"a", "b"}));
  EXPECT_EQ(split("abc", ""), Pieces{"abc"});
}

TEST(PaseInt, ZeroPadsToWidth) {
  EXPECT_EQ(paseInt(7, 2), "07");
  EXPECT_EQ(paseInt(123, 2), "123");
  // The minus sign counts towards the width, so only one zero is added here.
  EXPECT_EQ(paseInt(-5, 3), "-05");
  EXPECT_EQ(paseInt(0, 1), "0");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  // Its text is 11 characters long, the longest an int can have, and that is also the largest
  // width accepted.
  EXPECT_EQ(paseInt(-2147483647 - 1, 11), "-2147483648");
  EXPECT_EQ(paseInt(5, 40).size(), 11u);  // width clamped
}

TEST(StringReplace, FirstOrAllOccurrences) {
  EXPECT_EQ(StringReplace("a-b-c", "-", "+", false), "a+b-c");
  EXPECT_EQ(StringReplace("a-b-c", "-", "+", true), "a+b+c");
  // The search goes on after the inserted text, so a replacement containing the
  // pattern does not loop.
  EXPECT_EQ(StringReplace("aa", "a", "aa", true), "aaaa");
  // An empty pattern matches nothing, so the text comes back unchanged.
  EXPECT_EQ(StringReplace("abc", "", "x", true), "abc");
  EXPECT_EQ(StringReplace("abc", "z", "x", true), "abc");
}

TEST(AU8, ConvertsGbkToUtf8) {
  const std::string gbk = "\xC4\xE3\xBA\xC3";  // "你好" in GBK
  EXPECT_EQ(a_u8(gbk), "你好");
  EXPECT_EQ(a_u8("abc"), "abc");
  EXPECT_EQ(a_u8(""), "");
  const std::string broken = "ab\xC4";  // cut in the middle of a character
  // Input that cannot be converted is returned byte for byte, including the part before the broken
  // character.
  EXPECT_EQ(a_u8(broken), broken);
}

// Bytes that cannot start a character become pieces of their own, so no byte is lost and joining
// the pieces gives back the input.
TEST(ParseUTF8, SplitsByLeadByte) {
  EXPECT_EQ(parseUTF8("a你b"), (Pieces{"a", "你", "b"}));
  EXPECT_EQ(parseUTF8("\x80z"), (Pieces{"\x80", "z"}));     // stray continuation byte
  EXPECT_EQ(parseUTF8("\xFF\xFE"), (Pieces{"\xFF", "\xFE"}));
  // The lead byte announces three bytes but only two are left, so the last piece takes what there
  // is.
  EXPECT_EQ(parseUTF8("a\xE4\xBD"), (Pieces{"a", "\xE4\xBD"}));  // cut at the end
  EXPECT_EQ(parseUTF8("\xF0\x9F\x98\x80"), Pieces{"\xF0\x9F\x98\x80"});
  EXPECT_EQ(parseUTF8(""), Pieces{});
}

// The arguments are a first character and an end that is not included, counted in characters, not
// bytes. An end past the text is cut to its length, and an end at or before the start gives an
// empty text.
TEST(SubUTF8, CountsCharacters) {
  const std::string two = "你好";
  EXPECT_EQ(subUTF8(two, 0, 1), "你");
  EXPECT_EQ(subUTF8(two, 1, 2), "好");
  EXPECT_EQ(subUTF8(two, 0, 5), two);
  EXPECT_EQ(subUTF8(two, 1, 0), "");
  EXPECT_EQ(subUTF8("abc", 1, 1), "");
}

TEST(StringToChar, CopiesOrCutsWithReport) {
  engine::LogCapture log;
  // Four bytes hold three characters and the terminator: "abc" fits exactly, while "abcd" loses
  // its last character and is reported, with the field still terminated.
  char field[4];
  StringToChar("abc", field);
  EXPECT_STREQ(field, "abc");
  EXPECT_EQ(log.assertCount(), 0);
  StringToChar("abcd", field);
  EXPECT_STREQ(field, "abc");
  EXPECT_EQ(log.assertCount(), 1);
  EXPECT_TRUE(log.contains("StringToChar"));
  StringToChar("x", field, 0);  // nothing can be written
  EXPECT_EQ(log.assertCount(), 2);
}

TEST(ToString, StandardFormatting) {
  EXPECT_EQ(toString(12), "12");
  EXPECT_EQ(toString(1.5f), "1.5");
  // Floats keep six significant digits, the default of the standard streams, so the later digits
  // are dropped.
  EXPECT_EQ(toString(3.14159265f), "3.14159");
  EXPECT_EQ(toString(true), "true");
  EXPECT_EQ(toString(false), "false");
  EXPECT_EQ(toString(engine::Vec2(1, 2.5f)), "1 2.5");
  // Several arguments are joined without a separator. The 16-bit value has to come out as the
  // number 4, not as a character.
  EXPECT_EQ(toString(std::string("a"), 'b', 3u, static_cast<uint16_t>(4)), "ab34");
  EXPECT_EQ(toString(static_cast<int64_t>(-9000000000LL)), "-9000000000");
}

TEST(FloatHelpers, AbsMinMax) {
  EXPECT_FLOAT_EQ(fAbs(-2.5f), 2.5f);
  EXPECT_FLOAT_EQ(fMin(1, 2), 1);
  EXPECT_FLOAT_EQ(fMax(1, 2), 2);
  EXPECT_EQ(Abs(-3), 3);
  EXPECT_TRUE(haveInVector(std::vector<int>{1, 2, 3}, 2));
  EXPECT_FALSE(haveInVector(std::vector<int>{}, 2));
}

TEST(UtilityLog, CutsLongLines) {
  engine::LogCapture log;
  std::string longText(3000, 'x');
  utility::log("n=%d %s", 5, longText.c_str());
  ASSERT_FALSE(log.lines().empty());
  const std::string& line = log.lines().back().text;
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // line begins with the formatted text.
  EXPECT_EQ(line.rfind("n=5 x", 0), 0u);
  EXPECT_LE(line.size(), 1021u);
}

TEST(SystemTime, DisplayText) {
  systemtime t;
  t.wYear = 2017;
  t.wMonth = 3;
  t.wDay = 5;
  t.wHour = 9;
  t.wMinute = 4;
  t.wSecond = 30;
  // The weekday and the milliseconds are set but must not appear in the text, which holds only
  // date and time, with a line break between them.
  t.wDayOfWeek = 0;
  t.wMilliseconds = 999;
  EXPECT_EQ(t.toString1(), "2017-03-05\n09:04:30");
  EXPECT_EQ(systemtime::paseInt(7, 2), "07");
}
