/*
 * Answers whether a password belongs to an account, first from the remembered credentials and
 * otherwise by a full derivation. With both a pool and a post function set, the derivation runs on
 * a worker and its outcome is posted back; without them it all happens inside the call. Either way
 * finish() updates the stored hash and the remembered credential before the caller's completion
 * runs.
 */
#include "server/store/PasswordChecks.h"

#include <utility>

namespace server {

PasswordChecks::PasswordChecks(AccountStore& accounts, const PasswordSetting& setting, std::function<long long()> now)
    : accounts_(accounts), now_(std::move(now)), remembered_(setting.cacheSeconds, setting.cacheEntries) {}

void PasswordChecks::runOffLoop(PasswordHashPool* pool, Post post) {
  pool_ = pool;
  post_ = std::move(post);
}

void PasswordChecks::check(uint32_t accountId, const std::string& password, Done done) {
  StoredPassword stored;
  if (!accounts_.storedPassword(accountId, stored)) {
    done(false);
    return;
  }
  if (remembered_.matches(accountId, stored.hash, password, now_())) {
    ++counts_.remembered;
    done(true);
    return;
  }
  ++counts_.full;
  if (!pool_ || !post_) {
    const int iterations = accounts_.passwordIterations();
    const PasswordCheck check = verifyPassword(stored.hash, stored.legacySalt, password, iterations);
    finish(accountId, stored.hash, password, check.ok,
           check.needsUpgrade ? makePasswordHash(password, iterations) : std::string());
    done(check.ok);
    return;
  }
  // The worker gets copies of the token, the post function and the hash, so it reads no member of
  // this object, which may be gone by then. The captured this is used only after the token check.
  std::weak_ptr<bool> alive = alive_;
  Post post = post_;
  std::string checkedHash = stored.hash;
  pool_->verify(std::move(stored), password,
                [this, alive, post, accountId, checkedHash, password, done = std::move(done)](PasswordCheck check,
                                                                                             std::string upgraded) {
    post([this, alive, accountId, checkedHash, password, done, ok = check.ok, upgraded = std::move(upgraded)] {
      if (alive.expired()) return;
      finish(accountId, checkedHash, password, ok, upgraded);
      done(ok);
    });
  });
}

void PasswordChecks::hashNew(const std::string& password, std::function<void(std::string stored)> done) {
  if (!pool_ || !post_) {
    done(makePasswordHash(password, accounts_.passwordIterations()));
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  Post post = post_;
  pool_->hash(password, [alive, post, done = std::move(done)](std::string stored) {
    post([alive, done, stored = std::move(stored)] {
      if (!alive.expired()) done(stored);
    });
  });
}

void PasswordChecks::finish(uint32_t accountId, const std::string& checkedHash, const std::string& password, bool ok,
                            const std::string& upgraded) {
  if (!ok) {
    remembered_.forget(accountId);
    return;
  }
  // The upgrade replaces only the hash that was checked: a password changed meanwhile stays.
  const bool replaced = !upgraded.empty() && accounts_.upgradePasswordHash(accountId, checkedHash, upgraded);
  // The credential is tied to the hash the account is expected to hold now: the new one if the
  // upgrade went in, otherwise the one that was checked.
  remembered_.remember(accountId, replaced ? upgraded : checkedHash, password, now_());
}

}  // namespace server
