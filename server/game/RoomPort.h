// A game room on its own port of the shared packet server: the packet server's
// sessions are the room's connections, and a timer on the event loop ticks the room.
#pragma once

#include <string>

#include "server/game/RoomLink.h"
#include "server/net/EventLoop.h"
#include "server/net/PacketServer.h"

namespace server {

class RoomPort : public IRoomLink {
 public:
  RoomPort(EventLoop& loop, const CipherConstants& constants, const PacketServerLimits& limits);
  ~RoomPort() override;

  // Binds host:port (0: a free port) and serves the room there; false when it cannot.
  bool start(const std::string& host, int port, IRoomService& room);
  int port() const { return packets_.port(); }

  bool send(SessionId session, uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) override {
    return packets_.send(session, mainCmd, subCmd, data, size);
  }
  void close(SessionId session) override { packets_.close(session); }
  void markLoggedOn(SessionId session) override { packets_.markLoggedOn(session); }
  std::string peerAddress(SessionId session) const override { return packets_.peerAddress(session); }
  void beginTimed(SessionId session) override { packets_.beginTimed(session); }
  void endTimed() override { packets_.endTimed(); }
  // The answers to the room's game messages are timed into this histogram (null: not timed).
  void setAnswerTiming(LatencyHistogram* histogram) { packets_.setAnswerTiming(histogram); }

 private:
  EventLoop& loop_;
  PacketServer packets_;
  TimerId tick_ = 0;
};

}  // namespace server
