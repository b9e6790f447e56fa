// The room's users and seats: status and score messages, seating and standing up.
#include "server/game/GameRoom.h"

#include <cstring>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"
#include "server/game/PrivateRooms.h"
#include "server/game/RoomPayload.h"
#include "server/game/RoomTexts.h"

namespace server {

// Without the 0xFFFF test, two users who sit at no table would count as neighbours, since both
// hold that value.
bool GameRoom::hears(const RoomUser& listener, const RoomUser& subject) const {
  return !isPrivateServer() || listener.userId == subject.userId ||
         (subject.table != 0xFFFF && listener.table == subject.table);
}

// The subject is reached through its own session and skipped in the chair loop, so it gets one
// copy even with no seat.
void GameRoom::sendAbout(const RoomUser& subject, uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size,
                         const GameTable* left) {
  if (!isPrivateServer()) return sendToAll(mainCmd, subCmd, data, size);
  if (subject.session) link_.send(subject.session, mainCmd, subCmd, data, size);
  const GameTable* seatedAt = table(subject.table);
  // When left is the table the subject still sits at, it becomes null here, so the players there
  // hear the message once.
  for (const GameTable* t : {seatedAt, left == seatedAt ? nullptr : left}) {
    if (!t) continue;
    for (int c = 0; c < kTableChairs; ++c) {
      const uint32_t id = t->chairUser(c);
      if (id != 0 && id != subject.userId) sendToUser(id, mainCmd, subCmd, data, size);
    }
  }
}

// The message carries table, chair and status together and sendAbout picks listeners by table, so
// callers update all three fields first.
void GameRoom::sendStatus(const RoomUser& user, const GameTable* left) {
  CMD_GR_UserStatus status{user.userId, {user.table, user.chair, user.status}};
  sendAbout(user, MDM_GR_USER, SUB_GR_USER_STATUS, &status, sizeof(status), left);
}

void GameRoom::introduceAtTable(const RoomUser& user, const GameTable& t) {
  if (!isPrivateServer()) return;  // everyone in the room knows everyone already
  for (int c = 0; c < kTableChairs; ++c) {
    RoomUser* other = findUser(t.chairUser(c));
    if (!other || other->userId == user.userId) continue;
    if (other->session) sendUserEnter(other->session, user);
    if (user.session) sendUserEnter(user.session, *other);
  }
}

void GameRoom::sendScore(const RoomUser& user) {
  CMD_GR_UserScore score;
  std::memset(&score, 0, sizeof(score));
  score.dwUserID = user.userId;
  score.UserScore.lScore = user.score;
  score.UserScore.lInsure = user.roomCards;
  sendAbout(user, MDM_GR_USER, SUB_GR_USER_SCORE, &score, sizeof(score));
}

void GameRoom::setStatus(RoomUser& user, uint8_t status) {
  user.status = status;
  sendStatus(user);
}

// The caller makes sure the chair is in range and free. Chair and table are set before anything is
// sent, and the introduction goes first so that the status doesn't name a user the others haven't
// been told of.
void GameRoom::seat(RoomUser& user, GameTable& t, int chair) {
  t.setChairUser(chair, user.userId);
  user.table = static_cast<uint16_t>(t.index());
  user.chair = static_cast<uint16_t>(chair);
  if (t.privateRoom()) context_.seats.hold(user.userId, static_cast<uint16_t>(setting_.id));
  user.status = US_SIT;
  introduceAtTable(user, t);
  sendStatus(user);
}

void GameRoom::unseat(RoomUser& user) {
  GameTable* t = table(user.table);
  // The chair is cleared only if it still names this user; the range test keeps out the 0xFFFF of
  // an unseated one.
  if (t && user.chair < kTableChairs && t->chairUser(user.chair) == user.userId) t->setChairUser(user.chair, 0);
  user.table = 0xFFFF;
  user.chair = 0xFFFF;
  user.clientReady = false;
  context_.seats.release(user.userId);
  user.status = user.session ? US_FREE : US_OFFLINE;
  sendStatus(user, t);  // the table it left hears of it too
}

// Erasing destroys the object behind the reference, so the id is copied first and the caller must
// not touch user afterwards.
void GameRoom::dropUser(RoomUser& user) {
  uint32_t id = user.userId;
  user.status = US_NULL;
  sendStatus(user);
  context_.seats.release(id);
  users_.erase(id);
}

// Ids are gathered first because dropUser erases from users_, which would invalidate the iterator
// of a running loop.
void GameRoom::dropOfflineUsers() {
  std::vector<uint32_t> gone;
  for (auto& [id, user] : users_)
    if (user.session == 0 && user.table == 0xFFFF) gone.push_back(id);
  for (uint32_t id : gone) dropUser(users_[id]);
}

bool GameRoom::onUser(SessionId session, uint16_t sub, const uint8_t* data, size_t size) {
  RoomUser& user = *userOfSession(session);
  if (sub == SUB_GR_USER_SITDOWN) return onSitDown(user, data, size);
  if (sub == SUB_GR_USER_STANDUP) return onStandUp(user, data, size);
  refuse(session, 1, roomtexts::kUnknownRequest);
  return false;
}

// A partly filled table wins over an empty one: seated counts of 0 and 1 give the second table, 0
// and 0 the first with chair 0. Null, with chair unchanged, if neither kind exists.
GameTable* GameRoom::findTableForQuickSit(const RoomUser&, int& chair) {
  GameTable* empty = nullptr;
  for (auto& t : tables_) {
    if (t->privateRoom() || t->dealRunning()) continue;
    int seated = t->seatedCount();
    if (seated > 0 && seated < kTableChairs) {
      chair = t->freeChair();
      return t.get();
    }
    if (seated == 0 && !empty) empty = t.get();
  }
  if (empty) chair = 0;
  return empty;
}

bool GameRoom::onSitDown(RoomUser& user, const uint8_t* data, size_t size) {
  CMD_GR_UserSitDown request;
  if (!readExact(data, size, request)) return false;
  if (user.table != 0xFFFF) {  // seated already: the seat again
    setStatus(user, user.status);
    return true;
  }
  if (isPrivateServer()) return true;  // seats here come with creating or joining a room
  GameTable* t = table(request.wTableID);
  int chair = request.wChairID;
  // An unknown table, a chair out of range or taken, or a running deal leads to a quick sit, not a
  // refusal.
  if (!t || chair >= kTableChairs || t->chairUser(chair) != 0 || t->dealRunning()) t = findTableForQuickSit(user, chair);
  if (!t) {
    refuse(user.session, 20, roomtexts::kNoSeat);
    return true;
  }
  seat(user, *t, chair);
  return true;
}

// A running deal is tested first, so it holds players at open tables and in private rooms alike.
// Refusals return true; false means a malformed request.
bool GameRoom::onStandUp(RoomUser& user, const uint8_t* data, size_t size) {
  CMD_GR_UserStandUp request;
  if (!readExact(data, size, request)) return false;
  GameTable* t = table(user.table);
  if (!t) return true;
  if (t->dealRunning()) {
    refuse(user.session, 21, roomtexts::kInGame);
  } else if (PrivateState* room = t->privateRoom()) {
    if (room->started) refuse(user.session, 22, roomtexts::kRoomStarted);
    else private_->leave(user, *t);
  } else {
    unseat(user);
  }
  return true;
}

}  // namespace server
