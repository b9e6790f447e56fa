/*
 * Carries a private room from its creation against room cards, through joining, deals and the
 * dismiss vote, to its end or its take-up after a restart. Client requests enter at onMessage,
 * deals report through onDealStart, saveDealProgress and onDealEnded, and onTick closes votes that
 * ran out of time. The room's state hangs on its GameTable, while byNumber_ leads from the room
 * number to that table, so both are set and cleared together. Leaving and ending work on a copy of
 * the state, because closeRoom destroys the original before the refund is made.
 */
#include "server/game/PrivateRooms.h"

#include <algorithm>
#include <cstring>

#include "GameLib/Platform/PFDefine/msg/CMD_GameRecord.h"
#include "engine/core/log.h"
#include "server/core/GbkText.h"
#include "server/game/RoomCards.h"
#include "server/game/RoomPayload.h"
#include "server/game/RoomTexts.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"
#include "server/login/Replies.h"

namespace server {
namespace {

// Server id 5 gives (5 + 10) * 10000 = 150000, so its rooms are numbered 150000 to 159999.
constexpr uint32_t kRoomNumberSpan = 10000;


// What this server puts in the 46 bytes of its private-room information (the client
// keeps them unread): the kind id, then per choice (at most four) the deal count as a
// byte, then the room cards each costs as 32-bit numbers.
constexpr size_t kInfoCounts = 2;
// The four count bytes fill offsets 2 to 5, so the costs start at 6 and the fourth ends at offset
// 21.
constexpr size_t kInfoCosts = 6;
// And in the 12 bytes of the creation answer: the creator's cards left, the room number.
constexpr size_t kCreatedBalance = 0;
constexpr size_t kCreatedNumber = 8;

}  // namespace

// The session must already belong to a user, since the looked-up user is used at once.
void PrivateRooms::sendInfo(SessionId session) {
  const PrivateRoomSetting& s = room_.context().config.privateRoom;
  CMD_GR_Private_Info info;
  std::memset(&info, 0, sizeof(info));
  wire::writeAt(&info, sizeof(info), 0, static_cast<word>(room_.setting().kind));
  // The limit of four also protects the layout: a fifth count would land at 2 + 4 = 6, on top of
  // the first cost.
  for (size_t i = 0; i < 4 && i < s.playCounts.size(); ++i) {
    wire::writeAt(&info, sizeof(info), kInfoCounts + i, static_cast<BYTE>(s.playCounts[i]));
    // A choice without a configured cost is shown as 0, which is also what createRoom charges for
    // it.
    dword cost = i < s.cardCosts.size() ? static_cast<dword>(s.cardCosts[i]) : 0;
    wire::writeAt(&info, sizeof(info), kInfoCosts + 4 * i, cost);
  }
  room_.sendToUser(room_.userOfSession(session)->userId, MDM_GR_PRIVATE, SUB_GR_PRIVATE_INFO, &info, sizeof(info));
}

// False stands for an unknown sub command or a malformed body. A well-formed request that is
// turned down has had its refusal sent and returns true.
bool PrivateRooms::onMessage(RoomUser& user, SessionId session, uint16_t sub, const uint8_t* data, size_t size) {
  switch (sub) {
    case SUB_GR_CREATE_PRIVATE: return onCreate(user, session, data, size);
    case SUB_GR_JOIN_PRIVATE: return onJoin(user, session, data, size);
    case SUB_GR_PRIVATE_DISMISS: return onVote(user, session, data, size);
    case SUB_GR_PRIVATE_AGAIN: return onAgain(user, session, data, size);
    default:
      room_.refuse(session, 1, roomtexts::kUnknownRequest);
      return false;
  }
}

bool PrivateRooms::onCreate(RoomUser& user, SessionId session, const uint8_t* data, size_t size) {
  CMD_GR_Create_Private request;
  if (!readExact(data, size, request)) return false;
  createRoom(user, session, request.bPlayCoutIdex, request.bGameRuleIdex);
  return true;
}

bool PrivateRooms::onAgain(RoomUser& user, SessionId session, const uint8_t* data, size_t size) {
  CMD_GR_Again_Private request;
  if (!readExact(data, size, request)) return false;
  // The choices come from the server's own note of the player's last room, filled by endRoom, so
  // the request's fields are not used.
  auto last = lastRooms_.find(user.userId);
  if (last == lastRooms_.end()) {
    room_.refuse(session, 8, roomtexts::kNoRoomToRepeat);
    return true;
  }
  GameTable* t = room_.table(user.table);
  // createRoom refuses anyone who still has a table, and players keep their chairs after a room
  // ends. Someone sitting in a room that is still open is not unseated and gets that refusal.
  if (t && !t->privateRoom()) room_.unseat(user);  // leaves the table of the room that ended
  createRoom(user, session, last->second.first, last->second.second);
  return true;
}

// Each check that can refuse comes before or at the charge, so a refused request costs no cards,
// and nothing after the charge turns the request down.
void PrivateRooms::createRoom(RoomUser& user, SessionId session, int playIndex, uint32_t ruleBits) {
  const PrivateRoomSetting& s = room_.context().config.privateRoom;
  const uint32_t base = static_cast<uint32_t>(room_.setting().id + 10) * kRoomNumberSpan;
  // The bounds keep room numbers at six digits: server id 0 gives base 100000 and id 89 gives
  // 990000, whose last number is 999999.
  if (!room_.isPrivateServer() || base < 100000 || base > 990000) return room_.refuse(session, 2, roomtexts::kNotPrivateServer);
  // 0xFFFF marks a user who sits at no table.
  if (user.table != 0xFFFF) return room_.refuse(session, 3, roomtexts::kAlreadyInRoom);
  if (playIndex < 0 || playIndex >= static_cast<int>(s.playCounts.size()) || s.playCounts[playIndex] <= 0)
    return room_.refuse(session, 4, roomtexts::kBadPlayCount);
  // The table and the number are found before any cards are taken, so a full server does not lead
  // to a charge that would need undoing.
  GameTable* table = freeTable();
  uint32_t number = newRoomNumber();
  if (!table || number == 0) return room_.refuse(session, 5, roomtexts::kNoFreeTable);
  int cost = playIndex < static_cast<int>(s.cardCosts.size()) ? s.cardCosts[playIndex] : 0;
  long long balance = 0;
  ChargeResult charged = chargeRoomCards(room_.context().db, user.userId, cost, balance);
  if (charged == ChargeResult::NotEnough) return room_.refuse(session, 6, roomtexts::kNotEnoughCards);
  if (charged != ChargeResult::Charged) return room_.refuse(session, 7, roomtexts::kTryLater);

  PrivateState state;
  state.roomNum = number;
  state.ownerId = user.userId;
  state.ruleBits = ruleBits;
  state.playIndex = playIndex;
  state.cardsPaid = cost;
  state.dealTotal = s.playCounts[playIndex];
  state.createdAt = room_.context().now();
  table->openPrivate(state);
  // openRecord reads the table's own state and puts the record id there, so it must follow
  // openPrivate. The local state keeps recordId 0. Nobody is seated yet, so the record starts
  // without players.
  openRecord(*table);
  TableRules& rules = table->mutableRules();
  rules.ruleBits = ruleBits;
  rules.privateRoom = true;
  rules.dealNumber = 0;
  rules.dealTotal = state.dealTotal;
  byNumber_[number] = table->index();
  engine::logDebug("game", "user %u opened room %u (%d deals, %d cards)", user.userId, number, state.dealTotal, cost);

  CMD_GR_Create_Private_Sucess done;
  std::memset(&done, 0, sizeof(done));
  wire::writeAt(&done, sizeof(done), kCreatedBalance, static_cast<SCORE>(balance));
  wire::writeAt(&done, sizeof(done), kCreatedNumber, static_cast<dword>(number));
  room_.sendToUser(user.userId, MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, &done, sizeof(done));
  // The copy held in memory is brought up to the charged balance before sendScore.
  user.roomCards = balance;
  room_.sendScore(user);
  // freeTable returned an empty table, so chair 0 is free for the creator. The seat comes before
  // the room information because a broadcast reaches seated chairs only.
  room_.seat(user, *table, 0);
  sendRoomInfo(*table);
}

bool PrivateRooms::onJoin(RoomUser& user, SessionId session, const uint8_t* data, size_t size) {
  CMD_GR_Join_Private request;
  if (!readExact(data, size, request)) return false;
  auto it = byNumber_.find(request.dwRoomNum);
  // An unknown number and a table index that yields no table end in the same refusal.
  GameTable* table = it == byNumber_.end() ? nullptr : room_.table(static_cast<uint16_t>(it->second));
  if (!table) {
    room_.refuse(session, 10, roomtexts::kNoSuchRoom);
    return true;
  }
  // This test must precede the general one for seated users, or a player returning to the same
  // room would be refused.
  if (user.table == table->index()) {  // already there: the seat and the room again
    room_.setStatus(user, user.status);
    sendRoomInfo(*table, user.userId);
    return true;
  }
  if (user.table != 0xFFFF) {
    room_.refuse(session, 3, roomtexts::kAlreadyInRoom);
    return true;
  }
  int chair = table->freeChair();
  if (chair < 0) {
    room_.refuse(session, 11, roomtexts::kRoomFull);
    return true;
  }
  room_.seat(user, *table, chair);
  sendRoomInfo(*table);
  return true;
}

void PrivateRooms::leave(RoomUser& user, GameTable& table) {
  // The user is unseated first so that the empty test below no longer counts them. If others
  // remain, the room stays open with the same ownerId, even when it was the owner who left.
  room_.unseat(user);
  if (table.empty()) {  // nobody left in a room that never started: it goes
    // A copy, since closeRoom frees the table's state and the refund still needs the owner and the
    // cards paid.
    PrivateState state = *table.privateRoom();
    storeRecord(table, state);  // no deal: the record goes too
    closeRoom(table, state.roomNum);
    refundUnplayed(state);
    return;
  }
  sendRoomInfo(table);
}

bool PrivateRooms::onVote(RoomUser& user, SessionId session, const uint8_t* data, size_t size) {
  // The body is one byte, 1 to agree and 0 to refuse.
  if (size != 1 || data[0] > 1) return false;
  GameTable* table = room_.table(user.table);
  PrivateState* state = table ? table->privateRoom() : nullptr;
  if (!state) {
    room_.refuse(session, 12, roomtexts::kNotInRoom);
    return true;
  }
  int chair = user.chair;
  if (!state->started) {  // before the first deal only the owner may end the room
    if (user.userId != state->ownerId) {
      room_.refuse(session, 13, roomtexts::kOwnerOnly);
    } else if (data[0] == 1) {
      endRoom(*table);
    }
    return true;
  }
  // The first vote of either kind opens the voting and sets its deadline. If it is a refusal,
  // decideVote cancels the voting again in the same call.
  if (!state->voting) {
    state->voting = true;
    state->voteDeadline = room_.context().now() + room_.context().config.privateRoom.voteSeconds;
    state->votes.fill(Vote::None);
  }
  // A vote once cast stands: a second message from the same chair changes nothing, though the
  // tally is sent again.
  if (state->votes[chair] == Vote::None) state->votes[chair] = data[0] ? Vote::Agree : Vote::Refuse;
  decideVote(*table, false);
  return true;
}

// Settles the vote if it can be settled. The table's state may be gone on return, because
// agreement by all leads to endRoom.
void PrivateRooms::decideVote(GameTable& table, bool timedOut) {
  PrivateState& state = *table.privateRoom();
  bool silenceAgrees = room_.context().config.privateRoom.silenceAgrees;
  bool all = true, refused = false;
  for (int c = 0; c < kTableChairs; ++c) {
    if (table.chairUser(c) == 0) continue;
    // Filling in the silent chairs makes a time-out final. With Agree, Agree, None, None, the room
    // ends if silence agrees; otherwise two refusals are entered and the vote is cancelled.
    if (state.votes[c] == Vote::None && timedOut) state.votes[c] = silenceAgrees ? Vote::Agree : Vote::Refuse;
    refused = refused || state.votes[c] == Vote::Refuse;
    all = all && state.votes[c] == Vote::Agree;
  }
  // Sent before the outcome is acted on, since cancelVote clears the votes and endRoom destroys
  // them.
  sendDismissInfo(table);  // the votes as they stand
  if (refused) cancelVote(table);
  else if (all) endRoom(table);
}

void PrivateRooms::cancelVote(GameTable& table) {
  PrivateState& state = *table.privateRoom();
  // Must be cleared before sendDismissInfo, whose loop fills in chairs only while a vote is open.
  state.voting = false;
  state.votes.fill(Vote::None);
  sendDismissInfo(table);  // and the empty vote, which puts the panel away
}

void PrivateRooms::sendDismissInfo(GameTable& table, uint32_t onlyUser) {
  PrivateState& state = *table.privateRoom();
  CMD_GF_Private_Dismiss_Info info;
  std::memset(&info, 0, sizeof(info));
  // Chairs are packed to the front of their list. If chairs 0 and 2 agree and chair 1 refuses, the
  // lists are {0, 2} with count 2 and {1} with count 1; a silent chair is in neither.
  for (int c = 0; c < kTableChairs && state.voting; ++c) {
    if (state.votes[c] == Vote::Agree) info.dwDissChairID[info.dwDissUserCout++] = static_cast<dword>(c);
    if (state.votes[c] == Vote::Refuse) info.dwNotAgreeChairID[info.dwNotAgreeUserCout++] = static_cast<dword>(c);
  }
  // User id 0 means the whole table, in keeping with 0 marking a free chair.
  if (onlyUser) room_.sendToUser(onlyUser, MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, &info, sizeof(info));
  else table.broadcast(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, &info, sizeof(info));
}

void PrivateRooms::sendRoomInfo(GameTable& table, uint32_t onlyUser) {
  PrivateState& state = *table.privateRoom();
  CMD_GF_Private_Room_Info info;
  info.bPlayCoutIdex = static_cast<BYTE>(state.playIndex);
  info.bGameRuleIdex = state.ruleBits;
  info.bStartGame = state.started ? 1 : 0;
  info.dwPlayCout = static_cast<dword>(state.dealsPlayed);
  info.dwRoomNum = state.roomNum;
  info.dwCreateUserID = state.ownerId;
  info.dwPlayTotal = static_cast<dword>(state.dealTotal);
  for (long long total : state.totals) info.kWinLoseScore.push_back(static_cast<int>(total));
  // The totals are a list, so the message is written to a stream and not sent as the raw bytes of
  // the struct.
  datastream stream;
  info.StreamValue(stream, true);
  if (onlyUser) room_.sendToUser(onlyUser, MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, stream.data(), stream.size());
  else table.broadcast(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, stream.data(), stream.size());
}

void PrivateRooms::onDealStart(GameTable& table) {
  PrivateState& state = *table.privateRoom();
  // Read before started is set, because the first deal alone stores the players and announces the
  // start.
  bool first = !state.started;
  state.started = true;
  for (int c = 0; c < kTableChairs; ++c) state.players[c] = table.chairUser(c);
  // Counted from 0: when the third deal starts, two have been played and dealNumber is 2.
  table.mutableRules().dealNumber = state.dealsPlayed;
  RecordStore& records = room_.context().records;
  // A record that could not be opened before is tried again at each deal, and openRecord then
  // writes the players itself. Otherwise the first deal fills in the player list, which was empty
  // when the room was created.
  if (!state.recordId) openRecord(table);
  else if (first && !records.setPlayers(state.recordId, recordPlayers(table, state)))
    engine::logError("game", "players of room %u not stored", state.roomNum);
  // With id 0 the deal is still played, but writeProgress and onDealEnded skip their writes for
  // it.
  state.dealRecordId = state.recordId ? records.beginDeal(state.recordId, state.dealsPlayed, room_.context().now()) : 0;
  if (first) sendRoomInfo(table);
}

void PrivateRooms::openRecord(GameTable& table) {
  PrivateState& state = *table.privateRoom();
  RoomRecord record;
  record.roomNum = static_cast<int>(state.roomNum);
  record.time = state.createdAt;
  record.players = recordPlayers(table, state);
  record.setup = RoomSetup{room_.setting().id, state.ownerId, state.ruleBits, state.playIndex, state.dealTotal,
                           state.cardsPaid};
  state.recordId = room_.context().records.openRoom(record);
  // A failed open leaves recordId at 0 and the room goes on; onDealStart will try again.
  if (!state.recordId) engine::logError("game", "record of room %u not opened", state.roomNum);
}

void PrivateRooms::saveDealProgress(GameTable& table) {
  if (!batchArmed_) return writeProgress(table);
  // A table is listed once however many steps it makes, since the flush writes its latest replay
  // and moves.
  if (std::find(dirty_.begin(), dirty_.end(), &table) == dirty_.end()) dirty_.push_back(&table);
}

void PrivateRooms::armProgressBatch() {
  if (batchArmed_ || !room_.context().post || !room_.isPrivateServer()) return;
  batchArmed_ = true;
  // The posted function may run after this object is destroyed. The weak pointer has then expired,
  // and the captured this is not touched.
  std::weak_ptr<bool> alive = alive_;
  room_.context().post([this, alive] {
    if (alive.lock()) flushProgress();
  });
}

void PrivateRooms::flushProgress() {
  // Disarmed first, even with nothing to write, so the next turn can arm a new batch.
  batchArmed_ = false;
  if (dirty_.empty()) return;
  Database& db = room_.context().db;
  // A single table needs no transaction around its one save. If begin fails, the saves are still
  // made, each on its own.
  const bool together = dirty_.size() > 1 && db.begin();
  // A room may have ended after its table was marked; it has no state left and is passed over.
  for (GameTable* table : dirty_)
    if (table->privateRoom()) writeProgress(*table);
  if (together && !db.commit()) db.rollback();
  dirty_.clear();
}

void PrivateRooms::writeProgress(GameTable& table) {
  PrivateState& state = *table.privateRoom();
  if (state.dealRecordId &&
      !room_.context().records.saveProgress(state.dealRecordId, table.replay(), table.lastSeed(), table.moves()))
    engine::logError("game", "replay of room %u not saved", state.roomNum);
}

void PrivateRooms::onDealEnded(GameTable& table, const std::array<long long, kTableChairs>& scores) {
  PrivateState& state = *table.privateRoom();
  DealRecord deal;
  // The index is the number of deals finished before this one, the same value onDealStart gave to
  // beginDeal.
  deal.index = state.dealsPlayed;
  deal.time = room_.context().now();
  deal.replay = table.replay();
  for (int c = 0; c < kTableChairs; ++c) {
    state.totals[c] += scores[c];
    deal.scores.push_back(static_cast<int>(scores[c]));
  }
  if (state.dealRecordId && !room_.context().records.finishDeal(state.dealRecordId, deal.scores, deal.replay, table.moves()))
    engine::logError("game", "deal %d of room %u not stored", deal.index, state.roomNum);
  // Cleared only after finishDeal has used it. A table still marked for the flush is then skipped
  // by writeProgress, so the finished deal is not written over.
  state.dealRecordId = 0;
  state.lastDealEnded = deal.time;
  // The deal is moved away here, so its time and index must be read before this line.
  state.deals.push_back(std::move(deal));
  ++state.dealsPlayed;
  sendRoomInfo(table);
  // Comes last because endRoom destroys the state referred to here. In a room of 8 deals, the deal
  // with index 7 raises dealsPlayed to 8 and ends it.
  if (state.dealsPlayed >= state.dealTotal) endRoom(table);
}

void PrivateRooms::onTick(long long nowSeconds) {
  for (auto& t : room_.tables()) {
    PrivateState* state = t->privateRoom();
    // A vote opened at second 100 with 60 seconds to run is settled by the first tick at 160 or
    // later.
    if (state && state->voting && nowSeconds >= state->voteDeadline) decideVote(*t, true);
  }
}

void PrivateRooms::endRoom(GameTable& table) {
  // A copy, because the record, the refund and the loop over the chairs need these values after or
  // while the table's own state goes away.
  PrivateState state = *table.privateRoom();
  if (table.dealRunning()) table.module()->onAbort();
  CMD_GF_Private_End_Info end;
  end.lPlayerWinLose.assign(state.totals.begin(), state.totals.end());
  end.lPlayerAction = roomStatistics(table, state);
  end.kPlayTime = toSystemTime(room_.context().now());
  datastream stream;
  end.StreamValue(stream, true);
  // Sent while the players still hold their chairs, as the broadcast goes by chair.
  table.broadcast(MDM_GR_PRIVATE, SUB_GF_PRIVATE_END, stream.data(), stream.size());
  engine::logDebug("game", "room %u ended after %d of %d deals", state.roomNum, state.dealsPlayed, state.dealTotal);

  storeRecord(table, state);
  closeRoom(table, state.roomNum);
  refundUnplayed(state);
  for (int c = 0; c < kTableChairs; ++c) {
    RoomUser* user = room_.findUser(table.chairUser(c));
    if (!user) continue;
    // Noted for offline players too, so onAgain can repeat the room once they are back. A newer
    // room replaces the older entry.
    lastRooms_[user->userId] = {state.playIndex, state.ruleBits};
    room_.context().seats.release(user->userId);
    if (user->session == 0) room_.unseat(*user);  // an offline player has nothing more to come back to
    else if (user->status != 2) room_.setStatus(*user, 2);
  }
  room_.dropOfflineUsers();
}

// Every chair's statistics added up over the room's finished deals, kChairStats bytes
// each (a count beyond a byte shows as 255).
std::vector<uint8_t> PrivateRooms::roomStatistics(const GameTable& table, const PrivateState& state) const {
  // Starts as zeros, so without a table module the message still has its full length.
  std::vector<uint8_t> bytes(kChairStats * kTableChairs, 0);
  const ITableModule* module = table.module();
  if (!module) return bytes;
  DealStats sums{};
  for (const DealRecord& deal : state.deals) {
    DealStats one;
    // A deal whose replay yields no statistics adds nothing, and the other deals still count.
    if (!module->dealStatistics(deal.replay, one)) continue;
    for (int c = 0; c < kTableChairs; ++c)
      for (int k = 0; k < kChairStats; ++k) sums[c][k] += one[c][k];
  }
  // Bytes lie chair after chair, at c * kChairStats + k. Without the cap a sum of 300 would wrap
  // to 44.
  for (int c = 0; c < kTableChairs; ++c)
    for (int k = 0; k < kChairStats; ++k) bytes[c * kChairStats + k] = static_cast<uint8_t>(std::min(sums[c][k], 255));
  return bytes;
}

// Any reference to the table's private state is dead after this call, so callers pass values from
// their copy. Chairs are not touched: freeTable will not offer the table until the last player has
// left it.
void PrivateRooms::closeRoom(GameTable& table, uint32_t number) {
  byNumber_.erase(number);
  table.closePrivate();
  TableRules& rules = table.mutableRules();
  rules.ruleBits = 0;
  rules.privateRoom = false;
  rules.dealNumber = 0;
  rules.dealTotal = 0;
}

void PrivateRooms::refundUnplayed(const PrivateState& state) {
  // Once a deal has started the cards are spent. A room that cost nothing needs no database call.
  if (state.started || state.cardsPaid <= 0) return;
  long long balance = 0;
  if (!refundRoomCards(room_.context().db, state.ownerId, state.cardsPaid, balance)) return;
  // The refund is booked by user id whether or not the owner is here; only an owner still known to
  // the room has a balance in memory to update.
  if (RoomUser* owner = room_.findUser(state.ownerId)) {
    owner->roomCards = balance;
    room_.sendScore(*owner);
  }
}

std::vector<RoomPlayer> PrivateRooms::recordPlayers(GameTable& table, const PrivateState& state) {
  std::vector<RoomPlayer> players;
  for (int c = 0; c < kTableChairs; ++c) {
    // Whoever played at the chair takes precedence over whoever sits there now. Before the first
    // deal players is all 0, so the seated users are taken.
    uint32_t id = state.players[c] ? state.players[c] : table.chairUser(c);
    // Free chairs are left out, so the list can be shorter than the table and its positions match
    // chairs only when all are filled.
    if (!id) continue;
    RoomPlayer player;
    player.userId = id;
    RoomUser* user = room_.findUser(id);
    if (user) player.nickname = gbkToUtf8(user->nicknameGbk);
    player.totalScore = static_cast<int>(state.totals[c]);
    players.push_back(player);
  }
  return players;
}

void PrivateRooms::storeRecord(GameTable& table, const PrivateState& state) {
  // Id 0 means no record was ever opened, so there is none to close.
  if (!state.recordId) return;
  if (!room_.context().records.closeRoom(state.recordId, recordPlayers(table, state)))
    engine::logError("game", "record of room %u not stored", state.roomNum);
}

void PrivateRooms::restoreOpenRooms() {
  RecordStore& records = room_.context().records;
  for (const RoomRecord& open : records.openRooms(room_.setting().id)) {
    if (open.deals.empty()) {  // never started: the owner's room cards come back, the record goes
      // Only the owner and the cards paid matter to refundUnplayed; started keeps its default
      // false, which lets the refund through.
      PrivateState unstarted;
      unstarted.ownerId = open.setup.ownerId;
      unstarted.cardsPaid = open.setup.cardsPaid;
      refundUnplayed(unstarted);
      records.closeRoom(open.id, open.players);
      continue;
    }
    if (restoreRoom(open)) continue;
    engine::logError("game", "room %d could not be taken up again; its finished deals are kept", open.roomNum);
    std::vector<RoomPlayer> players = open.players;
    // Totals are rebuilt from the finished deals alone, so they are zeroed first to keep stored
    // totals from being counted twice.
    for (RoomPlayer& p : players) p.totalScore = 0;
    for (const DealRecord& d : open.deals)
      for (size_t c = 0; d.finished && c < players.size() && c < d.scores.size(); ++c) players[c].totalScore += d.scores[c];
    records.closeRoom(open.id, players);
  }
}

bool PrivateRooms::restoreRoom(const RoomRecord& open) {
  GameTable* table = freeTable();
  const uint32_t number = static_cast<uint32_t>(open.roomNum);
  // These refusals, like the one for a room already played out, come before the table is changed,
  // so false leaves it free. Four players are required because each list position is used as a
  // chair below.
  if (!table || open.players.size() != kTableChairs || byNumber_.count(number)) return false;
  PrivateState state;
  state.roomNum = number;
  state.ownerId = open.setup.ownerId;
  state.ruleBits = open.setup.ruleBits;
  state.playIndex = open.setup.playIndex;
  state.dealTotal = open.setup.dealTotal;
  // A room gets here only with at least one deal on record. Being started rules out a refund, so
  // cardsPaid can stay 0, and a vote that was open before the restart is not carried over.
  state.started = true;
  state.createdAt = open.time;
  state.recordId = open.id;
  std::vector<std::vector<uint8_t>> logs;
  const DealRecord* unfinished = nullptr;
  for (const DealRecord& deal : open.deals) {
    if (!deal.finished) {
      unfinished = &deal;  // only the last one can still be played
      continue;
    }
    // The state is built up from finished deals only, so an interrupted deal adds no scores and
    // does not raise dealsPlayed.
    for (int c = 0; c < kTableChairs && c < static_cast<int>(deal.scores.size()); ++c) state.totals[c] += deal.scores[c];
    state.deals.push_back(deal);
    logs.push_back(deal.moves);
    ++state.dealsPlayed;
  }
  // Reached when the last deal was stored but the room was not yet closed, such as 8 finished
  // deals of 8; the caller then closes the record.
  if (state.dealsPlayed >= state.dealTotal) return false;  // it had ended: closed as it stands
  for (int c = 0; c < kTableChairs; ++c) state.players[c] = open.players[c].userId;
  table->openPrivate(state);
  TableRules& rules = table->mutableRules();
  rules.ruleBits = state.ruleBits;
  rules.privateRoom = true;
  rules.dealNumber = state.dealsPlayed;
  rules.dealTotal = state.dealTotal;
  byNumber_[number] = table->index();
  for (int c = 0; c < kTableChairs; ++c) room_.restoreSeat(state.players[c], *table, c);
  // The unfinished deal goes last, after the finished ones in their order, so it is the one left
  // running once the logs are re-enacted.
  if (unfinished) logs.push_back(unfinished->moves);
  const bool running = table->module() && table->module()->restoreDeals(logs) && table->dealRunning();
  if (running && unfinished) {
    // Set on the table's state, as the local copy is no longer used by the room. Further saves and
    // the final scores thus go to the deal's existing record.
    table->privateRoom()->dealRecordId = unfinished->id;
    room_.markPlaying(*table);
  }
  engine::logDebug("game", "room %u taken up again after %d deals%s", number, state.dealsPlayed,
                   running ? ", its deal goes on" : "");
  return true;
}

GameTable* PrivateRooms::freeTable() {
  // Both tests are needed: players of an ended room may still sit at a table that has no private
  // state.
  for (auto& t : room_.tables())
    if (t->empty() && !t->privateRoom()) return t.get();
  return nullptr;
}

uint32_t PrivateRooms::newRoomNumber() {
  const uint32_t base = static_cast<uint32_t>(room_.setting().id + 10) * kRoomNumberSpan;
  // Random picks are tried a limited number of times, since a nearly full range could miss for
  // long. The scan below then finds any number still free.
  for (int attempt = 0; attempt < 64; ++attempt) {
    uint32_t number = base + static_cast<uint32_t>(room_.nextSeed() % kRoomNumberSpan);
    if (!byNumber_.count(number)) return number;
  }
  for (uint32_t n = base; n < base + kRoomNumberSpan; ++n)
    if (!byNumber_.count(n)) return n;
  // 0 can stand for no number left because createRoom accepts only bases from 100000 up.
  return 0;
}

}  // namespace server
