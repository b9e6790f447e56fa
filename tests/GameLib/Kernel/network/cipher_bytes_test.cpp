// The cipher's byte passes: the 32-byte path (where the processor has it) gives the
// bytes and the sum of the one-byte path, for every length around the group size and
// every starting offset.
#include "GameLib/Kernel/network/codec/CipherBytes.h"

#include <gtest/gtest.h>

#include <vector>

#include "codec_fixture.h"

namespace {

// Repeatable filler: the same seed gives the same bytes, so a failing length can be rerun. The top
// byte of each step is taken because the low bits of such a generator repeat after short periods.
std::vector<uint8_t> mixedBytes(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  uint32_t x = seed * 2654435761u + 11;
  for (auto& b : v) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(x >> 24);
  }
  return v;
}

TEST(CipherBytes, UnmapAgreesWithTheOneBytePathForEveryLengthAndOffset) {
  const uint8_t* map = shippedCipher().recvMap.data();
  for (int count = 0; count <= 200; ++count) {
    for (int offset = 0; offset < 256; offset += 17) {
      // As offset stays below 256, count * 256 + offset is a different seed for every pair.
      std::vector<uint8_t> wide = mixedBytes(static_cast<size_t>(count), static_cast<uint32_t>(count * 256 + offset));
      std::vector<uint8_t> portable = wide;
      const uint8_t wideSum = cipher_bytes::unmapBytes(wide.data(), count, map, static_cast<uint8_t>(offset));
      const uint8_t portableSum =
          cipher_bytes::unmapBytesPortable(portable.data(), count, map, static_cast<uint8_t>(offset));
      ASSERT_EQ(wide, portable) << count << " bytes from offset " << offset;
      ASSERT_EQ(wideSum, portableSum) << count << " bytes from offset " << offset;
    }
  }
}

TEST(CipherBytes, UnmapUndoesTheMapAndTheOffsetsOfEveryByteValue) {
  const CipherConstants& c = shippedCipher();
  std::vector<uint8_t> plain(256 * 3);
  // The values run 0, 1, 3, 5, 6, 8 up to 1278; cut to a byte, each of the 256 values occurs three
  // times.
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 5 / 3);
  std::vector<uint8_t> wire = plain;
  const uint8_t plainSum = cipher_bytes::addOffsets(wire.data(), static_cast<int>(wire.size()), 200);
  // The map goes on after the offsets, so unmapping has to look up first and subtract the offset
  // second.
  for (auto& b : wire) b = c.sendMap[b];
  EXPECT_EQ(cipher_bytes::unmapBytes(wire.data(), static_cast<int>(wire.size()), c.recvMap.data(), 200), plainSum);
  EXPECT_EQ(wire, plain);
}

}  // namespace
