// Every game server of the settings, on the servers' one loop: one room and one port
// each, sharing the seat registry and the table modules by game kind. start() binds
// the ports and writes the bound port back into each server's setting (so the server
// list names the ports actually served) and drops the settings of servers that could
// not start or have no table module for their kind (with an error line each; the
// other servers run on).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameLib/Kernel/network/codec/CipherConstants.h"
#include "server/game/GameRoom.h"
#include "server/game/RoomPort.h"
#include "server/net/EventLoop.h"
#include "server/game/SeatRegistry.h"

namespace server {

class GameServers {
 public:
  GameServers(EventLoop& loop, ServerConfig& config, Database& db, AccountStore& accounts, RecordStore& records,
              std::function<long long()> now, const CipherConstants& cipher);
  ~GameServers();

  TableModuleRegistry& modules() { return modules_; }
  SeatRegistry& seats() { return seats_; }
  // Wrong room passwords count in the login server's throttle.
  void setThrottle(LogonThrottle* throttle) { context_.throttle = throttle; }
  // Room logons check passwords on this pool, off the loop.
  void setPasswordChecks(PasswordHashPool* pool);
  // The answers to game messages (a move to its broadcast) are timed into this
  // histogram on every game server (null: not timed).
  void setMoveTiming(LatencyHistogram* histogram);
  // Starts every configured server that can start.
  bool start(const std::string& host);
  // "game=N,N" for the ready line, in settings order; empty without game servers.
  std::string readyItem() const;
  GameRoom* room(int serverId);

 private:
  struct Running {
    std::unique_ptr<RoomPort> port;
    std::unique_ptr<GameRoom> room;
  };

  EventLoop& loop_;
  ServerConfig& config_;
  const CipherConstants& cipher_;
  SeatRegistry seats_;
  TableModuleRegistry modules_;
  GameContext context_;
  std::vector<Running> running_;
  LatencyHistogram* moveTiming_ = nullptr;
};

}  // namespace server
