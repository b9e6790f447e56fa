/*
 * Listens for a room through the packet server and, once that succeeds, ticks the room every 100
 * ms until the port is destroyed.
 */
#include "server/game/RoomPort.h"

namespace server {

RoomPort::RoomPort(EventLoop& loop, const CipherConstants& constants, const PacketServerLimits& limits)
    : loop_(loop), packets_(loop, constants, limits) {}

RoomPort::~RoomPort() {
  if (tick_) loop_.cancel(tick_);
}

bool RoomPort::start(const std::string& host, int port, IRoomService& room) {
  // The range is checked before the cast, which would turn 65537 into port 1.
  if (port < 0 || port > 65535 || !packets_.listen(host, static_cast<uint16_t>(port), room)) return false;
  // The timer keeps a reference to the room, so the room must outlive this port.
  tick_ = loop_.every(std::chrono::milliseconds(100), [&room] { room.onTick(EventLoop::nowMs()); });
  return true;
}

}  // namespace server
