// The login server: accepts TCP connections on its port, cuts and deciphers their
// packets, answers the keep-alive it sends itself, and routes every request by main
// and sub command to the conversation that registered it. A request that nothing
// handles, or that its handler refuses as malformed, closes that connection only.
// Keep-alive: every heart interval each connection gets main 0 sub 1 (a 4-byte tick);
// a connection that misses more echoes than the settings allow is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "server/core/PollLoop.h"
#include "server/login/LoginConnection.h"
#include "server/login/ServerContext.h"

namespace server {

// A handler answers through the connection; false refuses the request.
using RequestHandler = std::function<bool(LoginConnection& connection, const std::vector<uint8_t>& payload)>;

class LoginServer {
 public:
  LoginServer(PollLoop& loop, ServerContext& context, const CipherConstants& constants);
  ~LoginServer();

  // Binds host:port (0: a free port); false when it cannot.
  bool start(const std::string& host, int port);
  int port() const { return port_; }
  size_t connectionCount() const { return connections_.size(); }

  void route(uint16_t mainCmd, uint16_t subCmd, RequestHandler handler);
  // Sends keep-alives and closes connections that stopped answering them.
  void heartTick();

 private:
  void accept();
  void onEvents(int fd, short revents);
  void handle(LoginConnection& connection, const ReceivedPacket& packet);
  void drop(int fd);
  void updateInterest(LoginConnection& connection);

  PollLoop& loop_;
  ServerContext& context_;
  const CipherConstants& constants_;
  int listenFd_ = -1;
  int port_ = 0;
  uint32_t heartCount_ = 0;
  std::map<int, std::unique_ptr<LoginConnection>> connections_;
  std::map<uint32_t, RequestHandler> routes_;
};

}  // namespace server
