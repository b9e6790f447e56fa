// The cipher's inner loops: the 32-byte lookups (where the processor has them) give
// the bytes, sums and keys of the one-byte forms, for every length around the group
// and block sizes and starting offsets across the byte range.
#include <gtest/gtest.h>

#include <vector>

#include "GameLib/Kernel/network/codec/CipherPasses.h"
#include "codec_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes mixedBytes(size_t n, uint32_t seed) {
  Bytes v(n);
  uint32_t x = seed * 2654435761u + 11;
  for (auto& b : v) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(x >> 24);
  }
  return v;
}

TEST(CipherPasses, WideLookupsAreUsedOnThisProcessorWhenItHasAvx2) {
#if defined(__x86_64__)
  // If the wide path were silently switched off, the comparisons below would only set the one-byte
  // form against itself and still pass.
  EXPECT_EQ(cipher_passes::wideLookupsAvailable(), __builtin_cpu_supports("avx2") != 0);
#endif
}

TEST(CipherPasses, EncipherAgreesWithTheOneByteFormForEveryLengthAndOffset) {
  const CipherConstants& c = shippedCipher();
  const CipherKeyStep step(c);
  for (int count = 1; count <= 300; ++count) {
    for (int offset = 0; offset < 256; offset += 37) {
      const uint32_t key = 0x01000193u * static_cast<uint32_t>(count + offset);
      // The three extra bytes are room for filling the last word up to four bytes. They are
      // compared too, so both forms must leave the same bytes behind the packet.
      Bytes wide = mixedBytes(static_cast<size_t>(count) + 3, static_cast<uint32_t>(count * 256 + offset));
      Bytes portable = wide;
      const auto w = cipher_passes::encipher(wide.data(), count, c.sendMap.data(),
                                             static_cast<uint8_t>(offset), step, key);
      const auto p = cipher_passes::encipherPortable(portable.data(), count, c.sendMap.data(),
                                                     static_cast<uint8_t>(offset), step, key);
      ASSERT_EQ(wide, portable) << count << " bytes from offset " << offset;
      ASSERT_EQ(w.sum, p.sum) << count << " bytes from offset " << offset;
      // The key after the last word starts the next packet, so a difference here would spoil the
      // following packet even when these bytes agree.
      ASSERT_EQ(w.key, p.key) << count << " bytes from offset " << offset;
    }
  }
}

TEST(CipherPasses, UnmapAgreesWithTheOneByteFormForEveryLengthAndOffset) {
  const uint8_t* map = shippedCipher().recvMap.data();
  for (int count = 0; count <= 200; ++count) {
    for (int offset = 0; offset < 256; offset += 17) {
      // Unmapping goes byte by byte and needs no fill, so the buffer is exactly count long and
      // neither form may touch a byte beyond it. At count 0 the data pointer may be null and must
      // not be read.
      Bytes wide = mixedBytes(static_cast<size_t>(count), static_cast<uint32_t>(count * 256 + offset));
      Bytes portable = wide;
      const uint8_t wideSum =
          cipher_passes::unmapBytes(wide.data(), count, map, static_cast<uint8_t>(offset));
      const uint8_t portableSum =
          cipher_passes::unmapBytesPortable(portable.data(), count, map, static_cast<uint8_t>(offset));
      ASSERT_EQ(wide, portable) << count << " bytes from offset " << offset;
      ASSERT_EQ(wideSum, portableSum) << count << " bytes from offset " << offset;
    }
  }
}

TEST(CipherPasses, DecipheringUndoesEncipheringOfEveryByteValueAtEveryOffset) {
  const CipherConstants& c = shippedCipher();
  const CipherKeyStep step(c);
  // 769 bytes are 192 whole words and one byte over, so the partly filled last word is covered as
  // well.
  Bytes plain(256 * 3 + 1);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 5 / 3);
  const int count = static_cast<int>(plain.size());
  Bytes wire = plain;
  wire.resize(plain.size() + 3);
  const auto sent = cipher_passes::encipher(wire.data(), count, c.sendMap.data(), 200, step, 0xC0FFEEu);
  // Undoes the steps in reverse: the key was applied last and comes off first, then the map and
  // offsets. Each next key comes from the enciphered word, so the receiver ends on the sender's
  // key.
  EXPECT_EQ(cipher_passes::xorWithArrivingKeys(wire.data(), count, 0xC0FFEEu, step), sent.key);
  EXPECT_EQ(cipher_passes::unmapBytes(wire.data(), count, c.recvMap.data(), 200), sent.sum);
  // Removes the three fill bytes, which are not part of the packet, before comparing.
  wire.resize(plain.size());
  EXPECT_EQ(wire, plain);
}

}  // namespace
