// Credentials that passed a full password check a short while ago, so that the same
// player logging on again (a reconnect, or the game server's room logon right after the
// login server's) is not made to pay the key derivation twice.
//
// Only a keyed digest is kept, in memory: HMAC-SHA256 under a random key made when the
// table is made (never stored, never logged) over the account id, the stored hash the
// password was checked against and the password. A lookup with a different password,
// or after the stored hash changed (a new password, an upgrade), does not match, and
// the caller does the full check. Entries live `seconds` from the check that made them;
// at most `entries` are kept, the oldest going first. Time is the caller's clock in
// seconds. Used on one thread (the servers' loop).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/core/ExpiringTable.h"

typedef struct evp_mac_ctx_st EVP_MAC_CTX;

namespace server {

class VerifiedCredentials {
 public:
  // seconds or entries below 1: nothing is remembered.
  VerifiedCredentials(int seconds, int entries);
  ~VerifiedCredentials();
  VerifiedCredentials(const VerifiedCredentials&) = delete;
  VerifiedCredentials& operator=(const VerifiedCredentials&) = delete;

  // The password passed a full check against the account's stored hash.
  void remember(uint32_t accountId, const std::string& storedHash, const std::string& password, long long now);
  // Whether this password passed a full check against this stored hash and has not expired.
  bool matches(uint32_t accountId, const std::string& storedHash, const std::string& password, long long now);
  // Drops the account's entry (its password changed, or a full check failed).
  void forget(uint32_t accountId);

  bool enabled() const { return mac_ && seconds_ > 0 && capacity_ > 0; }
  size_t size() const { return table_.size(); }

 private:
  using Digest = std::array<uint8_t, 32>;
  Digest digest(uint32_t accountId, const std::string& storedHash, const std::string& password) const;

  EVP_MAC_CTX* mac_ = nullptr;  // HMAC-SHA256 under the key, set once (never kept elsewhere)
  int seconds_;
  size_t capacity_;
  ExpiringTable<Digest> table_;
};

}  // namespace server
