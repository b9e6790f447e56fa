// Password checks with remembered credentials: a password that passed the full check is
// answered again without the key derivation until it expires; a wrong one always goes
// the full way and drops the remembered one; a changed password, forget() and the
// table's bound end a remembered credential. Off the loop, completions wait for the
// loop's queue. Time is a variable the tests move; nothing sleeps.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "server/store/AccountStore.h"
#include "server/store/Database.h"
#include "server/store/PasswordChecks.h"
#include "server/store/PasswordHash.h"
#include "server/store/VerifiedCredentials.h"

using namespace server;

namespace {

constexpr int kFastIterations = 1000;

class PasswordChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db.open(":memory:"));
    accounts.setPasswordIterations(kFastIterations);
    alice = accounts.create("WeiXinalice", "pw", "a", 1);
    bob = accounts.create("WeiXinbob", "pw", "b", 1);
    carol = accounts.create("WeiXincarol", "pw", "c", 1);
    ASSERT_NE(alice, 0u);
  }

  PasswordSetting setting(int seconds, int entries) {
    PasswordSetting s;
    s.iterations = kFastIterations;
    s.cacheSeconds = seconds;
    s.cacheEntries = entries;
    return s;
  }

  // The outcome of a check that completes on the calling thread (no pool).
  bool checkNow(PasswordChecks& checks, uint32_t id, const std::string& password) {
    int calls = 0;
    bool result = false;
    checks.check(id, password, [&](bool ok) {
      ++calls;
      result = ok;
    });
    EXPECT_EQ(calls, 1);
    return result;
  }

  Database db;
  AccountStore accounts{db};
  uint32_t alice = 0, bob = 0, carol = 0;
  long long now = 1000;
  std::function<long long()> clock = [this] { return now; };
};

// A loop's queue as the pool's completions see it: posted from the workers, run by the test.
struct Queue {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<std::function<void()>> jobs;

  PasswordChecks::Post post() {
    return [this](std::function<void()> job) {
      std::lock_guard<std::mutex> lock(mutex);
      jobs.push_back(std::move(job));
      posted.notify_all();
    };
  }
  // Waits for one posted job (the pool's thread hands it over) and runs it here.
  void runOne() {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex);
      posted.wait(lock, [this] { return !jobs.empty(); });
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    job();
  }
};

}  // namespace

TEST_F(PasswordChecksTest, AGoodPasswordIsRememberedAndAnsweredAgainWithoutTheFullCheck) {
  PasswordChecks checks(accounts, setting(900, 16), clock);
  EXPECT_TRUE(checkNow(checks, alice, "pw"));
  EXPECT_EQ(checks.counts().full, 1u);
  EXPECT_EQ(checks.counts().remembered, 0u);
  now += 899;
  EXPECT_TRUE(checkNow(checks, alice, "pw"));
  EXPECT_EQ(checks.counts().full, 1u);
  EXPECT_EQ(checks.counts().remembered, 1u);
  // Another account is not answered by alice's credential.
  EXPECT_TRUE(checkNow(checks, bob, "pw"));
  EXPECT_EQ(checks.counts().full, 2u);
}

TEST_F(PasswordChecksTest, AWrongPasswordAlwaysPaysTheFullCheckAndDropsTheRememberedOne) {
  PasswordChecks checks(accounts, setting(900, 16), clock);
  ASSERT_TRUE(checkNow(checks, alice, "pw"));
  for (const char* wrong : {"pW", "pw ", "", "pwpw"}) EXPECT_FALSE(checkNow(checks, alice, wrong)) << wrong;
  EXPECT_EQ(checks.counts().full, 5u);
  EXPECT_EQ(checks.counts().remembered, 0u);
  EXPECT_EQ(checks.remembered().size(), 0u);
  EXPECT_TRUE(checkNow(checks, alice, "pw"));  // the full way again
  EXPECT_EQ(checks.counts().full, 6u);
  EXPECT_FALSE(checkNow(checks, 424242, "pw"));  // no such account
}

TEST_F(PasswordChecksTest, ARememberedCredentialExpires) {
  PasswordChecks checks(accounts, setting(60, 16), clock);
  ASSERT_TRUE(checkNow(checks, alice, "pw"));
  now += 59;
  ASSERT_TRUE(checkNow(checks, alice, "pw"));
  EXPECT_EQ(checks.counts().remembered, 1u);
  now += 1;  // 60 s after the full check, not after the last hit
  EXPECT_TRUE(checkNow(checks, alice, "pw"));
  EXPECT_EQ(checks.counts().full, 2u);
}

TEST_F(PasswordChecksTest, AChangedPasswordOrForgetEndsTheRememberedCredential) {
  PasswordChecks checks(accounts, setting(900, 16), clock);
  ASSERT_TRUE(checkNow(checks, alice, "pw"));
  // A new stored hash (as a password change writes it): the old password no longer passes.
  ASSERT_TRUE(accounts.replacePasswordHash(alice, makePasswordHash("new", kFastIterations)));
  EXPECT_FALSE(checkNow(checks, alice, "pw"));
  EXPECT_TRUE(checkNow(checks, alice, "new"));
  EXPECT_TRUE(checkNow(checks, alice, "new"));
  EXPECT_EQ(checks.counts().full, 3u);
  EXPECT_EQ(checks.counts().remembered, 1u);

  checks.forget(alice);
  EXPECT_TRUE(checkNow(checks, alice, "new"));
  EXPECT_EQ(checks.counts().full, 4u);
}

TEST_F(PasswordChecksTest, TheTableIsBoundedAndTheOldestGoesFirst) {
  PasswordChecks checks(accounts, setting(900, 2), clock);
  for (uint32_t id : {alice, bob, carol}) ASSERT_TRUE(checkNow(checks, id, "pw"));
  EXPECT_EQ(checks.remembered().size(), 2u);
  EXPECT_TRUE(checkNow(checks, carol, "pw"));
  EXPECT_TRUE(checkNow(checks, bob, "pw"));
  EXPECT_EQ(checks.counts().remembered, 2u);
  EXPECT_TRUE(checkNow(checks, alice, "pw"));  // dropped for carol: the full way
  EXPECT_EQ(checks.counts().full, 4u);
}

TEST_F(PasswordChecksTest, NothingIsRememberedWhenTheSettingsSayNone) {
  for (PasswordSetting s : {setting(0, 16), setting(900, 0)}) {
    PasswordChecks checks(accounts, s, clock);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(checkNow(checks, alice, "pw"));
    EXPECT_EQ(checks.counts().full, 3u);
    EXPECT_EQ(checks.remembered().size(), 0u);
  }
}

TEST_F(PasswordChecksTest, OffTheLoopTheOutcomeWaitsForTheLoopAndAnUpgradeIsRemembered) {
  Queue loop;
  PasswordHashPool pool(1, kFastIterations * 2);  // stored hashes are weaker: upgraded
  PasswordChecks checks(accounts, setting(900, 16), clock);
  checks.runOffLoop(&pool, loop.post());
  StoredPassword before;
  ASSERT_TRUE(accounts.storedPassword(alice, before));

  int calls = 0;
  bool result = false;
  checks.check(alice, "pw", [&](bool ok) {
    ++calls;
    result = ok;
  });
  EXPECT_EQ(calls, 0);  // the derivation runs on the pool
  loop.runOne();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(result);
  StoredPassword after;
  ASSERT_TRUE(accounts.storedPassword(alice, after));
  EXPECT_EQ(after.hash.rfind("pbkdf2-sha256$2000$", 0), 0u) << after.hash;

  // Remembered against the upgraded hash: answered at once, on the calling thread.
  checks.check(alice, "pw", [&](bool ok) {
    ++calls;
    result = ok;
  });
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(result);

  checks.check(alice, "guess", [&](bool ok) {
    ++calls;
    result = ok;
  });
  EXPECT_EQ(calls, 2);
  loop.runOne();
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(result);
  EXPECT_EQ(checks.counts().full, 2u);
}

TEST_F(PasswordChecksTest, ACompletionQueuedWhenTheChecksEndIsDropped) {
  Queue loop;
  PasswordHashPool pool(1, kFastIterations);
  int calls = 0;
  {
    PasswordChecks checks(accounts, setting(900, 16), clock);
    checks.runOffLoop(&pool, loop.post());
    checks.check(alice, "pw", [&](bool) { ++calls; });
    std::unique_lock<std::mutex> lock(loop.mutex);
    loop.posted.wait(lock, [&] { return !loop.jobs.empty(); });
  }
  loop.runOne();
  EXPECT_EQ(calls, 0);
}

// An upgrade computed off the loop replaces only the hash it was checked against: a
// password changed meanwhile is kept.
TEST(AccountPasswords, AnUpgradeDoesNotOverwriteAPasswordChangedMeanwhile) {
  Database db;
  ASSERT_TRUE(db.open(":memory:"));
  AccountStore accounts(db);
  accounts.setPasswordIterations(kFastIterations);
  const uint32_t id = accounts.create("WeiXinx", "old", "x", 1);
  StoredPassword checked;
  ASSERT_TRUE(accounts.storedPassword(id, checked));
  ASSERT_TRUE(accounts.replacePasswordHash(id, makePasswordHash("new", kFastIterations)));
  EXPECT_FALSE(accounts.upgradePasswordHash(id, checked.hash, makePasswordHash("old", kFastIterations * 2)));
  EXPECT_TRUE(accounts.checkPassword(id, "new"));
  StoredPassword now;
  ASSERT_TRUE(accounts.storedPassword(id, now));
  EXPECT_TRUE(accounts.upgradePasswordHash(id, now.hash, makePasswordHash("new", kFastIterations * 2)));
  EXPECT_TRUE(accounts.checkPassword(id, "new"));
  EXPECT_FALSE(accounts.checkPassword(id, "old"));
}

// The digest is keyed per table: one table's remembered credential means nothing to
// another (a restarted server remembers nothing).
TEST(VerifiedCredentials, ADigestHoldsOnlyForTheTableThatMadeIt) {
  VerifiedCredentials first(900, 4), second(900, 4);
  first.remember(7, "hash", "pw", 0);
  EXPECT_TRUE(first.matches(7, "hash", "pw", 1));
  EXPECT_FALSE(second.matches(7, "hash", "pw", 1));
  // Length-prefixed parts: moving bytes between the hash and the password does not match.
  EXPECT_FALSE(first.matches(7, "hashp", "w", 1));
  EXPECT_FALSE(first.matches(8, "hash", "pw", 1));
}
