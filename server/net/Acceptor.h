// Accepting and admission, shared by the packet server and the HTTP server: a
// listening socket on the event loop that hands each admitted connection to its owner.
// Admission: a cap on open connections and a quota per peer address; when fewer than
// shedMargin slots are free, the owner is asked to shed its oldest connection that has
// not logged on (HTTP: not finished a request) before the newcomer is let in; with no
// slot free and nothing to shed the newcomer is closed. An accept that fails for want
// of descriptors or memory pauses accepting for acceptBackoffMs instead of retrying at
// once (which would spin). The owner reports every admitted connection it closes with
// released(), so the counts stay true.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/net/EventLoop.h"

namespace server {

struct AdmissionLimits {
  int maxConnections = 1024;
  int maxPerAddress = 16;
  int shedMargin = 16;
  int acceptBackoffMs = 100;
};

struct AdmissionStats {
  uint64_t accepted = 0;        // connections admitted
  uint64_t refused = 0;         // closed at accept (quota or cap)
  uint64_t shed = 0;            // older connections closed to make room
  uint64_t acceptFailures = 0;  // accepts that failed for want of descriptors or memory
};

class Acceptor {
 public:
  using Socket = boost::asio::ip::tcp::socket;
  // Takes an admitted connection and the peer's dotted address.
  using Admit = std::function<void(Socket socket, const std::string& peerIp)>;
  // Closes the owner's oldest sheddable connection (which calls released()); false when
  // there is none.
  using Shed = std::function<bool()>;

  Acceptor(EventLoop& loop, const AdmissionLimits& limits);
  ~Acceptor();
  Acceptor(const Acceptor&) = delete;
  Acceptor& operator=(const Acceptor&) = delete;

  // Binds host:port (0: a free port) and starts accepting; false with an error line.
  bool listen(const std::string& host, uint16_t port, Admit admit, Shed shed);
  void close();
  uint16_t port() const;

  void released(const std::string& peerIp);
  size_t openCount() const { return open_; }
  const AdmissionStats& stats() const { return stats_; }
  const AdmissionLimits& limits() const { return limits_; }

 private:
  struct Guard {};  // pending handlers hold it weakly: none runs after destruction
  void acceptNext();
  void onAccept(const boost::system::error_code& ec, Socket socket);
  void admit(Socket socket);

  EventLoop& loop_;
  AdmissionLimits limits_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer backoff_;
  Admit admit_;
  Shed shed_;
  std::unordered_map<std::string, int> perAddress_;
  size_t open_ = 0;
  AdmissionStats stats_;
  bool closed_ = false;
  std::shared_ptr<Guard> guard_ = std::make_shared<Guard>();
};

}  // namespace server
