// Private rooms of a game server: created by one player for a chosen number of deals
// and rule bits (room cards charged from the creator in one transaction), joined by
// their six-digit number, which leads back to this server: (server id + 10) * 10000
// plus a four-digit part. The room state goes to the table after every change; a
// dismiss vote asks every seated chair, ends at the first refusal or when all agree,
// and at its time-out counts silence as the settings say. At the last deal, or when
// dismissed, the room sends its totals, is stored as a record and its number is freed;
// its players stay at the table until they leave or play again. The room's record is
// written as it is played: opened when the room is created, its players set at the
// first deal, every deal begun, saved after each step and finished with its scores,
// the room closed with its totals at its end. A room that ends before any deal started
// gives the owner the room cards back, and so does a restart for a room left unstarted.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <utility>
#include <vector>

#include "server/game/GameRoom.h"

namespace server {

class PrivateRooms {
 public:
  explicit PrivateRooms(GameRoom& room) : room_(room) {}
  ~PrivateRooms() { flushProgress(); }  // what is still marked is written

  // Main 10 sub 401 after a logon to a private-room server.
  void sendInfo(SessionId session);
  bool onMessage(RoomUser& user, SessionId session, uint16_t sub, const uint8_t* data, size_t size);
  void onDealStart(GameTable& table);
  void onDealEnded(GameTable& table, const std::array<long long, kTableChairs>& scores);
  // The running deal's replay and moves, kept durable: written at once, or, while a
  // batch is armed, at its flush, which the loop runs before any write to a socket of
  // the handlers that armed it (a player never sees a move the database lacks).
  void saveDealProgress(GameTable& table);
  // Arms the batch (once per turn of the loop; only with a way to post to the loop).
  void armProgressBatch();
  // Writes every table marked since the batch was armed, in one transaction.
  void flushProgress();
  // The room record to the table, or to one user only.
  void sendRoomInfo(GameTable& table, uint32_t onlyUser = 0);
  void sendDismissInfo(GameTable& table, uint32_t onlyUser = 0);
  // A player leaving a room that has not started.
  void leave(RoomUser& user, GameTable& table);
  void onTick(long long nowSeconds);
  // Takes up the rooms this server left in play (a restart): each on a free table with
  // its players seated offline, its finished deals counted and its deals re-enacted by
  // the table module, so the players log on into the same deal.
  void restoreOpenRooms();
  size_t openRooms() const { return byNumber_.size(); }

 private:
  bool onCreate(RoomUser& user, SessionId session, const uint8_t* data, size_t size);
  bool onJoin(RoomUser& user, SessionId session, const uint8_t* data, size_t size);
  bool onVote(RoomUser& user, SessionId session, const uint8_t* data, size_t size);
  bool onAgain(RoomUser& user, SessionId session, const uint8_t* data, size_t size);
  void createRoom(RoomUser& user, SessionId session, int playIndex, uint32_t ruleBits);
  GameTable* freeTable();
  uint32_t newRoomNumber();
  void decideVote(GameTable& table, bool timedOut);
  void cancelVote(GameTable& table);
  void endRoom(GameTable& table);
  std::vector<uint8_t> roomStatistics(const GameTable& table, const PrivateState& state) const;
  void storeRecord(GameTable& table, const PrivateState& state);
  std::vector<RoomPlayer> recordPlayers(GameTable& table, const PrivateState& state);
  // The room's record, opened when the room is created.
  void openRecord(GameTable& table);
  void refundUnplayed(const PrivateState& state);
  void closeRoom(GameTable& table, uint32_t number);
  bool restoreRoom(const RoomRecord& open);

  void writeProgress(GameTable& table);

  GameRoom& room_;
  bool batchArmed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // a posted flush finds the rooms gone
  std::vector<GameTable*> dirty_;  // tables whose progress waits for the flush
  std::map<uint32_t, int> byNumber_;                        // room number -> table index
  std::map<uint32_t, std::pair<int, uint32_t>> lastRooms_;  // player -> play index, rules of the room just ended
};

}  // namespace server
