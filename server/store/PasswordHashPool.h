// Worker threads that hash and verify passwords off an event loop. Each request runs
// on a worker and ends in the completion callback the caller gave, called on that
// worker thread: the caller posts the result back onto its own loop (for example
// asio::post(loopExecutor, ...)). Requests start in the order they were given;
// with more than one worker they may finish in any order.
// The destructor waits until every request given so far has run its callback, so a
// callback never outlives the pool it came from.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/store/PasswordHash.h"

namespace server {

class PasswordHashPool {
 public:
  // stored: the new stored hash (empty if hashing failed).
  using HashDone = std::function<void(std::string stored)>;
  // upgraded: a fresh stored hash when the check passed against a weaker form, else empty.
  using VerifyDone = std::function<void(PasswordCheck check, std::string upgraded)>;

  explicit PasswordHashPool(int workers = 2, int iterations = kDefaultPasswordIterations);
  ~PasswordHashPool();
  PasswordHashPool(const PasswordHashPool&) = delete;
  PasswordHashPool& operator=(const PasswordHashPool&) = delete;

  void hash(std::string password, HashDone done);
  void verify(StoredPassword stored, std::string password, VerifyDone done);

 private:
  void post(std::function<void()> job);
  void work();

  const int iterations_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace server
