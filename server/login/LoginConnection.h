// One client connection of the login server as its conversations see it: a session of
// the packet server, with the peer's address, sending and closing. The connection
// itself (cipher, cutting, keep-alive, admission) belongs to the packet server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "server/net/PacketServer.h"

namespace server {

class LoginConnection {
 public:
  LoginConnection(PacketServer& server, SessionId session) : server_(server), session_(session) {}

  SessionId session() const { return session_; }
  std::string peerIp() const { return server_.peerAddress(session_); }
  // Frames, enciphers and queues one packet; false when it cannot.
  bool send(uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) {
    return server_.send(session_, mainCmd, subCmd, data, size);
  }
  // The player passed the logon: the logon deadline no longer applies.
  void markLoggedOn() { server_.markLoggedOn(session_); }
  void close() { server_.close(session_); }
  PacketServer& server() { return server_; }

 private:
  PacketServer& server_;
  SessionId session_;
};

}  // namespace server
