/*
 * Wraps libcrypto's hashing, comparison and random bytes and adds hex output, with the kernel and
 * the C++ library as further random sources when libcrypto's generator fails.
 */
#include "server/core/Sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>
#include <random>
#include <vector>

namespace server {

std::array<uint8_t, 32> sha256(const void* data, size_t size) {
  std::array<uint8_t, 32> out{};
  unsigned int length = 0;
  EVP_Digest(data, size, out.data(), &length, EVP_sha256(), nullptr);
  return out;
}

std::string toHex(const uint8_t* data, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    // High half first: byte 0xAF becomes "af".
    out.push_back(digits[data[i] >> 4]);
    out.push_back(digits[data[i] & 15]);
  }
  return out;
}

std::string randomHex(size_t bytes) {
  // Salts, codes and tokens: libcrypto's generator (seeded by the kernel), never a clock.
  std::vector<uint8_t> raw(bytes);
  // RAND_bytes returns 1 on success. Otherwise getrandom fills raw from got onwards, since it may
  // deliver fewer bytes than asked or be interrupted by a signal (EINTR, tried again); another
  // error leaves the rest to random_device.
  if (bytes > 0 && RAND_bytes(raw.data(), static_cast<int>(bytes)) != 1) {
    size_t got = 0;
    while (got < bytes) {
      ssize_t n = getrandom(raw.data() + got, bytes - got, 0);
      if (n > 0) {
        got += static_cast<size_t>(n);
      } else if (n < 0 && errno != EINTR) {
        break;
      }
    }
    std::random_device device;  // the library's own non-deterministic source
    for (size_t i = got; i < bytes; ++i) raw[i] = static_cast<uint8_t>(device());
  }
  return toHex(raw.data(), raw.size());
}

bool sameText(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp takes one length for both texts, so the sizes are compared first; unequal ones
  // answer at once.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
