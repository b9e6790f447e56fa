// The one password check of every request that carries an account's password: the
// login server's logon, profile changes, sales and the shop list, and the game servers'
// room logons. A credential that passed a full check a short while ago (see
// VerifiedCredentials) is answered at once. Any other goes the full way: the key
// derivation runs on the hash pool, off the loop, and its outcome comes back onto the
// loop through `post`, where a weaker stored hash is replaced, the credential is
// remembered (or forgotten, when the check failed) and the caller's completion runs.
// A wrong password therefore always costs the full derivation.
// Without a pool (tests, fuzzing) the full check runs on the calling thread.
// Everything but the derivation runs on the loop's thread; a completion still queued
// when the checks are destroyed is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/core/ServerConfig.h"
#include "server/store/AccountStore.h"
#include "server/store/PasswordHashPool.h"
#include "server/store/VerifiedCredentials.h"

namespace server {

class PasswordChecks {
 public:
  using Post = std::function<void(std::function<void()>)>;
  // ok: the account exists and the password is its own.
  using Done = std::function<void(bool ok)>;

  // now: the clock of the remembered credentials, in seconds.
  PasswordChecks(AccountStore& accounts, const PasswordSetting& setting, std::function<long long()> now);
  PasswordChecks(const PasswordChecks&) = delete;
  PasswordChecks& operator=(const PasswordChecks&) = delete;

  // Full checks run on the pool, their outcomes posted back to the loop with post.
  void runOffLoop(PasswordHashPool* pool, Post post);

  // Checks the password; done runs on the loop, at once when no derivation is needed.
  void check(uint32_t accountId, const std::string& password, Done done);
  // The account's password changed: a remembered credential of it goes.
  void forget(uint32_t accountId) { remembered_.forget(accountId); }

  // A new stored hash of the password (a registration), made on the pool like a full
  // check; done runs on the loop with it (empty when hashing failed).
  void hashNew(const std::string& password, std::function<void(std::string stored)> done);
  // A password just stored for the account (a new account's) passes until it expires.
  void rememberStored(uint32_t accountId, const std::string& stored, const std::string& password) {
    remembered_.remember(accountId, stored, password, now_());
  }

  struct Counts {
    uint64_t remembered = 0;  // answered from a remembered credential
    uint64_t full = 0;        // full checks started
  };
  const Counts& counts() const { return counts_; }
  const VerifiedCredentials& remembered() const { return remembered_; }

 private:
  // The outcome of a full check, on the loop: the upgrade and the remembered credential.
  void finish(uint32_t accountId, const std::string& checkedHash, const std::string& password, bool ok,
              const std::string& upgraded);

  AccountStore& accounts_;
  std::function<long long()> now_;
  VerifiedCredentials remembered_;
  PasswordHashPool* pool_ = nullptr;
  Post post_;
  Counts counts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // queued completions hold it weakly
};

}  // namespace server
