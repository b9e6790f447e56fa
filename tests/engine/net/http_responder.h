// A tiny HTTP/1.1 responder for the tests, on 127.0.0.1 (any free port), on a thread
// of its own (the client's workers talk to it while the test steps the director).
// Routes map a path (the query cut off) to a status, content type and body; every
// request is recorded (method, target, body).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/director.h"

// The server thread handles one connection at a time. It shares routes_ and seen_ with the test
// thread, so both are touched only under mutex_; port_ is set before the thread starts and doesn't
// change afterwards.
class HttpResponder {
 public:
  struct Route {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
  };
  struct Seen {
    std::string method, target, body;
  };

  HttpResponder() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Zero-initialising leaves the port at 0, which asks the system for any free one; getsockname
    // below reads back which one it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because serve() needs the listening socket to be ready.
    thread_ = std::thread([this] { serve(); });
  }
  ~HttpResponder() {
    // The order matters: the thread polls listener_ until it sees the flag, so the socket may be
    // closed only after the join.
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }

  int port() const { return port_; }
  std::string url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }
  void route(const std::string& path, Route r) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(r);
  }
  // Returns a copy, so the caller can read it while the server thread goes on appending.
  std::vector<Seen> seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd entry{listener_, POLLIN, 0};
      // The 20 ms limit is what lets the loop notice stop_ when no client connects.
      if (::poll(&entry, 1, 20) <= 0) continue;
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      answer(fd);
      ::close(fd);
    }
  }
  void answer(int fd) {
    std::string in;
    char chunk[4096];
    size_t headerEnd = std::string::npos;
    size_t need = 0;
    while (true) {
      pollfd entry{fd, POLLIN, 0};
      // A client that stays silent for two seconds is dropped with no reply and no record; serve()
      // closes the socket.
      if (::poll(&entry, 1, 2000) <= 0) return;
      ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return;
      in.append(chunk, static_cast<size_t>(n));
      // A request may arrive in several pieces. The headers are parsed once, when their closing
      // blank line has come in; later rounds just wait for the rest of the body.
      if (headerEnd == std::string::npos) {
        headerEnd = in.find("\r\n\r\n");
        if (headerEnd == std::string::npos) continue;
        size_t at = in.find("Content-Length: ");
        // The 16 is the length of "Content-Length: ", matched in exactly this spelling. The test
        // against headerEnd ignores the same words inside a body, and without the header the body
        // counts as empty.
        need = at != std::string::npos && at < headerEnd ? std::stoul(in.substr(at + 16)) : 0;
      }
      // The 4 is the blank line "\r\n\r\n" itself, so a 7-byte body is complete at headerEnd + 11
      // bytes.
      if (in.size() >= headerEnd + 4 + need) break;
    }
    Seen s;
    s.method = in.substr(0, in.find(' '));
    // In "GET /hello?x=1 HTTP/1.1" the first space is at 3, so the target runs from 4 up to the
    // second space.
    size_t targetStart = in.find(' ') + 1;
    s.target = in.substr(targetStart, in.find(' ', targetStart) - targetStart);
    s.body = in.substr(headerEnd + 4, need);
    Route r{404, "text/plain", "not found"};
    {
      // Recorded before the reply goes out, so a test that has its answer will also find the
      // request in seen().
      std::lock_guard<std::mutex> lock(mutex_);
      seen_.push_back(s);
      // With no '?' find returns npos, and substr then keeps the whole target.
      auto it = routes_.find(s.target.substr(0, s.target.find('?')));
      if (it != routes_.end()) r = it->second;
    }
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: " + r.contentType +
                      "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body;
    ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<Seen> seen_;
};

// Steps the director (dt per frame) until done(); the workers run meanwhile. The wall
// clock only bounds a failing test.
inline bool stepUntil(const std::function<bool()>& done, float dt = 1.0f / 60.0f) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The condition is tested before the first step, so one that already holds costs no frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::Director::getInstance()->step(dt);
    std::this_thread::yield();
  }
  return true;
}
