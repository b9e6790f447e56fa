// Which game server holds a player's unfinished game: a private room the player sits
// in, or a deal under way. Shared by every game server of the process; the login
// server answers the in-game-server question from it.
#pragma once

#include <cstdint>
#include <map>

namespace server {

class SeatRegistry {
 public:
  void hold(uint32_t userId, uint16_t serverId) { seats_[userId] = serverId; }
  void release(uint32_t userId) { seats_.erase(userId); }
  // The server id, or 0 when the player has no unfinished game.
  uint16_t serverOf(uint32_t userId) const {
    auto it = seats_.find(userId);
    return it == seats_.end() ? 0 : it->second;
  }

 private:
  std::map<uint32_t, uint16_t> seats_;
};

}  // namespace server
