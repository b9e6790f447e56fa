#include "GameLib/Kernel/network/codec/CipherPasses.h"

#include "GameLib/Platform/PFDefine/RecordIO.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KIV_CIPHER_AVX2 1
#endif

namespace cipher_passes {

namespace {

// Adds the running offsets to count bytes and returns the sum of the bytes as they
// were; the byte counter lets the compiler run it on vectors.
inline uint8_t addOffsets(uint8_t* bytes, int count, uint8_t offset) {
  uint8_t total = 0;
  uint8_t add = offset;
  for (int i = 0; i < count; ++i) {
    total = static_cast<uint8_t>(total + bytes[i]);
    bytes[i] = static_cast<uint8_t>(bytes[i] + add);
    add = static_cast<uint8_t>(add + 3);
  }
  return total;
}

// Takes the running offsets off count bytes and returns the sum of the results.
inline uint8_t subtractOffsets(uint8_t* bytes, int count, uint8_t offset) {
  uint8_t total = 0;
  uint8_t sub = offset;
  for (int i = 0; i < count; ++i) {
    bytes[i] = static_cast<uint8_t>(bytes[i] - sub);
    total = static_cast<uint8_t>(total + bytes[i]);
    sub = static_cast<uint8_t>(sub + 3);
  }
  return total;
}

// The four bytes of a little-endian word through the map.
inline uint32_t mapWord(const uint8_t* map, uint32_t word) {
  return static_cast<uint32_t>(map[word & 0xFF]) | static_cast<uint32_t>(map[(word >> 8) & 0xFF]) << 8 |
         static_cast<uint32_t>(map[(word >> 16) & 0xFF]) << 16 | static_cast<uint32_t>(map[word >> 24]) << 24;
}

// The running key (before the mask) as its two halves, each its own chain: per word a
// XOR, a multiply, an add and a shift, the two halves side by side.
struct HalfKeys {
  uint32_t lo;
  uint32_t hi;
  explicit HalfKeys(uint32_t unmasked) : lo(unmasked & 0xFFFFu), hi(unmasked >> 16) {}
  uint32_t joined() const { return lo | hi << 16; }
  // XORs a data word (the key mask already on it) with the key and advances the key
  // from the result, which it returns.
  uint32_t encipher(uint32_t data, CipherKeyStep step) {
    const uint32_t low = (data & 0xFFFFu) ^ lo;
    const uint32_t high = (data >> 16) ^ hi;
    lo = step.half(low);
    hi = step.half(high);
    return low | high << 16;
  }
};

// The state the enciphering words carry from one to the next.
struct EncipherState {
  uint8_t offset;
  uint8_t sum;
  uint32_t unmaskedKey;  // the running key before the key mask, which goes onto the data
};

// The four bytes of a plain word through their offsets and the map (byte k meets
// offset + 3k), all in registers.
inline uint32_t mapWordFrom(const uint8_t* map, uint32_t word, uint8_t offset) {
  return static_cast<uint32_t>(map[static_cast<uint8_t>(word + offset)]) |
         static_cast<uint32_t>(map[static_cast<uint8_t>((word >> 8) + offset + 3)]) << 8 |
         static_cast<uint32_t>(map[static_cast<uint8_t>((word >> 16) + offset + 6)]) << 16 |
         static_cast<uint32_t>(map[static_cast<uint8_t>((word >> 24) + offset + 9)]) << 24;
}

inline uint32_t byteSum(uint32_t word) {
  return (word & 0xFF) + ((word >> 8) & 0xFF) + ((word >> 16) & 0xFF) + (word >> 24);
}

// A few whole words one at a time, everything in registers: the offsets, the lookups,
// the sum and the key chain in one step per word. For the words after the last whole
// block, where a pass through memory would cost more than it saves.
inline void encipherWordsSingly(uint8_t* bytes, int wordBytes, const uint8_t* map, CipherKeyStep step,
                                EncipherState& s) {
  HalfKeys key(s.unmaskedKey);
  uint8_t offset = s.offset;
  uint32_t total = 0;
  for (int j = 0; j < wordBytes; j += 4) {
    const uint32_t plain = wire::readU32(bytes + j);
    total += byteSum(plain);
    wire::writeU32(bytes + j, key.encipher(mapWordFrom(map, plain, offset) ^ step.keyMask, step));
    offset = static_cast<uint8_t>(offset + 12);
  }
  s.unmaskedKey = key.joined();
  s.offset = offset;
  s.sum = static_cast<uint8_t>(s.sum + total);
}

// Whole blocks of 64 bytes with two passes each: the sum and the offsets (on vectors),
// then per word the four lookups and the XOR with the running key, which the
// enciphered word advances. Neither the lookups nor the next block's first pass wait
// on the key, so they run in the shadow of the key chain. Returns the bytes done.
inline int encipherBlocksPortable(uint8_t* bytes, int wordBytes, const uint8_t* map, CipherKeyStep step,
                                  EncipherState& s) {
  constexpr int kBlock = 64;
  const int done = wordBytes / kBlock * kBlock;
  HalfKeys key(s.unmaskedKey);
  for (int at = 0; at < done; at += kBlock) {
    uint8_t* block = bytes + at;
    s.sum = static_cast<uint8_t>(s.sum + addOffsets(block, kBlock, s.offset));
    s.offset = static_cast<uint8_t>(s.offset + 3 * kBlock);
    for (int j = 0; j < kBlock; j += 4) {
      wire::writeU32(block + j, key.encipher(mapWord(map, wire::readU32(block + j)) ^ step.keyMask, step));
    }
  }
  s.unmaskedKey = key.joined();
  return done;
}

// The last 1 to 3 bytes: mapped into a word whose pad bytes are 0, then XORed whole.
inline void encipherPartialWord(uint8_t* last, int n, const uint8_t* map, CipherKeyStep step,
                                EncipherState& s) {
  s.sum = static_cast<uint8_t>(s.sum + addOffsets(last, n, s.offset));
  s.offset = static_cast<uint8_t>(s.offset + 3 * n);
  uint32_t word = 0;
  for (int k = 0; k < n; ++k) word |= static_cast<uint32_t>(map[last[k]]) << (8 * k);
  word ^= s.unmaskedKey ^ step.keyMask;
  wire::writeU32(last, word);
  s.unmaskedKey = step.unmasked(word);
}

#if KIV_CIPHER_AVX2
// The map as sixteen rows of 16, each in both halves of a vector.
struct MapRows {
  __m256i row[16];
};

__attribute__((target("avx2"))) inline void loadRows(const uint8_t* map, MapRows& rows) {
  for (int r = 0; r < 16; ++r) {
    rows.row[r] =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(map + 16 * r)));
  }
}

// map[x] for 32 bytes: every row is looked up by the low nibble, and a row replaces
// the result where the byte is at least the row's first value, so the last row to do
// so is the byte's own. Bit 7 of the blend mask is set where x >= 16r: x + (128 - 16r)
// for the first rows, x - (16r - 128) for the others, both saturating.
__attribute__((target("avx2"))) inline __m256i lookup(const MapRows& rows, __m256i x) {
  const __m256i column = _mm256_and_si256(x, _mm256_set1_epi8(0x0F));
  __m256i mapped = _mm256_shuffle_epi8(rows.row[0], column);
  for (int r = 1; r <= 8; ++r) {
    const __m256i atLeast = _mm256_adds_epu8(x, _mm256_set1_epi8(static_cast<char>(128 - 16 * r)));
    mapped = _mm256_blendv_epi8(mapped, _mm256_shuffle_epi8(rows.row[r], column), atLeast);
  }
  for (int r = 9; r < 16; ++r) {
    const __m256i atLeast = _mm256_subs_epu8(x, _mm256_set1_epi8(static_cast<char>(16 * r - 128)));
    mapped = _mm256_blendv_epi8(mapped, _mm256_shuffle_epi8(rows.row[r], column), atLeast);
  }
  return mapped;
}

// The running offsets of 32 bytes from the given one.
__attribute__((target("avx2"))) inline __m256i offsetsFrom(uint8_t offset) {
  return _mm256_add_epi8(_mm256_set1_epi8(static_cast<char>(offset)),
                         _mm256_setr_epi8(0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51,
                                          54, 57, 60, 63, 66, 69, 72, 75, 78, 81, 84, 87, 90, 93));
}

__attribute__((target("avx2"))) inline uint8_t sumOf(__m256i sums) {
  __m128i sum = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
  sum = _mm_add_epi64(sum, _mm_unpackhi_epi64(sum, sum));
  return static_cast<uint8_t>(_mm_cvtsi128_si32(sum));
}

// Whole blocks of 64 bytes: the sum, the offsets, the lookups and the key mask on
// vectors, then the key chain over the block's 16 words, which is all that is left on
// the chain's side. The next block's vectors run in the shadow of this block's chain.
__attribute__((target("avx2"))) int encipherBlocksAvx2(uint8_t* bytes, int wordBytes, const uint8_t* map,
                                                       CipherKeyStep step, EncipherState& s) {
  constexpr int kBlock = 64;
  const int blocks = wordBytes / kBlock;
  if (blocks == 0) return 0;
  MapRows rows;
  loadRows(map, rows);
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(step.keyMask));
  const __m256i advance = _mm256_set1_epi8(96);  // 3 * 32
  __m256i offsets = offsetsFrom(s.offset);
  __m256i sums = _mm256_setzero_si256();
  HalfKeys key(s.unmaskedKey);
  for (int b = 0; b < blocks; ++b) {
    uint8_t* block = bytes + kBlock * b;
    for (int half = 0; half < kBlock; half += 32) {
      __m256i* at = reinterpret_cast<__m256i*>(block + half);
      const __m256i plain = _mm256_loadu_si256(at);
      sums = _mm256_add_epi64(sums, _mm256_sad_epu8(plain, _mm256_setzero_si256()));
      const __m256i mapped = lookup(rows, _mm256_add_epi8(plain, offsets));
      offsets = _mm256_add_epi8(offsets, advance);
      _mm256_storeu_si256(at, _mm256_xor_si256(mapped, mask));
    }
    for (int j = 0; j < kBlock; j += 4)
      wire::writeU32(block + j, key.encipher(wire::readU32(block + j), step));
  }
  const int done = blocks * kBlock;
  s.unmaskedKey = key.joined();
  s.sum = static_cast<uint8_t>(s.sum + sumOf(sums));
  s.offset = static_cast<uint8_t>(s.offset + 3 * done);
  return done;
}

// Whole groups of 32 bytes through the map, less the offsets; returns the bytes done
// and adds their sum to total.
__attribute__((target("avx2"))) int unmapGroupsAvx2(uint8_t* bytes, int count, const uint8_t* map,
                                                    uint8_t offset, uint8_t& total) {
  const int groups = count / 32;
  if (groups == 0) return 0;
  MapRows rows;
  loadRows(map, rows);
  __m256i offsets = offsetsFrom(offset);
  const __m256i advance = _mm256_set1_epi8(96);
  __m256i sums = _mm256_setzero_si256();
  for (int g = 0; g < groups; ++g) {
    __m256i* at = reinterpret_cast<__m256i*>(bytes + 32 * g);
    const __m256i plain = _mm256_sub_epi8(lookup(rows, _mm256_loadu_si256(at)), offsets);
    offsets = _mm256_add_epi8(offsets, advance);
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(plain, _mm256_setzero_si256()));
    _mm256_storeu_si256(at, plain);
  }
  total = static_cast<uint8_t>(total + sumOf(sums));
  return groups * 32;
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The words left after done bytes of whole blocks, then a last partial word.
inline Enciphered encipherRest(uint8_t* bytes, int count, const uint8_t* map, CipherKeyStep step,
                               EncipherState& s, int done) {
  const int wordBytes = count & ~3;
  encipherWordsSingly(bytes + done, wordBytes - done, map, step, s);
  if (wordBytes < count) encipherPartialWord(bytes + wordBytes, count - wordBytes, map, step, s);
  return {s.sum, s.unmaskedKey ^ step.keyMask};
}

}  // namespace

bool wideLookupsAvailable() {
#if KIV_CIPHER_AVX2
  return hasAvx2();
#else
  return false;
#endif
}

Enciphered encipherPortable(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset, CipherKeyStep step,
                            uint32_t key) {
  EncipherState s{offset, 0, key ^ step.keyMask};
  const int done = encipherBlocksPortable(bytes, count & ~3, map, step, s);
  return encipherRest(bytes, count, map, step, s, done);
}

Enciphered encipher(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset, CipherKeyStep step,
                    uint32_t key) {
  EncipherState s{offset, 0, key ^ step.keyMask};
#if KIV_CIPHER_AVX2
  const int done = hasAvx2() ? encipherBlocksAvx2(bytes, count & ~3, map, step, s)
                             : encipherBlocksPortable(bytes, count & ~3, map, step, s);
#else
  const int done = encipherBlocksPortable(bytes, count & ~3, map, step, s);
#endif
  return encipherRest(bytes, count, map, step, s, done);
}

#if KIV_CIPHER_AVX2
__attribute__((target_clones("avx2", "default")))
#endif
uint32_t
xorWithArrivingKeys(uint8_t* bytes, int count, uint32_t key, CipherKeyStep step) {
  // The pad bytes first take the top bytes of the key their word meets (what the
  // sender's zero padding became), so they end as 0. Going from the last word back,
  // every word read is still as it arrived, and the loop has no chain: the compiler
  // runs it on vectors.
  const int words = (count + 3) / 4;
  uint8_t* last = bytes + 4 * (words - 1);
  if (count % 4 != 0) {
    const uint32_t lastKey = words > 1 ? step.next(wire::readU32(last - 4)) : key;
    const uint32_t low = (1u << (8 * (count % 4))) - 1u;
    wire::writeU32(last, (wire::readU32(last) & low) | (lastKey & ~low));
  }
  const uint32_t after = step.next(wire::readU32(last));
  for (int j = words - 1; j >= 1; --j) {
    wire::writeU32(bytes + 4 * j,
                   wire::readU32(bytes + 4 * j) ^ step.next(wire::readU32(bytes + 4 * (j - 1))));
  }
  wire::writeU32(bytes, wire::readU32(bytes) ^ key);
  return after;
}

uint8_t unmapBytesPortable(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset) {
  // The lookups alone, eight independent ones per round, then the offsets and the sum.
  int n = 0;
  for (; n + 8 <= count; n += 8) {
    const uint8_t b0 = map[bytes[n]], b1 = map[bytes[n + 1]], b2 = map[bytes[n + 2]], b3 = map[bytes[n + 3]];
    const uint8_t b4 = map[bytes[n + 4]], b5 = map[bytes[n + 5]], b6 = map[bytes[n + 6]],
                  b7 = map[bytes[n + 7]];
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

}  // namespace cipher_passes
