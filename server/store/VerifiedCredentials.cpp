/*
 * Recognises a recently accepted password by comparing keyed digests instead of repeating the slow
 * derivation. remember and matches both pass their arguments through digest, and the result is
 * kept in an expiring table under the account id as text. digest restarts the one MAC context made
 * in the constructor, so two calls must not overlap.
 */
#include "server/store/VerifiedCredentials.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>

#include "server/core/Sha256.h"

namespace server {
namespace {

constexpr size_t kKeyBytes = 32;

// Fixed width, lowest byte first: 258 becomes 02 01 00 00.
void appendU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An HMAC-SHA256 context under a fresh random key; null when libcrypto cannot make one.
EVP_MAC_CTX* newKeyedMac() {
  EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  EVP_MAC_CTX* ctx = hmac ? EVP_MAC_CTX_new(hmac) : nullptr;
  EVP_MAC_free(hmac);  // the context keeps its own reference
  std::string key = randomHex(kKeyBytes);
  char digestName[] = "SHA256";
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                               OSSL_PARAM_construct_end()};
  if (ctx && EVP_MAC_init(ctx, reinterpret_cast<const unsigned char*>(key.data()), key.size(), params) != 1) {
    EVP_MAC_CTX_free(ctx);
    ctx = nullptr;
  }
  // Wipes the local key text on success and on failure alike; later digests use the copy inside
  // the context.
  OPENSSL_cleanse(&key[0], key.size());
  return ctx;
}

}  // namespace

// Negative arguments become 0, which enabled() reads as off, as it does a null context. The table
// still gets room for one entry, but remember then never fills it.
VerifiedCredentials::VerifiedCredentials(int seconds, int entries)
    : mac_(newKeyedMac()),
      seconds_(std::max(seconds, 0)),
      capacity_(size_t(std::max(entries, 0))),
      table_(std::max<size_t>(capacity_, 1)) {}

VerifiedCredentials::~VerifiedCredentials() { EVP_MAC_CTX_free(mac_); }

VerifiedCredentials::Digest VerifiedCredentials::digest(uint32_t accountId, const std::string& storedHash,
                                                         const std::string& password) const {
  // Length-prefixed parts: no two (hash, password) pairs give the same input.
  std::string input;
  // 12 is the three four-byte numbers. Reserving the full size also keeps the appends from moving
  // the buffer, which would leave a copy of the password that the wipe below does not reach.
  input.reserve(12 + storedHash.size() + password.size());
  appendU32(input, accountId);
  appendU32(input, static_cast<uint32_t>(storedHash.size()));
  input += storedHash;
  appendU32(input, static_cast<uint32_t>(password.size()));
  input += password;
  Digest out{};
  size_t length = 0;
  // A null key restarts the context under the key it was given.
  const bool ok = EVP_MAC_init(mac_, nullptr, 0, nullptr) == 1 &&
                  EVP_MAC_update(mac_, reinterpret_cast<const unsigned char*>(input.data()), input.size()) == 1 &&
                  EVP_MAC_final(mac_, out.data(), &length, out.size()) == 1 && length == out.size();
  OPENSSL_cleanse(&input[0], input.size());
  if (!ok) out.fill(0);
  return out;
}

void VerifiedCredentials::remember(uint32_t accountId, const std::string& storedHash, const std::string& password,
                                   long long now) {
  if (!enabled()) return;
  table_.prune(now);
  table_.put(std::to_string(accountId), digest(accountId, storedHash, password), now + seconds_);
}

// A missing or expired entry is answered before any digest is computed.
bool VerifiedCredentials::matches(uint32_t accountId, const std::string& storedHash, const std::string& password,
                                  long long now) {
  if (!enabled()) return false;
  const Digest* kept = table_.find(std::to_string(accountId), now);
  if (!kept) return false;
  const Digest asked = digest(accountId, storedHash, password);
  // Takes the same time wherever the first difference lies, unlike memcmp.
  return CRYPTO_memcmp(kept->data(), asked.data(), asked.size()) == 0;
}

void VerifiedCredentials::forget(uint32_t accountId) { table_.erase(std::to_string(accountId)); }

}  // namespace server
