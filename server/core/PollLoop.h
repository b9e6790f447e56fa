// The servers' single-threaded event loop over poll(): file descriptors with a
// handler each, and periodic tick handlers run on the loop's clock (steady, ms).
// stop() may be called from another thread or a signal handler: it writes to a
// wake pipe. Handlers may add or remove descriptors (their own included) while
// running; a removed descriptor gets no further events in that round.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace server {

class PollLoop {
 public:
  using Handler = std::function<void(short revents)>;
  using Tick = std::function<void(int64_t nowMs)>;

  PollLoop();
  ~PollLoop();
  PollLoop(const PollLoop&) = delete;
  PollLoop& operator=(const PollLoop&) = delete;

  bool valid() const { return wakeRead_ >= 0; }
  void add(int fd, short events, Handler handler);
  void setEvents(int fd, short events);
  void remove(int fd);
  void addTick(int periodMs, Tick tick);

  // One round: waits up to timeoutMs for events, dispatches them and due ticks.
  void runOnce(int timeoutMs);
  // Rounds until stop().
  void run();
  void stop();  // async-signal-safe
  bool stopping() const { return stopRequested_; }

  static int64_t nowMs();

 private:
  struct Entry {
    short events;
    uint64_t generation;
    Handler handler;
  };
  struct TickEntry {
    int periodMs;
    int64_t dueMs;
    Tick tick;
  };
  void runTicks();

  std::map<int, Entry> entries_;
  std::vector<TickEntry> ticks_;
  uint64_t generation_ = 0;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::atomic<bool> stopRequested_{false};  // lock-free: safe from a signal handler
};

// Sockets: a non-blocking listening TCP socket on host:port (0 picks a free port);
// -1 on failure with an error line. boundPort receives the chosen port.
int listenTcp(const char* host, int port, int& boundPort);
bool setNonBlocking(int fd);

}  // namespace server
