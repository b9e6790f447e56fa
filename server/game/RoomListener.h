// A game room's port on the servers' poll loop: accepts connections, deciphers and
// cuts their packets (the login server's connection class), answers keep-alives,
// and hands the room every open, packet and close. Replaced by the shared packet
// server once that lands; the room only sees IRoomLink and IRoomService.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "server/core/PollLoop.h"
#include "server/game/RoomLink.h"
#include "server/login/LoginConnection.h"

namespace server {

class RoomListener : public IRoomLink {
 public:
  RoomListener(PollLoop& loop, const CipherConstants& constants, int heartMs, int heartMisses, int maxConnections);
  ~RoomListener() override;

  void setService(IRoomService* service) { service_ = service; }
  bool start(const std::string& host, int port);
  int port() const { return port_; }

  bool send(SessionId session, uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) override;
  void close(SessionId session) override;

 private:
  struct Session {
    std::unique_ptr<LoginConnection> connection;
    SessionId id;
  };
  void accept();
  void onEvents(int fd, short revents);
  void drop(int fd);
  void heartTick();
  void updateInterest(LoginConnection& connection);
  Session* find(SessionId id);

  PollLoop& loop_;
  const CipherConstants& constants_;
  int heartMs_;
  int heartMisses_;
  int maxConnections_;
  IRoomService* service_ = nullptr;
  int listenFd_ = -1;
  int port_ = 0;
  int busyFd_ = -1;  // the connection whose packets are being handled
  SessionId nextId_ = 1;
  uint32_t heartCount_ = 0;
  std::map<int, Session> sessions_;
  std::map<SessionId, int> fds_;
};

}  // namespace server
