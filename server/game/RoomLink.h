// How a game room meets its connections: the room is a packet service (told of each
// connection opening, each deciphered packet and each close, and ticked about ten
// times a second) and answers through a link that sends to any session, closes
// sessions and marks them logged on. RoomPort puts a room on the shared packet
// server; tests and the fuzz target put it on a fake link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "server/net/PacketServer.h"

namespace server {

class IRoomLink {
 public:
  virtual ~IRoomLink() = default;
  // Queues one packet; false when the session is gone or cannot take it.
  virtual bool send(SessionId session, uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) = 0;
  // Closes the session once what was queued for it is written. onClose follows.
  virtual void close(SessionId session) = 0;
  // The session passed the room logon (no logon deadline any more).
  virtual void markLoggedOn(SessionId session) = 0;
  // The peer's dotted IPv4 address ("" when unknown).
  virtual std::string peerAddress(SessionId session) const = 0;
  // Timing of the answer to the packet of this session being handled: the packets sent
  // until endTimed() make up the answer (see PacketServer). Untimed links ignore them.
  virtual void beginTimed(SessionId session) { (void)session; }
  virtual void endTimed() {}
};

class IRoomService : public IPacketService {
 public:
  virtual void onTick(int64_t nowMs) = 0;
};

}  // namespace server
