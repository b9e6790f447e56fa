// The login server: a packet server on the shared event loop whose requests are routed
// by main and sub command to the conversation that registered them. A request that
// nothing handles, or that its handler refuses as malformed, closes that connection
// only. Keep-alive, the logon deadline and admission are the packet server's, with
// the limits of the settings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/login/LoginConnection.h"
#include "server/login/ServerContext.h"
#include "server/net/EventLoop.h"
#include "server/net/PacketRouter.h"
#include "server/net/PacketServer.h"

namespace server {

// A handler answers through the connection; false refuses the request.
using RequestHandler = std::function<bool(LoginConnection& connection, const std::vector<uint8_t>& payload)>;

// The packet server limits a login listener gets from the settings.
PacketServerLimits loginLimits(const ServerConfig& config);

class LoginServer {
 public:
  LoginServer(EventLoop& loop, ServerContext& context, const CipherConstants& constants);
  ~LoginServer();

  // Binds host:port (0: a free port); false when it cannot.
  bool start(const std::string& host, int port);
  int port() const { return packets_.port(); }
  size_t connectionCount() const { return packets_.sessionCount(); }

  void route(uint16_t mainCmd, uint16_t subCmd, RequestHandler handler);
  EventLoop& loop() { return loop_; }
  PacketServer& packets() { return packets_; }

 private:
  EventLoop& loop_;
  ServerContext& context_;
  PacketRouter router_;   // declared before the packet server: it outlives the sessions
  PacketServer packets_;
};

}  // namespace server
