// Accounts: creation with a salted password hash (the clear password is never kept;
// see PasswordHash.h for the stored form), lookup by id or account name, password
// checks (a hash of an older or weaker form is replaced at the next good check),
// profile changes, agent level and balance changes. Texts are kept in UTF-8.
// The checks here hash on the calling thread; a caller that must not block can read
// the stored hash, verify it on a PasswordHashPool and write an upgrade back.
#pragma once

#include <cstdint>
#include <string>

#include "server/store/Database.h"
#include "server/store/PasswordHash.h"

namespace server {

struct Account {
  uint32_t id = 0;
  std::string account;
  std::string nickname;
  int gender = 0;
  long long roomCards = 0;
  long long score = 0;
  int agentLevel = 0;
  std::string channel;
  std::string headUrl;
  std::string position;
  std::string ip;
  std::string phone;
};

// The profile fields a change may carry; empty texts and a negative gender change nothing.
struct ProfileChange {
  int gender = -1;
  std::string nickname;
  std::string position;
  std::string headUrl;
  std::string channel;
  std::string phone;
};

class AccountStore {
 public:
  explicit AccountStore(Database& db) : db_(db) {}

  // The new account's id, or 0 when the name is taken or the insert failed.
  uint32_t create(const std::string& account, const std::string& password, const std::string& nickname, int gender,
                  long long roomCards = 0);
  // The same with the stored hash made already (by makePasswordHash, off the loop).
  uint32_t createHashed(const std::string& account, const std::string& storedHash, const std::string& nickname,
                        int gender, long long roomCards = 0);
  bool findByName(const std::string& account, Account& out) const;
  bool findById(uint32_t id, Account& out) const;
  // True when the account exists and the password matches its hash.
  bool checkPassword(uint32_t id, const std::string& password) const;
  bool checkPasswordByName(const std::string& account, const std::string& password, Account& out) const;

  // PBKDF2 iterations of new hashes; stored hashes with fewer are upgraded.
  void setPasswordIterations(int iterations) { iterations_ = iterations; }
  int passwordIterations() const { return iterations_; }
  bool storedPassword(uint32_t id, StoredPassword& out) const;
  // Replaces the stored hash with one made by makePasswordHash.
  bool replacePasswordHash(uint32_t id, const std::string& stored) const;
  // Replaces the stored hash only while it is still `checked` (the one a password was
  // verified against off the loop); false when it changed meanwhile.
  bool upgradePasswordHash(uint32_t id, const std::string& checked, const std::string& stored) const;

  bool applyProfile(uint32_t id, const ProfileChange& change);
  bool setAgentLevel(uint32_t id, int level);
  bool setIp(uint32_t id, const std::string& ip);
  bool setHeadUrl(uint32_t id, const std::string& url);

 private:
  bool load(Statement& s, Account& out) const;
  bool matches(Statement& s, const std::string& password) const;

  Database& db_;
  int iterations_ = kDefaultPasswordIterations;
};

}  // namespace server
