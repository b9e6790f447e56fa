/*
 * Waits on descriptors with poll() and calls their handlers, then the ticks that are due, all on
 * the thread that calls runOnce(). Each round works on a snapshot of the entries, and generation
 * numbers tell whether an entry is still the one that was polled. A self-pipe in slot 0 of the
 * snapshot lets stop() end a wait early. listenTcp() and setNonBlocking() prepare sockets for use
 * with such a loop.
 */
#include "server/core/PollLoop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/log.h"

namespace server {

PollLoop::PollLoop() {
  int fds[2];
  if (pipe(fds) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    // A non-blocking read end lets the drain loop in runOnce() finish once the pipe is empty; a
    // non-blocking write end keeps stop() from hanging on a full pipe.
    setNonBlocking(wakeRead_);
    setNonBlocking(wakeWrite_);
  } else {
    engine::logError("server", "poll loop: no wake pipe: %s", std::strerror(errno));
  }
}

PollLoop::~PollLoop() {
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

void PollLoop::add(int fd, short events, Handler handler) {
  // Adding a descriptor again replaces its entry under a new generation, so events polled for the
  // old entry are not delivered to the new handler.
  entries_[fd] = Entry{events, ++generation_, std::move(handler)};
}

void PollLoop::setEvents(int fd, short events) {
  auto it = entries_.find(fd);
  if (it != entries_.end()) it->second.events = events;
}

void PollLoop::remove(int fd) { entries_.erase(fd); }

void PollLoop::addTick(int periodMs, Tick tick) {
  if (periodMs < 1) periodMs = 1;
  ticks_.push_back(TickEntry{periodMs, nowMs() + periodMs, std::move(tick)});
}

int64_t PollLoop::nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void PollLoop::runOnce(int timeoutMs) {
  int64_t now = nowMs();
  for (const TickEntry& t : ticks_) {
    // The wait is shortened to the earliest due tick; an overdue one makes it 0, so poll() returns
    // at once.
    int64_t wait = t.dueMs - now;
    if (wait < 0) wait = 0;
    if (wait < timeoutMs) timeoutMs = int(wait);
  }
  std::vector<pollfd> fds;
  std::vector<uint64_t> generations;
  // Generation 0 only fills the slot to keep both vectors aligned; real entries start at 1.
  fds.push_back(pollfd{wakeRead_, POLLIN, 0});
  generations.push_back(0);
  for (const auto& [fd, entry] : entries_) {
    fds.push_back(pollfd{fd, entry.events, 0});
    generations.push_back(entry.generation);
  }
  int n = poll(fds.data(), fds.size(), timeoutMs);
  if (n < 0 && errno != EINTR) engine::logError("server", "poll failed: %s", std::strerror(errno));
  if (n > 0) {
    if (fds[0].revents) {
      char drain[64];
      while (read(wakeRead_, drain, sizeof(drain)) > 0) {
      }
    }
    for (size_t i = 1; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      auto it = entries_.find(fds[i].fd);
      // An earlier handler in this round may have closed a descriptor and added a new one with the
      // same number. Matching the number alone would give the new owner the old events.
      if (it == entries_.end() || it->second.generation != generations[i]) continue;
      Handler handler = it->second.handler;  // the handler may remove its entry
      handler(fds[i].revents);
    }
  }
  runTicks();
}

void PollLoop::runTicks() {
  int64_t now = nowMs();
  // Indexing and rereading the size allow a tick to call addTick(), which may reallocate the
  // vector; the copy below keeps the running function alive through that.
  for (size_t i = 0; i < ticks_.size(); ++i) {
    if (ticks_[i].dueMs > now) continue;
    // The next due time counts from now, so missed periods are not made up: with period 1000 and
    // due time 5000, a run at 7300 schedules 8300.
    ticks_[i].dueMs = now + ticks_[i].periodMs;
    Tick tick = ticks_[i].tick;
    tick(now);
  }
}

void PollLoop::run() {
  while (!stopRequested_) runOnce(1000);
}

void PollLoop::stop() {
  // The flag is set before the write, so the loop finds it set when the byte wakes it.
  stopRequested_ = true;
  if (wakeWrite_ >= 0) {
    char one = 1;
    ssize_t rc = write(wakeWrite_, &one, 1);
    (void)rc;
  }
}

bool setNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

int listenTcp(const char* host, int port, int& boundPort) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host, &addr.sin_addr) != 1) {
    engine::logError("server", "not an IPv4 address: %s", host);
    return -1;
  }
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(fd, 512) != 0 || !setNonBlocking(fd)) {
    engine::logError("server", "cannot listen on %s:%d: %s", host, port, std::strerror(errno));
    close(fd);
    return -1;
  }
  socklen_t len = sizeof(addr);
  // With port 0 the kernel chooses at bind time, so the real port has to be read back.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  boundPort = ntohs(addr.sin_port);
  return fd;
}

}  // namespace server
