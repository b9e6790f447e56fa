// How a game room meets its connections: the room is a packet service (it is told of
// each connection opening, each deciphered packet and each close) and answers through
// a link that sends to any session and closes sessions. The packet server under it
// does the accepting, the cipher, the framing and the keep-alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

using SessionId = uint64_t;

class IRoomLink {
 public:
  virtual ~IRoomLink() = default;
  // Queues one packet; false when the session is gone or its buffer overflowed.
  virtual bool send(SessionId session, uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) = 0;
  // Closes the session once what was queued for it is written. onClose follows.
  virtual void close(SessionId session) = 0;
};

class IRoomService {
 public:
  virtual ~IRoomService() = default;
  virtual void onOpen(SessionId session, const std::string& peerIp) = 0;
  // False refuses the packet as malformed: the packet server closes that session.
  virtual bool onPacket(SessionId session, uint16_t mainCmd, uint16_t subCmd, const uint8_t* data, size_t size) = 0;
  virtual void onClose(SessionId session) = 0;
  // About ten times a second, with the loop's clock in milliseconds.
  virtual void onTick(int64_t nowMs) = 0;
};

}  // namespace server
