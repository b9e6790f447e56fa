/*
 * Checks how the cipher constants are read from JSON and how keys are derived from them. Two
 * helpers build the JSON text, so a test can alter one part and leave the rest valid. The send map
 * must be a permutation of the 256 byte values, because the receive map is its inverse.
 */
#include "GameLib/Kernel/network/codec/CipherConstants.h"

#include <gtest/gtest.h>

#include <numeric>

#include "codec_fixture.h"

namespace {

// Counts down from 255, so 256 entries use each byte value once. With repeatAt 10, entry 10
// becomes 0, which entry 255 also holds, and 245 is missing.
std::string mapText(int size, int repeatAt = -1) {
  std::string text = "[";
  for (int i = 0; i < size; ++i) {
    int v = (i == repeatAt) ? 0 : (255 - i);
    if (i) text += ",";
    text += std::to_string(v);
  }
  return text + "]";
}

std::string constantsText(const std::string& map, const std::string& extra = R"("multiplier": 3, "addend": 5, "key_mask": 7)") {
  return "{\"send_map\": " + map + (extra.empty() ? "" : ", " + extra) + "}";
}

TEST(CipherConstants, ShippedFileIsAPermutationWithItsInverse) {
  const CipherConstants& c = shippedCipher();
  // Passing for all 256 values also proves that the send map has no repeats, since one receive
  // entry cannot return two different x.
  for (int x = 0; x < 256; ++x) EXPECT_EQ(c.recvMap[c.sendMap[x]], x);
}

TEST(CipherConstants, ParsesAGoodFile) {
  CipherConstants c;
  std::string error;
  ASSERT_TRUE(CipherConstants::fromJson(constantsText(mapText(256)), c, error)) << error;
  EXPECT_EQ(c.sendMap[0], 255);
  EXPECT_EQ(c.recvMap[255], 0);
  EXPECT_EQ(c.multiplier, 3u);
  EXPECT_EQ(c.addend, 5u);
  EXPECT_EQ(c.keyMask, 7u);
}

TEST(CipherConstants, RefusesMalformedFiles) {
  // Each reason is a fragment of the expected error. The one-entry map holding 300 must fail on
  // its length, and 4294967296 is the first value that needs more than 32 bits.
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"not json", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {constantsText(mapText(255)), "256 entries"},
      {constantsText(mapText(256, 10)), "not a permutation"},
      {constantsText("[" + std::string("300") + "]"), "256 entries"},
      {constantsText(mapText(256), R"("multiplier": 3, "addend": 5)"), "key_mask"},
      {constantsText(mapText(256), R"("multiplier": -3, "addend": 5, "key_mask": 1)"), "multiplier"},
      {constantsText(mapText(256), R"("multiplier": 4294967296, "addend": 5, "key_mask": 1)"), "32 bits"},
      {"{\"multiplier\": 1}", "send_map"},
  };
  for (const auto& c : cases) {
    CipherConstants out;
    std::string error;
    EXPECT_FALSE(CipherConstants::fromJson(c.text, out, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(CipherConstants, MissingFileNamesThePath) {
  CipherConstants out;
  std::string error;
  EXPECT_FALSE(CipherConstants::fromFile("no/such/cipher.json", out, error));
  EXPECT_NE(error.find("no/such/cipher.json"), std::string::npos);
}

TEST(CipherConstants, KeyStepTakesTheUpperHalf) {
  CipherConstants c;
  c.multiplier = 0x10000;  // x * 65536 >> 16 == x
  c.addend = 0x20000;      // + 2
  c.keyMask = 0xFFFF0000;
  // 5 * 65536 + 131072 is 458752, and its upper half is 7.
  EXPECT_EQ(cipherStep(c, 5), 7);
  // The two arguments are stepped separately, 5 to 7 for the low half and 1 to 3 for the high
  // half. The mask then flips the high half, giving 0xFFFC0007.
  EXPECT_EQ(cipherNextKey(c, 5, 1), (7u | (3u << 16)) ^ 0xFFFF0000u);
  // The low word 5 steps to 7. The high half is 2, the step of 0, so the 1 in the seed's upper
  // word leaves no trace here.
  EXPECT_EQ(cipherInitialKey(c, 65536 + 5), (7u | (2u << 16)) ^ 0xFFFF0000u);
}

}  // namespace
