// The inner loops of the packet cipher over the enciphered part of a packet (the count
// bytes from offset 4), pure byte-in/byte-out; the packet cipher wraps them with the
// header, the checks and the state of a connection.
// Words: running offset = added to byte i before the send map (offset + 3i, mod 256),
//   taken off after the receive map; key chain = each enciphered word makes the key of
//   the next; sum = the 8-bit sum of the plain bytes that the check code balances.
// Where the processor has AVX2 the map lookups run 32 bytes at a time (a 256-entry
// lookup made of sixteen 16-entry shuffles), apart from the key chain; elsewhere one
// byte at a time. Both give the same bytes; the portable forms stay callable so that
// tests hold the two side by side.
#pragma once

#include <cstdint>

#include "GameLib/Kernel/network/codec/CipherConstants.h"

namespace cipher_passes {

struct Enciphered {
  uint8_t sum;   // of the plain bytes, mod 256
  uint32_t key;  // the running key after the last word
};

// Enciphers count bytes in place from the given offset and key: offsets, send map,
// then the words XORed with the key chain. A last partial word is enciphered with its
// pad bytes as 0 and written whole, so the buffer needs room for them.
Enciphered encipher(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset, CipherKeyStep step,
                    uint32_t key);
Enciphered encipherPortable(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset, CipherKeyStep step,
                            uint32_t key);

// Deciphers the words of count bytes (count >= 4; a last partial word has room for its
// pad bytes) in place; returns the key after the last word.
uint32_t xorWithArrivingKeys(uint8_t* bytes, int count, uint32_t key, CipherKeyStep step);

// Replaces each of count bytes by map[byte] less its running offset; returns the sum
// of the results, mod 256.
uint8_t unmapBytes(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset);
uint8_t unmapBytesPortable(uint8_t* bytes, int count, const uint8_t* map, uint8_t offset);

// Whether the 32-byte lookups run on this processor.
bool wideLookupsAvailable();

}  // namespace cipher_passes
