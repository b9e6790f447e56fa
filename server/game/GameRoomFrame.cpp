// The game frame of a room: the game option, ready, the deal's start and end, table
// talk and the game messages that go to the table module.
#include "server/game/GameRoom.h"

#include <cstring>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"
#include "server/game/PrivateRooms.h"
#include "server/game/RoomPayload.h"
#include "server/game/RoomTexts.h"
#include "server/game/TableTalk.h"

namespace server {

bool GameRoom::onFrame(SessionId session, uint16_t sub, const uint8_t* data, size_t size) {
  RoomUser& user = *userOfSession(session);
  switch (sub) {
    case SUB_GF_GAME_OPTION: return onGameOption(user, data, size);
    case SUB_GF_USER_READY: return size == 0 && onReady(user);
    case SUB_GF_TABLE_TALK: return onTableTalk(user, data, size);
    default:
      refuse(session, 1, roomtexts::kUnknownRequest);
      return false;
  }
}

bool GameRoom::onGameOption(RoomUser& user, const uint8_t* data, size_t size) {
  CMD_GF_GameOption option;
  if (!readExact(data, size, option)) return false;
  GameTable* t = table(user.table);
  if (!t) {
    refuse(user.session, 23, roomtexts::kNotSeated);
    return true;
  }
  user.clientReady = true;
  CMD_GF_GameStatus status{t->module() ? t->module()->gameStatus() : uint8_t(0), 0};
  link_.send(user.session, MDM_GF_FRAME, SUB_GF_GAME_STATUS, &status, sizeof(status));
  if (t->module()) t->module()->onChairReturn(user.chair);
  if (PrivateState* room = t->privateRoom()) {
    private_->sendRoomInfo(*t, user.userId);
    if (room->voting) private_->sendDismissInfo(*t, user.userId);
  }
  if (user.status == US_SIT) link_.send(user.session, MDM_GF_FRAME, SUB_GF_USER_READY, nullptr, 0);
  return true;
}

bool GameRoom::onReady(RoomUser& user) {
  GameTable* t = table(user.table);
  if (!t || user.status != US_SIT) return true;
  setStatus(user, US_READY);
  startDealWhenReady(*t);
  return true;
}

void GameRoom::startDealWhenReady(GameTable& t) {
  if (!t.module() || t.dealRunning()) return;
  if (isPrivateServer() && !t.privateRoom()) return;  // the players of a room that ended
  if (t.privateRoom() && t.privateRoom()->voting) return;
  for (int c = 0; c < kTableChairs; ++c) {
    RoomUser* u = findUser(t.chairUser(c));
    if (!u || u->status != US_READY) return;
  }
  for (int c = 0; c < kTableChairs; ++c) {
    RoomUser& u = *findUser(t.chairUser(c));
    context_.seats.hold(u.userId, static_cast<uint16_t>(setting_.id));
    setStatus(u, US_PLAYING);
  }
  if (t.privateRoom()) private_->onDealStart(t);
  t.module()->onDealStart();  // may end the deal before it returns
}

void GameRoom::saveDealProgress(GameTable& t) {
  if (t.privateRoom()) private_->saveDealProgress(t);
}

void GameRoom::onDealEnded(GameTable& t, const std::array<long long, kTableChairs>& scores) {
  for (int c = 0; c < kTableChairs; ++c) {
    RoomUser* u = findUser(t.chairUser(c));
    if (!u) continue;
    if (u->session) setStatus(*u, US_SIT);
    else u->statusBeforeOffline = US_SIT;
    if (!t.privateRoom()) context_.seats.release(u->userId);
  }
  if (t.privateRoom()) {
    private_->onDealEnded(t, scores);
    return;
  }
  for (int c = 0; c < kTableChairs; ++c) {  // at an open table the seat of one who left goes now
    RoomUser* u = findUser(t.chairUser(c));
    if (u && !u->session) unseat(*u);
  }
  dropOfflineUsers();
}

bool GameRoom::onTableTalk(RoomUser& user, const uint8_t* data, size_t size) {
  CMD_GR_C_TableTalk talk;
  if (!wire::readRecord(data, static_cast<long long>(size), talk, wire::RecordSize::AtLeast)) return false;
  if (talk.cbType > 3) return false;
  size_t expected = sizeof(talk) + (talk.cbType == 0 ? talk.iTalkSize : 0);
  if (talk.iTalkSize > LEN_TALK_VOICE || size != expected) return false;
  GameTable* t = table(user.table);
  if (!t) {
    refuse(user.session, 23, roomtexts::kNotSeated);
    return true;
  }
  if (size > kClientSafePayload) {  // a packet the client could not take in one piece
    refuse(user.session, 24, roomtexts::kTalkTooLong);
    return true;
  }
  talk.cbChairID = static_cast<BYTE>(user.chair);  // the speaker is who sent it
  talk.strString[LEN_TALK_TEXT - 1] = 0;
  std::vector<uint8_t> relay(data, data + size);
  wire::writeRecord(talk, relay.data(), relay.size());
  t->broadcast(MDM_GF_FRAME, SUB_GF_TABLE_TALK, relay.data(), relay.size());
  return true;
}

bool GameRoom::onGame(SessionId session, uint16_t sub, const uint8_t* data, size_t size) {
  RoomUser& user = *userOfSession(session);
  GameTable* t = table(user.table);
  if (!t || !t->module()) {
    refuse(session, 23, roomtexts::kNotSeated);
    return true;
  }
  // A move's answer (its broadcast and the offers or draw it brings) is timed from the
  // read of the request to the write of the last packet of it.
  link_.beginTimed(session);
  const bool wellFormed = t->module()->onGameMessage(user.chair, sub, data, size);
  link_.endTimed();
  if (wellFormed) return true;
  refuse(session, 1, roomtexts::kUnknownRequest);
  return false;
}

}  // namespace server
