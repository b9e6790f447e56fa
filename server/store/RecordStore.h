// Records of private rooms: the room (number, time, players with their totals) and its
// deals, each with per-player scores and the replay data. A finished room can be
// stored in one transaction (addRoom); a room in play is written as it happens: opened
// at its first deal, each deal begun, its replay saved after every step and finished
// with its scores, the room closed with its totals at its end. Only closed rooms and
// finished deals are read back (per player, per room or per deal).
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
  // Read for open rooms only: the table's log of moves and whether the deal ended.
  std::vector<uint8_t> moves;
  bool finished = true;
};

// What a room in play was set up with, so that a restarted game server can take it up.
struct RoomSetup {
  int serverId = 0;
  uint32_t ownerId = 0;
  uint32_t ruleBits = 0;
  int playIndex = 0;
  int dealTotal = 0;
  int cardsPaid = 0;  // by the owner, given back when the room ends before any deal
};

struct RoomRecord {
  long long id = 0;
  int roomNum = 0;
  long long time = 0;
  std::string text;
  std::vector<RoomPlayer> players;
  std::vector<DealRecord> deals;
  RoomSetup setup;  // rooms in play
};

class RecordStore {
 public:
  explicit RecordStore(Database& db) : db_(db) {}

  // Stores the room and its deals; the new room id, or 0 on failure (nothing kept).
  long long addRoom(const RoomRecord& room);
  // A room in play with its players (no deals); its id, or 0 on failure.
  long long openRoom(const RoomRecord& room);
  // The players of an open room, by chair (replacing the ones it was opened with).
  bool setPlayers(long long roomId, const std::vector<RoomPlayer>& players);
  // An unfinished deal of an open room; its id, or 0 on failure.
  long long beginDeal(long long roomId, int index, long long time);
  // The running deal's replay so far, its shuffle seed and the table's log of moves.
  bool saveProgress(long long dealId, const std::vector<uint8_t>& replay, uint64_t seed,
                    const std::vector<uint8_t>& moves);
  bool finishDeal(long long dealId, const std::vector<int>& scores, const std::vector<uint8_t>& replay,
                  const std::vector<uint8_t>& moves = {});
  // Ends an open room with its players' totals: unfinished deals are dropped, and so is
  // the whole room when it has no finished deal. False on failure (nothing changed).
  bool closeRoom(long long roomId, const std::vector<RoomPlayer>& players);

  // The rooms of a game server still in play (after a restart), oldest first, with
  // their players by chair and every deal (finished or not) with its moves.
  std::vector<RoomRecord> openRooms(int serverId) const;

  // The rooms a player took part in, newest first; deals without their replay data.
  std::vector<RoomRecord> roomsOfPlayer(uint32_t userId, int limit = 50) const;
  bool room(long long id, RoomRecord& out) const;
  bool deal(long long id, DealRecord& out) const;

 private:
  bool loadRoom(long long id, bool withReplay, RoomRecord& out) const;
  bool insertPlayers(long long roomId, const std::vector<RoomPlayer>& players);

  Database& db_;
};

}  // namespace server
