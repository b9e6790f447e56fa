// The cipher constants shared by the client and the servers: the send map (a
// permutation of 0-255), its inverse the receive map, and the multiplier, addend and
// key mask of the key step. They come from a JSON file
//   {"send_map": [256 ints], "multiplier": N, "addend": N, "key_mask": N}
// whose path is the deployment setting "CipherFile". A file that is missing, is not
// JSON, lacks a field, or whose send map is not a permutation is refused with an
// error text. Pure: no engine state, usable by the reference servers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct CipherConstants {
  std::array<uint8_t, 256> sendMap{};
  std::array<uint8_t, 256> recvMap{};  // recvMap[sendMap[x]] == x
  uint32_t multiplier = 0;
  uint32_t addend = 0;
  uint32_t keyMask = 0;

  // Parses the JSON text; false with a reason in error when it is not acceptable.
  static bool fromJson(const std::string& text, CipherConstants& out, std::string& error);
  // Reads and parses the file; false with a reason (the path included) in error.
  static bool fromFile(const std::string& path, CipherConstants& out, std::string& error);
};

// The key step with its three numbers copied out, so a cipher loop holds them in
// registers (stores through a byte pointer would otherwise force reloads).
//   R(x) = upper 16 bits of x * multiplier + addend (32-bit, wrapping)
//   next = (R(lo) | R(hi) << 16) XOR key mask, lo/hi the 16-bit halves of a word
struct CipherKeyStep {
  uint32_t multiplier;
  uint32_t addend;
  uint32_t keyMask;

  explicit CipherKeyStep(const CipherConstants& c) : multiplier(c.multiplier), addend(c.addend), keyMask(c.keyMask) {}
  uint16_t step(uint16_t x) const { return static_cast<uint16_t>((static_cast<uint32_t>(x) * multiplier + addend) >> 16); }
  uint32_t next(uint16_t lo, uint16_t hi) const {
    return (static_cast<uint32_t>(step(lo)) | (static_cast<uint32_t>(step(hi)) << 16)) ^ keyMask;
  }
  // The next key before the mask: R(hi) << 16 is the product's upper half in place.
  uint32_t unmasked(uint32_t word) const {
    return ((word & 0xFFFFu) * multiplier + addend) >> 16 | (((word >> 16) * multiplier + addend) & 0xFFFF0000u);
  }
  uint32_t next(uint32_t word) const { return unmasked(word) ^ keyMask; }
  // R of a 16-bit half held in a 32-bit value: the key half it makes, before the mask.
  // The low half of the next key comes from the low half of a word alone and the high
  // half from the high half, so a key chain is two independent 16-bit chains.
  uint32_t half(uint32_t x) const { return (x * multiplier + addend) >> 16; }
};

// R(x) and the next key, for single calls.
inline uint16_t cipherStep(const CipherConstants& c, uint16_t x) { return CipherKeyStep(c).step(x); }
inline uint32_t cipherNextKey(const CipherConstants& c, uint16_t lo, uint16_t hi) { return CipherKeyStep(c).next(lo, hi); }
// A connection's initial key from the clock (seconds).
uint32_t cipherInitialKey(const CipherConstants& c, uint32_t seconds);
