// Digests and random texts of the servers, over OpenSSL's libcrypto: SHA-256, hex
// text, fresh random hex (salts, codes, tokens) and a comparison whose time does not
// depend on where two texts differ. Pure functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

std::array<uint8_t, 32> sha256(const void* data, size_t size);
std::string toHex(const uint8_t* data, size_t size);

// Random bytes from the system's generator as hex text (2 * bytes characters).
std::string randomHex(size_t bytes);

// Compares in time independent of where the texts differ.
bool sameText(const std::string& a, const std::string& b);

}  // namespace server
