// Throttling of password guesses and registrations, scoped to the peer's address so
// that an attacker elsewhere cannot lock a player out:
//   - failed logons of one account from one address are answered at once up to
//     slowAfter, then later and later (delayMs more per failure, at most maxDelayMs),
//     and after lockAfter failures that account is locked for that address only;
//   - an address that fails addressLockAfter times over all accounts is locked;
//   - a lock lasts lockSeconds; failures older than windowSeconds are forgotten; a
//     successful logon clears the account's count for that address;
//   - registrations are limited to `registrations` per address and window.
// Counts live in bounded expiring tables (maxTracked entries each). Time is the
// caller's clock in seconds.
#pragma once

#include <string>

#include "server/core/ExpiringTable.h"
#include "server/core/ServerConfig.h"

namespace server {

class LogonThrottle {
 public:
  explicit LogonThrottle(const ThrottleSetting& setting);

  // Whether logons of this account from this address are locked now.
  bool locked(const std::string& account, const std::string& address, long long now);
  // Counts a wrong password; returns the delay in ms before the answer goes out.
  int failed(const std::string& account, const std::string& address, long long now);
  void succeeded(const std::string& account, const std::string& address);
  // Counts a registration from the address; false when the address is over its limit.
  bool allowRegistration(const std::string& address, long long now);

 private:
  struct Failures {
    int count = 0;
    long long lockedUntil = 0;
  };
  struct Registrations {
    int count = 0;
  };
  int countFailure(ExpiringTable<Failures>& table, const std::string& key, int lockAfter, long long now);

  ThrottleSetting setting_;
  ExpiringTable<Failures> pairs_;      // account + address
  ExpiringTable<Failures> addresses_;  // address over all accounts
  ExpiringTable<Registrations> registrations_;
};

}  // namespace server
