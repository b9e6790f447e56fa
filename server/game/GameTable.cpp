/*
 * Keeps the chairs of one table and passes its messages, moves and scores on to the room. A chair
 * holds a user id, 0 when free, and sending goes by that id, so the table keeps no pointers to
 * users or sessions.
 */
#include "server/game/GameTable.h"

#include "server/game/GameRoom.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"
#include "server/core/GbkText.h"

namespace server {

GameTable::GameTable(GameRoom& room, int index, TableRules rules) : room_(room), index_(index), rules_(rules) {}

int GameTable::freeChair() const {
  for (int c = 0; c < kTableChairs; ++c)
    if (chairs_[c] == 0) return c;
  return -1;
}

int GameTable::seatedCount() const {
  int n = 0;
  for (uint32_t id : chairs_) n += id != 0;
  return n;
}

// Id 0 is ruled out, as it would match the first free chair.
int GameTable::chairOf(uint32_t userId) const {
  for (int c = 0; c < kTableChairs; ++c)
    if (userId != 0 && chairs_[c] == userId) return c;
  return -1;
}

// The table keeps its own copy; a state held before is destroyed, and pointers to it with it.
void GameTable::openPrivate(const PrivateState& state) { private_ = std::make_unique<PrivateState>(state); }

void GameTable::sendToChair(int chair, uint16_t sub, const void* data, size_t size) {
  if (chair < 0 || chair >= kTableChairs || chairs_[chair] == 0) return;
  room_.sendToUser(chairs_[chair], MDM_GF_GAME, sub, data, size);
}

void GameTable::sendToTable(uint16_t sub, const void* data, size_t size) { broadcast(MDM_GF_GAME, sub, data, size); }

void GameTable::sendScene(int chair, const void* data, size_t size) {
  if (chair < 0 || chair >= kTableChairs || chairs_[chair] == 0) return;
  room_.sendToUser(chairs_[chair], MDM_GF_FRAME, SUB_GF_GAME_SCENE, data, size);
}

// At an open table the room frees the chairs of offline players before this returns.
void GameTable::dealEnded(const std::array<long long, kTableChairs>& scores) { room_.onDealEnded(*this, scores); }

// An occupied chair isn't enough: a player whose connection dropped can keep the seat with session
// 0.
bool GameTable::chairOnline(int chair) const {
  if (chair < 0 || chair >= kTableChairs || chairs_[chair] == 0) return false;
  RoomUser* user = room_.findUser(chairs_[chair]);
  return user && user->session != 0;
}

// Each call uses up a number: with shuffles_ at 3 the room gets 3 and the next call passes 4.
uint64_t GameTable::dealSeed() { return lastSeed_ = room_.dealSeedFor(*this, shuffles_++); }

// The list replaces the earlier one and is stored before the save, which is handed only the table.
void GameTable::storeMoves(const std::vector<uint8_t>& moves) {
  moves_ = moves;
  room_.saveDealProgress(*this);
}

uint32_t GameTable::chairUserId(int chair) const {
  return chair >= 0 && chair < kTableChairs ? chairs_[chair] : 0;
}

std::string GameTable::chairNickname(int chair) const {
  RoomUser* user = chair >= 0 && chair < kTableChairs ? room_.findUser(chairs_[chair]) : nullptr;
  return user ? gbkToUtf8(user->nicknameGbk) : std::string();
}

void GameTable::broadcast(uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) {
  for (uint32_t id : chairs_)
    if (id != 0) room_.sendToUser(id, mainCmd, subCmd, data, size);
}

}  // namespace server
