#include "server/game/GameRoom.h"

#include <cstring>

#include "GameLib/Platform/PFDefine/Packet.h"
#include "GameLib/Platform/PFDefine/PacketHelper.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"
#include "engine/core/log.h"
#include "server/core/GbkText.h"
#include "server/game/PrivateRooms.h"
#include "server/game/RoomTexts.h"
#include "server/game/TableTalk.h"

namespace server {
namespace {

template <class T>
bool readExact(const uint8_t* data, size_t size, T& record) {
  return wire::readRecord(data, static_cast<long long>(size), record, wire::RecordSize::Exact);
}

// Code and text records (logon failure, request failure): a 4-byte code, then the
// GBK text and its terminator.
std::vector<uint8_t> codeAndText(uint32_t code, const std::string& utf8Text) {
  std::string gbk = utf8ToGbk(utf8Text);
  std::vector<uint8_t> out(4 + gbk.size() + 1, 0);
  wire::writeU32(out.data(), code);
  std::memcpy(out.data() + 4, gbk.data(), gbk.size());
  return out;
}

}  // namespace

GameRoom::GameRoom(const GameServerSetting& setting, GameContext& context, IRoomLink& link)
    : setting_(setting), context_(context), link_(link), random_(std::random_device{}()) {
  TableRules rules;
  rules.kindId = static_cast<uint16_t>(setting.kind);
  rules.cellScore = setting.cellScore;
  for (int i = 0; i < setting.tables; ++i) {
    tables_.push_back(std::make_unique<GameTable>(*this, i, rules));
    tables_.back()->setModule(context.modules.create(rules.kindId, *tables_.back()));
  }
  private_ = std::make_unique<PrivateRooms>(*this);
}

GameRoom::~GameRoom() = default;

bool GameRoom::isPrivateServer() const { return (setting_.type & 0x0008) != 0; }

RoomUser* GameRoom::findUser(uint32_t userId) {
  auto it = users_.find(userId);
  return it == users_.end() ? nullptr : &it->second;
}

RoomUser* GameRoom::userOfSession(SessionId session) {
  auto it = sessions_.find(session);
  return it == sessions_.end() || it->second == 0 ? nullptr : findUser(it->second);
}

GameTable* GameRoom::table(uint16_t index) { return index < tables_.size() ? tables_[index].get() : nullptr; }

bool GameRoom::sendToUser(uint32_t userId, uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) {
  RoomUser* user = findUser(userId);
  if (!user || user->session == 0) return false;
  return link_.send(user->session, mainCmd, subCmd, data, size);
}

void GameRoom::sendToAll(uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) {
  for (auto& [id, user] : users_)
    if (user.session) link_.send(user.session, mainCmd, subCmd, data, size);
}

void GameRoom::refuse(SessionId session, uint32_t code, const std::string& utf8Text) {
  std::vector<uint8_t> reply = codeAndText(code, utf8Text);
  link_.send(session, MDM_GR_USER, SUB_GR_REQUEST_FAILURE, reply.data(), reply.size());
}

void GameRoom::sendSystemMessage(SessionId session, uint16_t type, const std::string& utf8Text) {
  std::string gbk = utf8ToGbk(utf8Text);
  const size_t head = offsetof(CMD_CM_SystemMessage, szString);
  if (gbk.size() >= LEN_GR_SYSTEM_TEXT) gbk.resize(wire::textCut(gbk.data(), gbk.size(), LEN_GR_SYSTEM_TEXT, wire::TextEncoding::Gbk));
  std::vector<uint8_t> out(head + gbk.size() + 1, 0);
  wire::writeU16(out.data(), type);
  wire::writeU16(out.data() + 2, static_cast<uint16_t>(gbk.size() + 1));
  std::memcpy(out.data() + head, gbk.data(), gbk.size());
  link_.send(session, MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, out.data(), out.size());
}

// ---- connections ----

void GameRoom::onOpen(SessionId session) { sessions_[session] = 0; }

bool GameRoom::onPacket(SessionId session, word mainCmd, word subCmd, const uint8_t* data, size_t size) {
  if (mainCmd == MDM_GR_LOGON && subCmd == SUB_GR_LOGON_USERID) return onLogon(session, data, size);
  RoomUser* user = userOfSession(session);
  if (!user) {
    refuse(session, 1, roomtexts::kLogonFirst);
    return false;
  }
  switch (mainCmd) {
    case MDM_GR_USER: return onUser(session, subCmd, data, size);
    case MDM_GF_FRAME: return onFrame(session, subCmd, data, size);
    case MDM_GF_GAME: return onGame(session, subCmd, data, size);
    case MDM_GR_PRIVATE: return private_->onMessage(*user, session, subCmd, data, size);
    default:
      refuse(session, 1, roomtexts::kUnknownRequest);
      return false;
  }
}

void GameRoom::onClose(SessionId session) {
  auto it = sessions_.find(session);
  if (it == sessions_.end()) return;
  uint32_t userId = it->second;
  sessions_.erase(it);
  RoomUser* user = findUser(userId);
  if (!user || user->session != session) return;
  user->session = 0;
  GameTable* t = table(user->table);
  if (t && (t->dealRunning() || t->privateRoom())) {  // the seat waits for the player
    user->statusBeforeOffline = user->status;
    setStatus(*user, US_OFFLINE);
    if (t->dealRunning()) t->module()->onTrustee(user->chair, true);
    return;
  }
  if (t) unseat(*user);
  dropUser(*user);
}

void GameRoom::onTick(int64_t nowMs) {
  for (auto& t : tables_)
    if (t->module()) t->module()->onTick(nowMs);
  private_->onTick(context_.now());
}

// ---- logon ----

bool GameRoom::onLogon(SessionId session, const uint8_t* data, size_t size) {
  CMD_GR_LogonUserID request;
  if (!readExact(data, size, request)) return false;
  auto known = sessions_.find(session);
  if (known == sessions_.end()) return false;
  if (known->second != 0) return true;  // a second logon on one connection changes nothing
  std::string password = wire::fieldText(request.szPassword);
  Account account;
  uint32_t code = 0;
  const char* text = nullptr;
  if (request.wKindID != 0 && request.wKindID != setting_.kind) code = 3, text = roomtexts::kWrongKind;
  else if (!context_.accounts.findById(request.dwUserID, account) || !context_.accounts.checkPassword(account.id, password))
    code = 2, text = roomtexts::kWrongPassword;
  if (text) {
    std::vector<uint8_t> reply = codeAndText(code, text);
    link_.send(session, MDM_GR_LOGON, SUB_GR_LOGON_FAILURE, reply.data(), reply.size());
    link_.close(session);
    return true;
  }

  RoomUser* user = findUser(account.id);
  bool returning = user != nullptr;
  if (user && user->session != 0) {  // the older connection gives way
    SessionId old = user->session;
    sendSystemMessage(old, SMT_CLOSE_ROOM | SMT_EJECT, roomtexts::kLoggedOnElsewhere);
    sessions_.erase(old);
    link_.close(old);
  }
  if (!user) {
    user = &users_[account.id];
    user->userId = account.id;
  }
  user->nicknameGbk = utf8ToGbk(account.nickname);
  user->gender = account.gender;
  user->score = account.score;
  user->roomCards = account.roomCards;
  user->session = session;
  known->second = account.id;
  if (user->status == US_OFFLINE) {
    GameTable* t = table(user->table);
    user->status = t && t->dealRunning() ? US_PLAYING : user->statusBeforeOffline;
    if (t && t->dealRunning()) t->module()->onTrustee(user->chair, false);
  }
  link_.markLoggedOn(session);
  sendLogonReplies(session, *user);
  if (returning) {
    sendStatus(*user);
  } else {
    for (auto& [id, other] : users_)
      if (id != user->userId && other.session) sendUserEnter(other.session, *user);
  }
  engine::logDebug("game", "user %u logged on to server %d", user->userId, setting_.id);
  return true;
}

void GameRoom::sendLogonReplies(SessionId session, RoomUser& user) {
  CMD_GR_LogonSuccess success{0, 0};
  link_.send(session, MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, &success, sizeof(success));
  link_.send(session, MDM_GR_CONFIG, SUB_GR_CONFIG_COLUMN, nullptr, 0);
  CMD_GR_ConfigServer config;
  std::memset(&config, 0, sizeof(config));
  config.wTableCount = static_cast<word>(tables_.size());
  config.wChairCount = kTableChairs;
  link_.send(session, MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, &config, sizeof(config));
  link_.send(session, MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, nullptr, 0);
  link_.send(session, MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT, nullptr, 0);
  link_.send(session, MDM_GR_CONFIG, SUB_GR_CONFIG_FINISH, nullptr, 0);
  sendUserEnter(session, user);  // the player first: the client takes it as its own
  for (auto& [id, other] : users_)
    if (id != user.userId) sendUserEnter(session, other);
  link_.send(session, MDM_GR_LOGON, SUB_GR_LOGON_FINISH, nullptr, 0);
  if (isPrivateServer()) private_->sendInfo(session);
}

void GameRoom::sendUserEnter(SessionId session, const RoomUser& user) {
  uint8_t buffer[sizeof(tagUserInfoHead) + 64] = {};
  tagUserInfoHead head;
  std::memset(&head, 0, sizeof(head));
  head.dwGameID = user.userId;
  head.dwUserID = user.userId;
  head.cbGender = static_cast<BYTE>(user.gender);
  head.wTableID = user.table;
  head.wChairID = user.chair;
  head.cbUserStatus = user.status;
  head.lScore = user.score;
  head.lInsure = user.roomCards;
  std::memcpy(buffer, &head, sizeof(head));
  CSendPacketHelper items(buffer + sizeof(head), sizeof(buffer) - sizeof(head));
  char nick[LEN_GR_NICKNAME];
  wire::copyTextField(nick, user.nicknameGbk, wire::TextEncoding::Gbk);
  items.AddPacket(nick, DTP_GR_NICK_NAME);
  link_.send(session, MDM_GR_USER, SUB_GR_USER_ENTER, buffer, sizeof(head) + items.GetDataSize());
}

// ---- users and seats ----

void GameRoom::sendStatus(const RoomUser& user) {
  CMD_GR_UserStatus status{user.userId, {user.table, user.chair, user.status}};
  sendToAll(MDM_GR_USER, SUB_GR_USER_STATUS, &status, sizeof(status));
}

void GameRoom::sendScore(const RoomUser& user) {
  CMD_GR_UserScore score;
  std::memset(&score, 0, sizeof(score));
  score.dwUserID = user.userId;
  score.UserScore.lScore = user.score;
  score.UserScore.lInsure = user.roomCards;
  sendToAll(MDM_GR_USER, SUB_GR_USER_SCORE, &score, sizeof(score));
}

void GameRoom::setStatus(RoomUser& user, uint8_t status) {
  user.status = status;
  sendStatus(user);
}

void GameRoom::seat(RoomUser& user, GameTable& t, int chair) {
  t.setChairUser(chair, user.userId);
  user.table = static_cast<uint16_t>(t.index());
  user.chair = static_cast<uint16_t>(chair);
  if (t.privateRoom()) context_.seats.hold(user.userId, static_cast<uint16_t>(setting_.id));
  setStatus(user, US_SIT);
}

void GameRoom::unseat(RoomUser& user) {
  GameTable* t = table(user.table);
  if (t && user.chair < kTableChairs && t->chairUser(user.chair) == user.userId) t->setChairUser(user.chair, 0);
  user.table = 0xFFFF;
  user.chair = 0xFFFF;
  context_.seats.release(user.userId);
  setStatus(user, user.session ? US_FREE : US_OFFLINE);
}

void GameRoom::dropUser(RoomUser& user) {
  uint32_t id = user.userId;
  user.status = US_NULL;
  sendStatus(user);
  context_.seats.release(id);
  users_.erase(id);
}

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
  if (!t || chair >= kTableChairs || t->chairUser(chair) != 0 || t->dealRunning()) t = findTableForQuickSit(user, chair);
  if (!t) {
    refuse(user.session, 20, roomtexts::kNoSeat);
    return true;
  }
  seat(user, *t, chair);
  return true;
}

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

// ---- game frame ----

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
  if (t->module()->onGameMessage(user.chair, sub, data, size)) return true;
  refuse(session, 1, roomtexts::kUnknownRequest);
  return false;
}

}  // namespace server
