// Records of finished private rooms: the room (number, time, players with their
// totals) and its deals, each with per-player scores and the replay data. Stored in
// one transaction per room; read back per player, per room or per deal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/store/Database.h"

namespace server {

struct RoomPlayer {
  uint32_t userId = 0;
  std::string nickname;  // UTF-8
  int totalScore = 0;
};

struct DealRecord {
  long long id = 0;
  int index = 0;
  long long time = 0;
  std::vector<int> scores;
  std::vector<uint8_t> replay;
};

struct RoomRecord {
  long long id = 0;
  int roomNum = 0;
  long long time = 0;
  std::string text;
  std::vector<RoomPlayer> players;
  std::vector<DealRecord> deals;
};

class RecordStore {
 public:
  explicit RecordStore(Database& db) : db_(db) {}

  // Stores the room and its deals; the new room id, or 0 on failure (nothing kept).
  long long addRoom(const RoomRecord& room);
  // The rooms a player took part in, newest first; deals without their replay data.
  std::vector<RoomRecord> roomsOfPlayer(uint32_t userId, int limit = 50) const;
  bool room(long long id, RoomRecord& out) const;
  bool deal(long long id, DealRecord& out) const;

 private:
  bool loadRoom(long long id, bool withReplay, RoomRecord& out) const;

  Database& db_;
};

}  // namespace server
