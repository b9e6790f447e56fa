#include "server/store/VerifiedCredentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

#include "server/core/Sha256.h"

namespace server {
namespace {

constexpr size_t kKeyBytes = 32;

void appendU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

VerifiedCredentials::VerifiedCredentials(int seconds, int entries)
    : key_(randomHex(kKeyBytes)),
      seconds_(std::max(seconds, 0)),
      capacity_(size_t(std::max(entries, 0))),
      table_(std::max<size_t>(capacity_, 1)) {}

VerifiedCredentials::~VerifiedCredentials() { OPENSSL_cleanse(&key_[0], key_.size()); }

VerifiedCredentials::Digest VerifiedCredentials::digest(uint32_t accountId, const std::string& storedHash,
                                                         const std::string& password) const {
  // Length-prefixed parts: no two (hash, password) pairs give the same input.
  std::string input;
  input.reserve(12 + storedHash.size() + password.size());
  appendU32(input, accountId);
  appendU32(input, static_cast<uint32_t>(storedHash.size()));
  input += storedHash;
  appendU32(input, static_cast<uint32_t>(password.size()));
  input += password;
  Digest out{};
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()), reinterpret_cast<const unsigned char*>(input.data()),
            input.size(), out.data(), &length))
    out.fill(0);
  OPENSSL_cleanse(&input[0], input.size());
  return out;
}

void VerifiedCredentials::remember(uint32_t accountId, const std::string& storedHash, const std::string& password,
                                   long long now) {
  if (!enabled()) return;
  table_.prune(now);
  table_.put(std::to_string(accountId), digest(accountId, storedHash, password), now + seconds_);
}

bool VerifiedCredentials::matches(uint32_t accountId, const std::string& storedHash, const std::string& password,
                                  long long now) {
  if (!enabled()) return false;
  const Digest* kept = table_.find(std::to_string(accountId), now);
  if (!kept) return false;
  const Digest asked = digest(accountId, storedHash, password);
  return CRYPTO_memcmp(kept->data(), asked.data(), asked.size()) == 0;
}

void VerifiedCredentials::forget(uint32_t accountId) { table_.erase(std::to_string(accountId)); }

}  // namespace server
