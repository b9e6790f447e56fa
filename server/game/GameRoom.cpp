/*
 * Runs one game server's room: its tables, its users and the connections they arrive on. A
 * connection enters sessions_ with user 0, and a logon passes the kind, throttle and password
 * checks before acceptLogon ties it to a RoomUser in users_; later packets are routed by main
 * command. A user outlives the connection while a deal runs or the table is a private room, and
 * the next logon takes the seat back. The two maps must agree: RoomUser::session names the live
 * connection, 0 when there is none. Password checks may finish later through context_.post, so
 * their outcome looks the session up again.
 */
#include "server/game/GameRoom.h"

#include <cstring>

#include "GameLib/Platform/PFDefine/Packet.h"
#include "GameLib/Platform/PFDefine/PacketHelper.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"
#include "engine/core/log.h"
#include "server/core/GbkText.h"
#include "server/game/PrivateRooms.h"
#include "server/game/RoomPayload.h"
#include "server/game/RoomTexts.h"

namespace server {
namespace {

// Code and text records (logon failure, request failure): a 4-byte code, then the
// GBK text and its terminator.
std::vector<uint8_t> codeAndText(uint32_t code, const std::string& utf8Text) {
  std::string gbk = utf8ToGbk(utf8Text);
  // The buffer starts zeroed, so the extra byte is the terminator: a two-byte text gives 4 + 2 + 1
  // = 7 bytes.
  std::vector<uint8_t> out(4 + gbk.size() + 1, 0);
  wire::writeU32(out.data(), code);
  std::memcpy(out.data() + 4, gbk.data(), gbk.size());
  return out;
}

// One step of splitmix64: mixes a value into a well spread 64-bit number.
uint64_t mix(uint64_t x) {
  // The same input gives the same output, which is what makes seeded deals repeatable.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

GameRoom::GameRoom(const GameServerSetting& setting, GameContext& context, IRoomLink& link)
    : setting_(setting), context_(context), link_(link),
      random_(context.config.deals.seeded ? mix(context.config.deals.seed ^ static_cast<uint64_t>(setting.id))
                                           : std::random_device{}()) {
  // Each table gets the same rules and its own module, created for the kind. The tables come
  // before restoreOpenRooms, as putting a user back on a chair needs a GameTable.
  TableRules rules;
  rules.kindId = static_cast<uint16_t>(setting.kind);
  rules.cellScore = setting.cellScore;
  rules.wallFile = context.config.deals.wallFile;
  for (int i = 0; i < setting.tables; ++i) {
    tables_.push_back(std::make_unique<GameTable>(*this, i, rules));
    tables_.back()->setModule(context.modules.create(rules.kindId, *tables_.back()));
  }
  private_ = std::make_unique<PrivateRooms>(*this);
  if (isPrivateServer()) private_->restoreOpenRooms();
}

// Rebuilds a seated user without a connection: offline, session 0, with US_SIT as the status to
// return to. A later acceptLogon finds this entry and treats the player as returning. False for
// user 0 or an account that is not found, with nothing changed.
bool GameRoom::restoreSeat(uint32_t userId, GameTable& table, int chair) {
  Account account;
  if (!userId || !context_.accounts.findById(userId, account)) return false;
  RoomUser& user = users_[userId];
  user.userId = userId;
  user.nicknameGbk = utf8ToGbk(account.nickname);
  user.gender = account.gender;
  user.score = account.score;
  user.roomCards = account.roomCards;
  user.table = static_cast<uint16_t>(table.index());
  user.chair = static_cast<uint16_t>(chair);
  user.status = US_OFFLINE;
  user.statusBeforeOffline = US_SIT;
  user.session = 0;
  table.setChairUser(chair, userId);
  context_.seats.hold(userId, static_cast<uint16_t>(setting_.id));
  return true;
}

// Changes only the status a player gets back on return, not the current one. Chairs whose user is
// not in users_ are skipped.
void GameRoom::markPlaying(GameTable& table) {
  for (int c = 0; c < kTableChairs; ++c)
    if (RoomUser* user = findUser(table.chairUser(c))) user->statusBeforeOffline = US_PLAYING;
}

GameRoom::~GameRoom() = default;

// With a configured seed the result depends only on fixed inputs. A private room uses its number
// and the deals played, so the table it sits at does not matter; other tables use their index and
// the shuffle count. The added 0x100000000 turns index 3 into 0x100000003, above any 32-bit
// number.
uint64_t GameRoom::dealSeedFor(GameTable& table, uint64_t shuffles) {
  if (!context_.config.deals.seeded) return nextSeed();
  const PrivateState* room = table.privateRoom();
  uint64_t seed = mix(context_.config.deals.seed ^ static_cast<uint64_t>(setting_.id));
  if (room) return mix(mix(seed ^ room->roomNum) ^ static_cast<uint64_t>(room->dealsPlayed));
  return mix(mix(seed ^ (0x100000000ull + static_cast<uint64_t>(table.index()))) ^ shuffles);
}

// Tests one bit and ignores the others: type 9 qualifies, type 1 does not.
bool GameRoom::isPrivateServer() const { return (setting_.type & 0x0008) != 0; }

RoomUser* GameRoom::findUser(uint32_t userId) {
  auto it = users_.find(userId);
  return it == users_.end() ? nullptr : &it->second;
}

// Null both for an unknown session and for one that is open but not logged on (user 0).
RoomUser* GameRoom::userOfSession(SessionId session) {
  auto it = sessions_.find(session);
  return it == sessions_.end() || it->second == 0 ? nullptr : findUser(it->second);
}

GameTable* GameRoom::table(uint16_t index) { return index < tables_.size() ? tables_[index].get() : nullptr; }

// False means nothing was sent: the user is unknown or offline, or a game packet came before
// clientReady was set. Such packets are dropped here, not queued, so a caller that needs delivery
// must act on the result.
bool GameRoom::sendToUser(uint32_t userId, uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) {
  RoomUser* user = findUser(userId);
  if (!user || user->session == 0) return false;
  if (mainCmd == MDM_GF_GAME && !user->clientReady) return false;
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
  // A text that would leave no room for its terminator is cut first, with the encoding passed
  // along because GBK characters can take two bytes.
  if (gbk.size() >= LEN_GR_SYSTEM_TEXT) gbk.resize(wire::textCut(gbk.data(), gbk.size(), LEN_GR_SYSTEM_TEXT, wire::TextEncoding::Gbk));
  std::vector<uint8_t> out(head + gbk.size() + 1, 0);
  wire::writeU16(out.data(), type);
  // The length counts the terminator: "ab" is announced as 3. Only the used part of szString is
  // sent.
  wire::writeU16(out.data() + 2, static_cast<uint16_t>(gbk.size() + 1));
  std::memcpy(out.data() + head, gbk.data(), gbk.size());
  link_.send(session, MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, out.data(), out.size());
}

// ---- connections ----

void GameRoom::onOpen(SessionId session) { sessions_[session] = 0; }

bool GameRoom::onPacket(SessionId session, word mainCmd, word subCmd, const uint8_t* data, size_t size) {
  private_->armProgressBatch();  // before anything this packet makes the room send
  // Logon is the one request served before the session has a user; anything else is refused below
  // until then.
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

// Forgets the connection and decides what becomes of its user. During a deal or in a private room
// the user stays seated as offline, and a running deal's module is told through onTrustee;
// otherwise the user leaves the table and the room.
void GameRoom::onClose(SessionId session) {
  private_->armProgressBatch();
  auto it = sessions_.find(session);
  if (it == sessions_.end()) return;
  uint32_t userId = it->second;
  sessions_.erase(it);
  RoomUser* user = findUser(userId);
  // A user may already be on a newer connection; closing the old one must not take that one
  // offline.
  if (!user || user->session != session) return;
  user->session = 0;
  GameTable* t = table(user->table);
  if (t && (t->dealRunning() || t->privateRoom())) {  // the seat waits for the player
    // Saved before setStatus overwrites it; acceptLogon restores it when no deal is running.
    user->statusBeforeOffline = user->status;
    setStatus(*user, US_OFFLINE);
    if (t->dealRunning()) t->module()->onTrustee(user->chair, true);
    return;
  }
  if (t) unseat(*user);
  dropUser(*user);
}

void GameRoom::onTick(int64_t nowMs) {
  private_->armProgressBatch();
  for (auto& t : tables_)
    if (t->module()) t->module()->onTick(nowMs);
  // The private rooms run on the context's clock, not on the nowMs given to the modules.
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
  bool found = context_.accounts.findById(request.dwUserID, account);
  // Guesses are counted per account and peer address, as on the login server.
  std::string key = found ? account.account : "#" + std::to_string(request.dwUserID);
  std::string address = link_.peerAddress(session);
  LogonThrottle* throttle = context_.throttle;
  long long now = context_.now();
  if (request.wKindID != 0 && request.wKindID != setting_.kind) {
    refuseLogon(session, 3, roomtexts::kWrongKind);
  } else if (throttle && throttle->locked(key, address, now)) {
    refuseLogon(session, 4, roomtexts::kTooManyFailures);
  } else if (!found) {
    // Answered just like a wrong password, so the reply does not tell whether the id exists.
    answerPasswordCheck(session, account, key, address, false);
  } else if (context_.passwords && context_.post) {
    // Needs both the hash pool and a way back onto the loop; without either the check runs here
    // and blocks the loop meanwhile.
    checkPasswordOffLoop(session, account, key, address, password);
  } else {
    answerPasswordCheck(session, account, key, address, context_.accounts.checkPassword(account.id, password));
  }
  return true;
}

// The key derivation runs on the hash pool; its outcome comes back onto the loop, where
// the logon goes on if that connection is still there and not yet logged on.
void GameRoom::checkPasswordOffLoop(SessionId session, const Account& account, const std::string& key,
                                    const std::string& address, const std::string& password) {
  StoredPassword stored;
  if (!context_.accounts.storedPassword(account.id, stored)) {
    answerPasswordCheck(session, account, key, address, false);
    return;
  }
  // The callbacks outlive this call, so they hold copies of the account, key and address and a
  // session id that is looked up again. They also hold this, so the room has to exist until they
  // have run.
  auto post = context_.post;
  context_.passwords->verify(std::move(stored), password,
                             [this, post, session, account, key, address](PasswordCheck check, std::string upgraded) {
    post([this, session, account, key, address, check, upgraded = std::move(upgraded)] {
      // Stored whether or not the connection is still there, since the upgrade belongs to the
      // account.
      if (!upgraded.empty()) context_.accounts.replacePasswordHash(account.id, upgraded);
      auto known = sessions_.find(session);
      // Two logon requests on one connection can both be under way; once one is accepted, a later
      // success does nothing here.
      if (known != sessions_.end() && known->second == 0) {
        answerPasswordCheck(session, account, key, address, check.ok);
      } else if (!check.ok && context_.throttle) {
        context_.throttle->failed(key, address, context_.now());  // a guess counts even if its sender left
      }
    });
  });
}

// Common end of the immediate and the pooled check: it records the outcome with the throttle, if
// there is one, then refuses or accepts.
void GameRoom::answerPasswordCheck(SessionId session, const Account& account, const std::string& key,
                                   const std::string& address, bool ok) {
  LogonThrottle* throttle = context_.throttle;
  if (!ok) {
    if (throttle) throttle->failed(key, address, context_.now());
    refuseLogon(session, 2, roomtexts::kWrongPassword);
    return;
  }
  if (throttle) throttle->succeeded(key, address);
  acceptLogon(session, account);
}

void GameRoom::refuseLogon(SessionId session, uint32_t code, const char* text) {
  std::vector<uint8_t> reply = codeAndText(code, text);
  // Queued before the close, so the reason goes out ahead of the disconnect.
  link_.send(session, MDM_GR_LOGON, SUB_GR_LOGON_FAILURE, reply.data(), reply.size());
  link_.close(session);
}

// Ties a checked account to its session. A user still in users_, seated offline or on another
// connection, is reused with table and chair; otherwise a new entry is made. Does nothing if the
// session is gone or already has a user.
void GameRoom::acceptLogon(SessionId session, const Account& account) {
  auto known = sessions_.find(session);
  if (known == sessions_.end() || known->second != 0) return;
  RoomUser* user = findUser(account.id);
  bool returning = user != nullptr;
  if (user && user->session != 0) {  // the older connection gives way
    SessionId old = user->session;
    sendSystemMessage(old, SMT_CLOSE_ROOM | SMT_EJECT, roomtexts::kLoggedOnElsewhere);
    // Erased before the close, so an onClose for the old session finds no entry and leaves the
    // user and the seat alone.
    sessions_.erase(old);
    link_.close(old);
  }
  if (!user) {
    user = &users_[account.id];
    user->userId = account.id;
  }
  // Refreshed at each logon, as the account may have changed since the entry was made.
  user->nicknameGbk = utf8ToGbk(account.nickname);
  user->gender = account.gender;
  user->score = account.score;
  user->roomCards = account.roomCards;
  user->session = session;
  // A new connection starts unready even for a returning player, which makes sendToUser hold back
  // game packets.
  user->clientReady = false;
  known->second = account.id;
  // Undoes what onClose did: the player is back in the running deal and onTrustee(false) tells the
  // module. It comes before the replies so that the user's own record already carries the restored
  // status.
  if (user->status == US_OFFLINE) {
    GameTable* t = table(user->table);
    user->status = t && t->dealRunning() ? US_PLAYING : user->statusBeforeOffline;
    if (t && t->dealRunning()) t->module()->onTrustee(user->chair, false);
  }
  link_.markLoggedOn(session);
  sendLogonReplies(session, *user);
  // Others already have a returning user's record and need only the status; a newcomer is sent in
  // full to those for whom hears() holds.
  if (returning) {
    sendStatus(*user);
  } else {
    for (auto& [id, other] : users_)
      if (id != user->userId && other.session && hears(other, *user)) sendUserEnter(other.session, *user);
  }
  engine::logDebug("game", "user %u logged on to server %d", user->userId, setting_.id);
}

// The order is part of the protocol: success, configuration, the player's own record, the other
// visible users, then the finish mark. Private room information follows on private servers only.
void GameRoom::sendLogonReplies(SessionId session, RoomUser& user) {
  CMD_GR_LogonSuccess success{0, 0};
  link_.send(session, MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, &success, sizeof(success));
  link_.send(session, MDM_GR_CONFIG, SUB_GR_CONFIG_COLUMN, nullptr, 0);
  CMD_GR_ConfigServer config;
  // Zeroed first because only two fields are set below and the whole struct is sent.
  std::memset(&config, 0, sizeof(config));
  config.wTableCount = static_cast<word>(tables_.size());
  config.wChairCount = kTableChairs;
  link_.send(session, MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, &config, sizeof(config));
  link_.send(session, MDM_GR_CONFIG, SUB_GR_CONFIG_PROPERTY, nullptr, 0);
  link_.send(session, MDM_GR_CONFIG, SUB_GR_CONFIG_USER_RIGHT, nullptr, 0);
  link_.send(session, MDM_GR_CONFIG, SUB_GR_CONFIG_FINISH, nullptr, 0);
  sendUserEnter(session, user);  // the player first: the client takes it as its own
  for (auto& [id, other] : users_)
    if (id != user.userId && hears(user, other)) sendUserEnter(session, other);
  link_.send(session, MDM_GR_LOGON, SUB_GR_LOGON_FINISH, nullptr, 0);
  if (isPrivateServer()) private_->sendInfo(session);
}

// Sends a fixed head followed by tagged items, here just the nickname. The user id fills both id
// fields, and lInsure carries the room cards.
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
  // Items are written directly behind the head, within the 64 bytes left for them; only the part
  // used is sent.
  CSendPacketHelper items(buffer + sizeof(head), sizeof(buffer) - sizeof(head));
  char nick[LEN_GR_NICKNAME];
  wire::copyTextField(nick, user.nicknameGbk, wire::TextEncoding::Gbk);
  items.AddPacket(nick, DTP_GR_NICK_NAME);
  link_.send(session, MDM_GR_USER, SUB_GR_USER_ENTER, buffer, sizeof(head) + items.GetDataSize());
}

}  // namespace server
