/*
 * Checks the helpers that move packed records, single fields and texts between memory and payload
 * bytes. All the record tests share one 11-byte sample and its literal bytes, and most cases sit
 * on a boundary: one byte too few, an exact fit, or one too many. Failed reads must leave the
 * target alone.
 */
#include "GameLib/Platform/PFDefine/RecordIO.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "GameLib/Platform/PFDefine/types.h"

namespace {

#pragma pack(push, 1)
// Packed to 2 + 4 + 5 = 11 bytes, with dwUser at offset 2 and szName at 6. Without the packing the
// compiler would pad dwUser to offset 4 and the literal bytes would no longer match.
struct Sample {
  word wTable;
  dword dwUser;
  char szName[5];
};
#pragma pack(pop)

const std::vector<uint8_t> kSampleBytes{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 'a', 'b', 0, 0, 0};

TEST(RecordIO, ReadsARecordOnlyWhenTheSizeRuleHolds) {
  std::vector<uint8_t> longer = kSampleBytes;
  longer.push_back(9);
  // Exact wants 11 bytes and nothing else, AtLeast accepts a longer payload and ignores its tail.
  // A negative size and a null pointer fail whatever the rule.
  const struct {
    const std::vector<uint8_t>* bytes;
    long long size;
    wire::RecordSize rule;
    bool ok;
  } cases[] = {
      {&kSampleBytes, 11, wire::RecordSize::Exact, true},    {&longer, 12, wire::RecordSize::Exact, false},
      {&longer, 12, wire::RecordSize::AtLeast, true},        {&kSampleBytes, 10, wire::RecordSize::AtLeast, false},
      {&kSampleBytes, -1, wire::RecordSize::AtLeast, false}, {nullptr, 11, wire::RecordSize::Exact, false},
  };
  for (const auto& c : cases) {
    Sample s{7, 7, {'x'}};
    const bool ok = wire::readRecord(c.bytes ? c.bytes->data() : nullptr, c.size, s, c.rule);
    EXPECT_EQ(ok, c.ok) << c.size;
    if (ok) {
      EXPECT_EQ(s.wTable, 0x1234);
      EXPECT_EQ(s.dwUser, 0x12345678u);
      EXPECT_STREQ(s.szName, "ab");
    } else {
      EXPECT_EQ(s.wTable, 7);  // untouched
    }
  }
}

TEST(RecordIO, PrefixReadZeroesTheMissingTail) {
  Sample s;
  std::memset(&s, 0x55, sizeof s);
  // The minimum is offsetof szName, 6 bytes. Seven bytes bring the numbers and the "a"; the
  // remaining four must be zeroed over the 0x55 fill, or the text would have no end. Five bytes
  // are below the minimum.
  ASSERT_TRUE(wire::readRecordPrefix(kSampleBytes.data(), 7, offsetof(Sample, szName), s));
  EXPECT_EQ(s.dwUser, 0x12345678u);
  EXPECT_STREQ(s.szName, "a");
  EXPECT_FALSE(wire::readRecordPrefix(kSampleBytes.data(), 5, offsetof(Sample, szName), s));
}

TEST(RecordIO, FieldsByOffsetAreBoundsChecked) {
  dword user = 0;
  // dwUser occupies bytes 2 to 5, so a size of 6 is just enough and 5 is not.
  EXPECT_TRUE(wire::readAt(kSampleBytes.data(), 6, offsetof(Sample, dwUser), user));
  EXPECT_EQ(user, 0x12345678u);
  EXPECT_FALSE(wire::readAt(kSampleBytes.data(), 5, offsetof(Sample, dwUser), user));
  // Adding the field's 4 bytes to this offset wraps round to 2, so a check on the plain sum would
  // let it through.
  EXPECT_FALSE(wire::readAt(kSampleBytes.data(), 11, size_t(-2), user));
  uint8_t out[6] = {};
  EXPECT_TRUE(wire::writeAt(out, sizeof out, 2, dword(0xA1B2C3D4)));
  EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{0, 0, 0xD4, 0xC3, 0xB2, 0xA1}));
  EXPECT_FALSE(wire::writeAt(out, sizeof out, 3, dword(1)));
}

TEST(RecordIO, WritesRecordsAsTheirLiteralBytes) {
  Sample s{};
  s.wTable = 0x1234;
  s.dwUser = 0x12345678;
  std::memcpy(s.szName, "ab", 3);
  EXPECT_EQ(wire::recordBytes(s), kSampleBytes);
  uint8_t small[10];
  // A buffer one byte short gives 0, not a partial record; an exact fit gives the size written.
  EXPECT_EQ(wire::writeRecord(s, small, sizeof small), 0u);
  uint8_t room[11];
  EXPECT_EQ(wire::writeRecord(s, room, sizeof room), sizeof(Sample));
}

TEST(CopyTextField, CutsOnCharacterBoundaries) {
  // The field holds 4 bytes and a terminator. "ab" and a three-byte character need 5, so the
  // character is dropped whole; "a" and the same character need 4 and fit. The GBK cases do the
  // same with pairs.
  const struct {
    const char* name;
    std::string text;
    wire::TextEncoding encoding;
    std::string stored;  // in a 5-byte field (4 bytes and the terminator)
  } cases[] = {
      {"ascii cut", "abcdef", wire::TextEncoding::Utf8, "abcd"},
      {"utf-8 three-byte character not split", "ab\xE4\xB8\xAD", wire::TextEncoding::Utf8, "ab"},
      {"utf-8 fits exactly", "a\xE4\xB8\xAD", wire::TextEncoding::Utf8, "a\xE4\xB8\xAD"},
      {"utf-8 stray continuation byte is one character", "\x80\x80\x80\x80\x80", wire::TextEncoding::Utf8,
       "\x80\x80\x80\x80"},
      {"gbk pair not split", "abc\xD6\xD0", wire::TextEncoding::Gbk, "abc"},
      {"gbk two pairs", "\xD6\xD0\xCE\xC4x", wire::TextEncoding::Gbk, "\xD6\xD0\xCE\xC4"},
      {"gbk lone lead byte at the end", "ab\xD6", wire::TextEncoding::Gbk, "ab\xD6"},
      {"stops at an embedded terminator", std::string("ab\0cd", 5), wire::TextEncoding::Utf8, "ab"},
  };
  for (const auto& c : cases) {
    char field[5];
    // The fill makes it visible whether everything behind the text was zeroed, not just the
    // terminator.
    std::memset(field, 'x', sizeof field);
    wire::copyTextField(field, c.text.data(), c.text.size(), c.encoding);
    EXPECT_EQ(std::string(field), c.stored) << c.name;
    for (size_t i = c.stored.size(); i < sizeof field; ++i) EXPECT_EQ(field[i], 0) << c.name << " zero-filled";
  }
  char field[4] = {'x', 'x', 'x', 'x'};
  wire::copyTextField(field, nullptr, 3, wire::TextEncoding::Utf8);
  EXPECT_STREQ(field, "");
}

TEST(RecordIO, TextsFromPayloadsStopAtTheirEnd) {
  const char payload[] = {1, 2, 'h', 'i', 0, 'x'};
  bool terminated = false;
  // The text starts at offset 2. With size 6 its terminator is inside the payload, with size 4 the
  // payload ends right after "hi", and with size 2 nothing is left to read.
  EXPECT_EQ(wire::textFrom(payload, 6, 2, &terminated), "hi");
  EXPECT_TRUE(terminated);
  EXPECT_EQ(wire::textFrom(payload, 4, 2, &terminated), "hi");
  EXPECT_FALSE(terminated);
  EXPECT_EQ(wire::textFrom(payload, 2, 2, &terminated), "");
  const char unterminated[3] = {'a', 'b', 'c'};
  EXPECT_EQ(wire::fieldText(unterminated), "abc");
}

}  // namespace
