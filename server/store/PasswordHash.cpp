/*
 * Makes and checks stored password hashes in two forms. A new hash is derived from the password
 * and a random salt and written as one text; checking splits that text and repeats the derivation
 * with the salt and count found in it. Text that does not split is tried as the older digest if it
 * has 64 characters. Failures come out as an empty string or as a check that is not ok.
 */
#include "server/store/PasswordHash.h"

#include <openssl/evp.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "server/core/Sha256.h"

namespace server {
namespace {

const char kScheme[] = "pbkdf2-sha256";
constexpr size_t kSaltBytes = 16;
constexpr size_t kKeyBytes = 32;
constexpr int kMaxIterations = 10000000;  // a stored count above this is refused, not run

struct StoredHash {
  int iterations = 0;
  std::string saltHex;
  std::string keyHex;
};

// Reads two digits per byte, so "1f" gives 1 * 16 + 15 = 31. Capital letters and an odd length are
// refused; on a bad digit, out keeps the bytes read so far.
bool fromHex(const std::string& hex, std::vector<unsigned char>& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (size_t k = i; k < i + 2; ++k) {
      const char c = hex[k];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    out.push_back(static_cast<unsigned char>(value));
  }
  return true;
}

// Splits "scheme$iterations$salt$key"; false for any other text.
bool parse(const std::string& stored, StoredHash& out) {
  const std::string prefix = std::string(kScheme) + "$";
  if (stored.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t a = prefix.size();
  const size_t b = stored.find('$', a);
  // The count must have one to eight characters, so the number always fits an int before the range
  // check below.
  if (b == std::string::npos || b == a || b - a > 8) return false;
  const size_t c = stored.find('$', b + 1);
  if (c == std::string::npos) return false;
  const std::string count = stored.substr(a, b - a);
  // atoi would also accept a sign, leading blanks or trailing letters, so anything but digits is
  // turned away first.
  if (count.find_first_not_of("0123456789") != std::string::npos) return false;
  out.iterations = std::atoi(count.c_str());
  out.saltHex = stored.substr(b + 1, c - b - 1);
  out.keyHex = stored.substr(c + 1);
  return out.iterations > 0 && out.iterations <= kMaxIterations && !out.saltHex.empty() &&
         out.keyHex.size() == kKeyBytes * 2;
}

std::string derive(const std::string& password, const std::vector<unsigned char>& salt, int iterations) {
  std::array<unsigned char, kKeyBytes> key{};
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1)
    return std::string();
  return toHex(key.data(), key.size());
}

std::string format(int iterations, const std::string& saltHex, const std::string& keyHex) {
  return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + saltHex + "$" + keyHex;
}

}  // namespace

std::string makePasswordHash(const std::string& password, int iterations) {
  // A count outside the range parse() accepts is replaced by the default, or the resulting hash
  // could never be verified.
  if (iterations <= 0 || iterations > kMaxIterations) iterations = kDefaultPasswordIterations;
  const std::string saltHex = randomHex(kSaltBytes);
  std::vector<unsigned char> salt;
  fromHex(saltHex, salt);
  const std::string key = derive(password, salt, iterations);
  return key.empty() ? std::string() : format(iterations, saltHex, key);
}

PasswordCheck verifyPassword(const std::string& stored, const std::string& legacySalt, const std::string& password,
                             int iterations) {
  PasswordCheck check;
  StoredHash parsed;
  if (parse(stored, parsed)) {
    std::vector<unsigned char> salt;
    if (!fromHex(parsed.saltHex, salt)) return check;
    // The stored count is used here, not the one asked for now, since another count would give
    // another key.
    const std::string key = derive(password, salt, parsed.iterations);
    check.ok = !key.empty() && sameText(key, parsed.keyHex);
    // With 100000 asked for, a matching hash of 50000 rounds is due for an upgrade, while one of
    // 200000 stays as it is.
    check.needsUpgrade = check.ok && parsed.iterations < iterations;
    return check;
  }
  if (stored.size() != 64) return check;  // neither form: nothing matches
  check.ok = sameText(legacyPasswordHash(legacySalt, password), stored);
  check.needsUpgrade = check.ok;
  return check;
}

std::string passwordHashSalt(const std::string& stored) {
  StoredHash parsed;
  return parse(stored, parsed) ? parsed.saltHex : std::string();
}

std::string legacyPasswordHash(const std::string& salt, const std::string& password) {
  const std::string input = salt + ":" + password;
  std::array<uint8_t, 32> digest = sha256(input.data(), input.size());
  // The digest above is the first round and this loop adds 255, making 256. Each one hashes the
  // raw 32 digest bytes followed by the whole input again; any change here would make existing
  // hashes of this form fail.
  for (int round = 1; round < 256; ++round) {
    std::string next(reinterpret_cast<const char*>(digest.data()), digest.size());
    next += input;
    digest = sha256(next.data(), next.size());
  }
  return toHex(digest.data(), digest.size());
}

}  // namespace server
