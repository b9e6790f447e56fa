/*
 * Serves each connection in two phases, reading until one request is complete and then writing one
 * response. A connection's out buffer marks the phase: empty while reading, filled by respond()
 * when writing starts. The poll loop drives everything through onEvents(), so the request handler
 * runs on the loop's thread and holds up the other connections until it returns. drop() ends a
 * connection, and closeIdle() applies it to quiet ones once a second.
 */
#include "server/http/HttpServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/log.h"

namespace server {
namespace {

const int64_t kIdleMs = 15000;
const size_t kMaxConnections = 512;

}  // namespace

HttpServer::HttpServer(PollLoop& loop, Handler handler) : loop_(loop), handler_(std::move(handler)) {}

HttpServer::~HttpServer() {
  for (auto& [fd, c] : connections_) {
    loop_.remove(fd);
    close(fd);
  }
  if (listenFd_ >= 0) {
    loop_.remove(listenFd_);
    close(listenFd_);
  }
}

bool HttpServer::start(const std::string& host, int port) {
  listenFd_ = listenTcp(host.c_str(), port, port_);
  if (listenFd_ < 0) return false;
  loop_.add(listenFd_, POLLIN, [this](short) { accept(); });
  loop_.addTick(1000, [this](int64_t now) { closeIdle(now); });
  engine::logDebug("http", "HTTP services on %s:%d", host.c_str(), port_);
  return true;
}

void HttpServer::accept() {
  // Takes all waiting connections until accept4() fails, normally because the queue is empty.
  for (;;) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (connections_.size() >= kMaxConnections) {
      // Closing at the limit takes the client off the queue; left there, it would keep the
      // listening socket readable.
      close(fd);
      continue;
    }
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->lastActivityMs = PollLoop::nowMs();
    connections_[fd] = std::move(c);
    // The handler captures the number, not the Connection, and onEvents() looks it up again, so no
    // pointer can outlive drop().
    loop_.add(fd, POLLIN, [this, fd](short revents) { onEvents(fd, revents); });
  }
}

void HttpServer::respond(Connection& c, const HttpResponse& response) {
  c.out = response.bytes();
  c.sent = 0;
  // Watching only for output stops further reading, so bytes after the first request are ignored.
  loop_.setEvents(c.fd, POLLOUT);
}

void HttpServer::onEvents(int fd, short revents) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  Connection& c = *it->second;
  c.lastActivityMs = PollLoop::nowMs();
  // A hang-up also goes through recv(), which still delivers bytes that arrived before it.
  if (c.out.empty() && (revents & (POLLIN | POLLHUP | POLLERR))) {
    char buffer[4096];
    ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
    if (n <= 0) {
      // drop() destroys the Connection, so c must not be used afterwards.
      if (n == 0 || (errno != EAGAIN && errno != EINTR)) drop(fd);
      return;
    }
    c.in.append(buffer, size_t(n));
    HttpRequest request;
    size_t consumed = 0;
    switch (parseHttpRequest(c.in, request, consumed)) {
      case ParseResult::Incomplete: return;
      case ParseResult::Bad: respond(c, HttpResponse::text(400, "bad request")); return;
      case ParseResult::TooLarge: respond(c, HttpResponse::text(413, "too large")); return;
      case ParseResult::Done: respond(c, handler_(request)); return;
    }
  }
  if (!c.out.empty() && (revents & POLLOUT)) {
    // A send may be partial: if 4096 of 10000 bytes go out, sent becomes 4096 and the next round
    // offers 5904. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE.
    ssize_t n = ::send(fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      drop(fd);
      return;
    }
    if (n > 0) c.sent += size_t(n);
    if (c.sent >= c.out.size()) {
      shutdown(fd, SHUT_WR);
      drop(fd);
    }
  } else if (revents & (POLLHUP | POLLERR)) {
    drop(fd);
  }
}

void HttpServer::drop(int fd) {
  // Leaves the loop before closing, since the number can be reused as soon as it is closed.
  loop_.remove(fd);
  close(fd);
  connections_.erase(fd);
}

void HttpServer::closeIdle(int64_t nowMs) {
  // Collected first, because drop() erases from the map being walked.
  std::vector<int> idle;
  for (auto& [fd, c] : connections_)
    if (nowMs - c->lastActivityMs > kIdleMs) idle.push_back(fd);
  for (int fd : idle) drop(fd);
}

}  // namespace server
