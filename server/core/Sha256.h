// SHA-256 (as published in FIPS 180-4) and the salted password hash the account store
// keeps: hex(SHA-256 iterated over salt + password). Salts come from /dev/urandom.
// Also a CRC-32 and Adler-32 for the PNG writer. Pure functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

std::array<uint8_t, 32> sha256(const void* data, size_t size);
std::string toHex(const uint8_t* data, size_t size);

// Random bytes from the kernel as hex text (2 * bytes characters).
std::string randomHex(size_t bytes);

std::string hashPassword(const std::string& salt, const std::string& password);
// Compares in time independent of where the texts differ.
bool sameText(const std::string& a, const std::string& b);

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32(const uint8_t* data, size_t size);

}  // namespace server
