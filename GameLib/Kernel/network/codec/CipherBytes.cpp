#include "GameLib/Kernel/network/codec/CipherBytes.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KIV_CIPHER_AVX2 1
#endif

namespace cipher_bytes {

namespace {

// Takes the running offsets off count bytes and returns the sum of the results; the
// byte counter lets the compiler run it on vectors.
uint8_t subtractOffsets(uint8_t* bytes, int count, uint8_t offset) {
  uint8_t total = 0;
  uint8_t sub = offset;
  for (int i = 0; i < count; ++i) {
    bytes[i] = static_cast<uint8_t>(bytes[i] - sub);
    total = static_cast<uint8_t>(total + bytes[i]);
    sub = static_cast<uint8_t>(sub + 3);
  }
  return total;
}

#if KIV_CIPHER_AVX2
// Whole groups of 32 bytes through the map, less the offsets; returns the bytes done
// and adds their sum to total. The map is sixteen rows of 16: every row is looked up
// by the low nibble, and a row replaces the result where the byte is at least the
// row's first value, so the last row to do so is the byte's own.
__attribute__((target("avx2"))) int unmapGroupsAvx2(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset,
                                                      uint8_t& total) {
  const int groups = count / 32;
  if (groups == 0) return 0;
  __m256i rows[16];
  for (int r = 0; r < 16; ++r) {
    rows[r] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(map + 16 * r)));
  }
  __m256i offsets = _mm256_add_epi8(
      _mm256_set1_epi8(static_cast<char>(offset)),
      _mm256_setr_epi8(0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60, 63, 66, 69, 72,
                       75, 78, 81, 84, 87, 90, 93));
  const __m256i advance = _mm256_set1_epi8(96);  // 3 * 32
  const __m256i lowNibble = _mm256_set1_epi8(0x0F);
  __m256i sums = _mm256_setzero_si256();
  for (int g = 0; g < groups; ++g) {
    __m256i* at = reinterpret_cast<__m256i*>(bytes + 32 * g);
    const __m256i x = _mm256_loadu_si256(at);
    const __m256i column = _mm256_and_si256(x, lowNibble);
    __m256i mapped = _mm256_shuffle_epi8(rows[0], column);
    // Bit 7 of the mask is set where x >= 16r: x + (128 - 16r) for the first rows,
    // x - (16r - 128) for the others, both saturating.
    for (int r = 1; r <= 8; ++r) {
      const __m256i atLeast = _mm256_adds_epu8(x, _mm256_set1_epi8(static_cast<char>(128 - 16 * r)));
      mapped = _mm256_blendv_epi8(mapped, _mm256_shuffle_epi8(rows[r], column), atLeast);
    }
    for (int r = 9; r < 16; ++r) {
      const __m256i atLeast = _mm256_subs_epu8(x, _mm256_set1_epi8(static_cast<char>(16 * r - 128)));
      mapped = _mm256_blendv_epi8(mapped, _mm256_shuffle_epi8(rows[r], column), atLeast);
    }
    const __m256i plain = _mm256_sub_epi8(mapped, offsets);
    offsets = _mm256_add_epi8(offsets, advance);
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(plain, _mm256_setzero_si256()));
    _mm256_storeu_si256(at, plain);
  }
  __m128i sum = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
  sum = _mm_add_epi64(sum, _mm_unpackhi_epi64(sum, sum));
  total = static_cast<uint8_t>(total + _mm_cvtsi128_si32(sum));
  return groups * 32;
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

uint8_t unmapBytesPortable(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset) {
  // The lookups alone, eight independent ones per round, then the offsets and the sum.
  int n = 0;
  for (; n + 8 <= count; n += 8) {
    const uint8_t b0 = map[bytes[n]], b1 = map[bytes[n + 1]], b2 = map[bytes[n + 2]], b3 = map[bytes[n + 3]];
    const uint8_t b4 = map[bytes[n + 4]], b5 = map[bytes[n + 5]], b6 = map[bytes[n + 6]], b7 = map[bytes[n + 7]];
    bytes[n] = b0;
    bytes[n + 1] = b1;
    bytes[n + 2] = b2;
    bytes[n + 3] = b3;
    bytes[n + 4] = b4;
    bytes[n + 5] = b5;
    bytes[n + 6] = b6;
    bytes[n + 7] = b7;
  }
  for (; n < count; ++n) bytes[n] = map[bytes[n]];
  return subtractOffsets(bytes, count, offset);
}

bool wideUnmapAvailable() {
#if KIV_CIPHER_AVX2
  return hasAvx2();
#else
  return false;
#endif
}

uint8_t unmapBytes(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset) {
  uint8_t total = 0;
  int done = 0;
#if KIV_CIPHER_AVX2
  if (hasAvx2()) done = unmapGroupsAvx2(bytes, count, map, offset, total);
#endif
  const uint8_t rest =
      unmapBytesPortable(bytes + done, count - done, map, static_cast<uint8_t>(offset + 3 * done));
  return static_cast<uint8_t>(total + rest);
}

}  // namespace cipher_bytes
