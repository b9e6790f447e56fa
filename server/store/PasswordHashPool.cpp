/*
 * Runs password derivations on a fixed set of threads fed from one queue. hash() and verify() wrap
 * their work and the completion in a job, and a worker runs both, so completions are called on a
 * pool thread. Destruction waits until the queued jobs have run.
 */
#include "server/store/PasswordHashPool.h"

#include <utility>

namespace server {

PasswordHashPool::PasswordHashPool(int workers, int iterations) : iterations_(iterations) {
  if (workers < 1) workers = 1;
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

PasswordHashPool::~PasswordHashPool() {
  {
    // Set under the lock, so that a worker which has just found nothing to do cannot miss the
    // wake-up before it sleeps.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void PasswordHashPool::hash(std::string password, HashDone done) {
  const int iterations = iterations_;
  post([password = std::move(password), done = std::move(done), iterations] {
    std::string stored = makePasswordHash(password, iterations);
    if (done) done(std::move(stored));
  });
}

void PasswordHashPool::verify(StoredPassword stored, std::string password, VerifyDone done) {
  const int iterations = iterations_;
  post([stored = std::move(stored), password = std::move(password), done = std::move(done), iterations] {
    const PasswordCheck check = verifyPassword(stored.hash, stored.legacySalt, password, iterations);
    std::string upgraded = check.needsUpgrade ? makePasswordHash(password, iterations) : std::string();
    if (done) done(check, std::move(upgraded));
  });
}

void PasswordHashPool::post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
}

// Runs jobs until the pool stops and the queue is empty.
void PasswordHashPool::work() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // The wait ends with an empty queue only when stopping. Testing the queue rather than the
      // flag lets jobs still waiting run first.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace server
