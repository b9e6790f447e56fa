// Password hashes: the stored form and its known answer, hashes of the older form,
// upgrades at a good check, and the worker pool that runs hashing off a loop thread.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "server/store/AccountStore.h"
#include "server/store/Database.h"
#include "server/store/PasswordHash.h"
#include "server/store/PasswordHashPool.h"

using namespace server;

namespace {

// A stored hash of the current form with a published PBKDF2-HMAC-SHA256 vector:
// password "password", salt "salt", 4096 iterations.
const std::string kKnownStored =
    "pbkdf2-sha256$4096$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";
// The older form: 256 rounds of SHA-256 over salt ":" password, the salt in its own column.
const std::string kLegacySalt = "0011223344556677";
// This is the digest of password "secret" under kLegacySalt. It carries no scheme name, salt or
// count of its own, so it can only be checked together with that salt.
const std::string kLegacyStored = "4e0826f9d116afef4ff6d125a89eff37939dbf73305e61def26cd9713d280afc";

constexpr int kFastIterations = 1000;  // keeps the suite quick; the form carries the count

// The last argument is the iteration count wanted now. The stored text was made with 4096 rounds,
// so asking for 10000 reports an upgrade, while asking for exactly 4096 does not: an equal count
// is enough.
TEST(PasswordHash, KnownVectorVerifiesAndAsksForMoreIterations) {
  PasswordCheck check = verifyPassword(kKnownStored, "", "password", 10000);
  EXPECT_TRUE(check.ok);
  EXPECT_TRUE(check.needsUpgrade);
  check = verifyPassword(kKnownStored, "", "password", 4096);
  EXPECT_TRUE(check.ok);
  EXPECT_FALSE(check.needsUpgrade);
  // Only the case of one letter differs. A failed check must not ask for an upgrade, because the
  // new hash would then be made from the wrong password.
  check = verifyPassword(kKnownStored, "", "Password", 4096);
  EXPECT_FALSE(check.ok);
  EXPECT_FALSE(check.needsUpgrade);
  // The salt comes back as the hex text found between the dollar signs, not as the decoded bytes.
  EXPECT_EQ(passwordHashSalt(kKnownStored), "73616c74");
}

TEST(PasswordHash, NewHashesNameTheirParametersAndUseFreshSalts) {
  const std::string a = makePasswordHash("pw", kFastIterations);
  const std::string b = makePasswordHash("pw", kFastIterations);
  // rfind with position 0 can match only at the start, so it returns 0 when the text begins with
  // this prefix and npos otherwise.
  EXPECT_EQ(a.rfind("pbkdf2-sha256$1000$", 0), 0u) << a;
  // The password and the count are the same, so only a fresh salt can make the two texts differ.
  EXPECT_NE(a, b);
  // 32 hex digits stand for 16 bytes of salt.
  EXPECT_EQ(passwordHashSalt(a).size(), 32u);
  EXPECT_TRUE(verifyPassword(a, "", "pw", kFastIterations).ok);
  EXPECT_FALSE(verifyPassword(a, "", "pw2", kFastIterations).ok);
  EXPECT_FALSE(verifyPassword(a, "", "", kFastIterations).ok);
}

TEST(PasswordHash, OlderFormVerifiesAndIsMarkedForUpgrade) {
  EXPECT_EQ(legacyPasswordHash(kLegacySalt, "secret"), kLegacyStored);
  PasswordCheck check = verifyPassword(kLegacyStored, kLegacySalt, "secret", kFastIterations);
  EXPECT_TRUE(check.ok);
  // The older form asks for an upgrade after a good check, whatever salt column it came with; a
  // failed check below does not.
  EXPECT_TRUE(check.needsUpgrade);
  check = verifyPassword(kLegacyStored, kLegacySalt, "wrong", kFastIterations);
  EXPECT_FALSE(check.ok);
  EXPECT_FALSE(check.needsUpgrade);
}

TEST(PasswordHash, MalformedStoredTextsMatchNothing) {
  // Each entry spoils one part of the form: empty text, no count, a negative count, a huge count,
  // no salt, a salt that is not hex, a short digest, another scheme name. The rest is kKnownStored
  // and the password tried is the right one, so a parser that skipped over the spoiled part could
  // wrongly report a match.
  const char* bad[] = {
      "",
      "pbkdf2-sha256$$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a",
      "pbkdf2-sha256$-1$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a",
      "pbkdf2-sha256$99999999$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a",
      "pbkdf2-sha256$4096$$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a",
      "pbkdf2-sha256$4096$7361zz74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a",
      "pbkdf2-sha256$4096$73616c74$c5e478",
      "scrypt$4096$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a",
  };
  for (const char* stored : bad) EXPECT_FALSE(verifyPassword(stored, "", "password", 4096).ok) << stored;
}

// Writes the row with plain SQL because accounts.create() stores the current form. The salt goes
// into its own column, as the older form needs, and the new row's id serves as the account id.
uint32_t insertLegacyAccount(Database& db) {
  Statement s = db.prepare("INSERT INTO accounts (account, salt, password_hash, nickname) VALUES (?, ?, ?, 'n')");
  s.bind(1, std::string("WeiXinold")).bind(2, kLegacySalt).bind(3, kLegacyStored);
  EXPECT_TRUE(s.run());
  return static_cast<uint32_t>(db.lastInsertId());
}

TEST(AccountPasswords, OlderHashIsReplacedAtTheNextGoodCheck) {
  Database db;
  ASSERT_TRUE(db.open(":memory:"));
  AccountStore accounts(db);
  accounts.setPasswordIterations(kFastIterations);
  const uint32_t id = insertLegacyAccount(db);

  // The wrong password has to be tried first: after one good check the older hash is gone, and
  // this could no longer show that a failure leaves it alone.
  EXPECT_FALSE(accounts.checkPassword(id, "wrong"));
  StoredPassword stored;
  ASSERT_TRUE(accounts.storedPassword(id, stored));
  EXPECT_EQ(stored.hash, kLegacyStored);  // a failed check changes nothing

  EXPECT_TRUE(accounts.checkPassword(id, "secret"));
  ASSERT_TRUE(accounts.storedPassword(id, stored));
  EXPECT_EQ(stored.hash.rfind("pbkdf2-sha256$1000$", 0), 0u) << stored.hash;
  // After the upgrade the separate salt is no longer kLegacySalt but the one embedded in the new
  // text, so the two values agree.
  EXPECT_EQ(stored.legacySalt, passwordHashSalt(stored.hash));
  // This check runs against the replaced hash, which proves that the upgrade was computed from the
  // same password.
  EXPECT_TRUE(accounts.checkPassword(id, "secret"));
  Account a;
  EXPECT_TRUE(accounts.checkPasswordByName("WeiXinold", "secret", a));
  EXPECT_EQ(a.id, id);
  EXPECT_FALSE(accounts.checkPassword(id, "wrong"));
}

TEST(AccountPasswords, NewAccountsStoreTheCurrentFormAndMoreIterationsUpgrade) {
  Database db;
  ASSERT_TRUE(db.open(":memory:"));
  AccountStore accounts(db);
  accounts.setPasswordIterations(kFastIterations);
  const uint32_t id = accounts.create("WeiXinnew", "pw", "n", 1);
  ASSERT_NE(id, 0u);
  StoredPassword before;
  ASSERT_TRUE(accounts.storedPassword(id, before));
  // The scheme name, the digits and the hex parts cannot contain "pw" by chance, so a hit would
  // mean that the password itself was stored.
  EXPECT_EQ(before.hash.find("pw"), std::string::npos);
  EXPECT_TRUE(accounts.checkPassword(id, "pw"));
  StoredPassword same;
  accounts.storedPassword(id, same);
  EXPECT_EQ(same.hash, before.hash);  // already strong enough: kept

  // The wanted count is now 2000 and the stored one 1000, so the next good check rewrites the
  // hash. Changing the setting alone does not touch stored rows.
  accounts.setPasswordIterations(kFastIterations * 2);
  EXPECT_TRUE(accounts.checkPassword(id, "pw"));
  StoredPassword after;
  accounts.storedPassword(id, after);
  EXPECT_EQ(after.hash.rfind("pbkdf2-sha256$2000$", 0), 0u) << after.hash;
  EXPECT_FALSE(accounts.replacePasswordHash(id, "not a hash"));
}

// Collects completions delivered on worker threads, as a loop's queue would.
struct Completions {
  // Guards the three containers below. The callbacks fill them on worker threads and notify
  // changed while holding it.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<PasswordCheck, std::string>> checks;
  std::vector<std::string> hashes;
  std::set<std::thread::id> threads;

  // Returns once both counts are reached. The predicate is tested before sleeping, so results that
  // arrived before the call are not missed.
  void waitFor(size_t checkCount, size_t hashCount) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return checks.size() >= checkCount && hashes.size() >= hashCount; });
  }
};

TEST(PasswordHashPool, RunsOffTheCallingThreadAndDeliversEveryResult) {
  // Declared outside the pool's scope so that it outlives the pool, whose workers write to it
  // through the captured references.
  Completions done;
  {
    PasswordHashPool pool(2, kFastIterations);
    pool.hash("pw", [&](std::string stored) {
      std::lock_guard<std::mutex> lock(done.mutex);
      done.hashes.push_back(stored);
      done.threads.insert(std::this_thread::get_id());
      done.changed.notify_all();
    });
    auto onCheck = [&](PasswordCheck check, std::string upgraded) {
      // With two workers, two callbacks can run at the same time, so each one takes the lock
      // before touching the containers.
      std::lock_guard<std::mutex> lock(done.mutex);
      done.checks.emplace_back(check, upgraded);
      done.threads.insert(std::this_thread::get_id());
      done.changed.notify_all();
    };
    pool.verify({kLegacyStored, kLegacySalt}, "secret", onCheck);
    pool.verify({kLegacyStored, kLegacySalt}, "wrong", onCheck);
    done.waitFor(2, 1);
  }
  ASSERT_EQ(done.hashes.size(), 1u);
  EXPECT_TRUE(verifyPassword(done.hashes[0], "", "pw", kFastIterations).ok);
  // The set holds the ids of the threads that ran the callbacks; the test's own id must not be
  // among them.
  EXPECT_EQ(done.threads.count(std::this_thread::get_id()), 0u);
  int good = 0;
  // Two workers may finish the checks in either order, so a result is recognised by its outcome
  // and not by its position.
  for (auto& [check, upgraded] : done.checks) {
    if (check.ok) {
      ++good;
      // A good check of a weak hash also hands over a replacement made from the same password,
      // while a failed one hands over an empty text.
      EXPECT_TRUE(verifyPassword(upgraded, "", "secret", kFastIterations).ok);
    } else {
      EXPECT_TRUE(upgraded.empty());
    }
  }
  EXPECT_EQ(good, 1);
}

TEST(PasswordHashPool, DestructionRunsEveryRequestAlreadyGiven) {
  std::atomic<int> finished{0};
  {
    PasswordHashPool pool(1, kFastIterations);
    // One worker gets eight requests, so some can still be queued when the scope ends. The
    // destructor has to finish them, and the count is atomic because the worker raises it.
    for (int i = 0; i < 8; ++i) pool.hash("pw", [&](std::string stored) { finished += stored.empty() ? 0 : 1; });
  }
  EXPECT_EQ(finished.load(), 8);
}

}  // namespace
