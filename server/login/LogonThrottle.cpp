/*
 * Counts wrong passwords and registrations in expiring tables and turns the counts into locks,
 * delays and refusals. The counting methods do not consult a lock themselves, so a caller asks
 * locked first and then reports failed or succeeded.
 */
#include "server/login/LogonThrottle.h"

#include <algorithm>

namespace server {
namespace {

// As long as an address holds no newline, the first newline ends it, so two different pairs cannot
// share a key.
std::string pairKey(const std::string& account, const std::string& address) { return address + '\n' + account; }

}  // namespace

LogonThrottle::LogonThrottle(const ThrottleSetting& setting)
    : setting_(setting),
      pairs_(size_t(std::max(setting.maxTracked, 1))),
      addresses_(size_t(std::max(setting.maxTracked, 1))),
      registrations_(size_t(std::max(setting.maxTracked, 1))) {}

bool LogonThrottle::locked(const std::string& account, const std::string& address, long long now) {
  const Failures* pair = pairs_.find(pairKey(account, address), now);
  const Failures* whole = addresses_.find(address, now);
  return (pair && pair->lockedUntil > now) || (whole && whole->lockedUntil > now);
}

// Each failure renews the entry's expiry. With lockAfter 5, the fifth failure sets the lock,
// stores count 0 and returns 5, so failed still derives its delay from the full count.
int LogonThrottle::countFailure(ExpiringTable<Failures>& table, const std::string& key, int lockAfter, long long now) {
  table.prune(now);
  Failures f;
  if (const Failures* old = table.find(key, now)) f = *old;
  ++f.count;
  if (lockAfter > 0 && f.count >= lockAfter) {
    f.lockedUntil = now + setting_.lockSeconds;
    f.count = 0;  // after the lock the count starts again
  }
  // The entry must outlive its lock, or the lock would vanish with it.
  long long keep = std::max<long long>(setting_.windowSeconds, f.lockedUntil - now);
  table.put(key, f, now + std::max<long long>(keep, 1));
  return f.lockedUntil > now ? lockAfter : f.count;
}

int LogonThrottle::failed(const std::string& account, const std::string& address, long long now) {
  int count = countFailure(pairs_, pairKey(account, address), setting_.lockAfter, now);
  countFailure(addresses_, address, setting_.addressLockAfter, now);
  if (count <= setting_.slowAfter) return 0;
  // With slowAfter 3 and delayMs 500, a count of 5 waits 1000 ms.
  long long delay = (long long)setting_.delayMs * (count - setting_.slowAfter);
  return int(std::min<long long>(delay, setting_.maxDelayMs));
}

void LogonThrottle::succeeded(const std::string& account, const std::string& address) {
  pairs_.erase(pairKey(account, address));
}

bool LogonThrottle::allowRegistration(const std::string& address, long long now) {
  registrations_.prune(now);
  if (Registrations* r = registrations_.find(address, now)) {  // the window runs from the first one
    if (r->count >= setting_.registrations) return false;
    ++r->count;
    return true;
  }
  // With no entry yet the test above is skipped, so a limit of zero is refused here.
  if (setting_.registrations <= 0) return false;
  registrations_.put(address, Registrations{1}, now + std::max(setting_.registrationSeconds, 1));
  return true;
}

}  // namespace server
