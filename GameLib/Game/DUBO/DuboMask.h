// Bit-set helpers on an unsigned 32-bit mask (game option rules and similar flags).
// Add sets bits, Del clears them, HasAny tells whether any of the bits is set.
// No dependencies.
#pragma once

#include <cstdint>

namespace DuboMask {

template <class Mask, class Bits>
void Add(Mask& mask, Bits bits) {
  mask = static_cast<Mask>(static_cast<uint32_t>(mask) | static_cast<uint32_t>(bits));
}

template <class Mask, class Bits>
void Del(Mask& mask, Bits bits) {
  mask = static_cast<Mask>(static_cast<uint32_t>(mask) & ~static_cast<uint32_t>(bits));
}

template <class Mask, class Bits>
bool HasAny(Mask mask, Bits bits) {
  return (static_cast<uint32_t>(mask) & static_cast<uint32_t>(bits)) != 0;
}

}  // namespace DuboMask
