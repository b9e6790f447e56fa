// The byte passes of the packet cipher, pure byte-in/byte-out: the running offsets
// (byte i of a packet's enciphered part meets offset + 3i, mod 256), the map lookups
// and the 8-bit sums that make the check code. The packet cipher runs them beside its
// key chain. Deciphering's pass runs 32 bytes at a time on AVX2 where the processor has
// it (a 256-entry lookup from sixteen 16-entry shuffles) and one byte at a time
// otherwise; both give the same bytes.
#pragma once

#include <cstdint>

namespace cipher_bytes {

// Adds the running offsets to count bytes in place and returns the sum of the bytes
// as they were, mod 256. Inline: the encipher loop calls it per block, and the byte
// counter lets the compiler run it on vectors.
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

// Replaces each of count bytes by map[byte] less its running offset and returns the
// sum of the results, mod 256.
uint8_t unmapBytes(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset);

// The same, one byte at a time.
uint8_t unmapBytesPortable(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset);

// Whether unmapBytes runs 32 bytes at a time on this processor.
bool wideUnmapAvailable();

}  // namespace cipher_bytes
