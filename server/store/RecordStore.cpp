/*
 * Writes rooms, their players and their deals to three tables and reads them back. Writes that
 * span several statements run between begin and commit, and a failed step there ends in rollback
 * and a result of 0 or false. A live room passes through openRoom, beginDeal, saveProgress,
 * finishDeal and closeRoom, with the caller carrying the ids the first two return. The open column
 * of a room and the finished column of a deal decide which reader sees a row: openRooms takes open
 * rooms with all their deals, loadRoom takes closed rooms with finished deals.
 */
#include "server/store/RecordStore.h"

namespace server {
namespace {

// Four bytes per score, lowest byte first, whatever the machine's own byte order. The cast to
// uint32_t lets a negative score shift as plain bits: -2 is 0xFFFFFFFE and is stored as FE FF FF
// FF.
std::vector<uint8_t> packScores(const std::vector<int>& scores) {
  std::vector<uint8_t> out;
  for (int v : scores)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  return out;
}

// Inverse of packScores. A tail shorter than four bytes is ignored, so 10 bytes give two scores,
// and the empty blob that beginDeal stores gives an empty list. The top byte is widened to
// uint32_t before its shift, since a set high bit would not fit an int.
std::vector<int> unpackScores(const std::vector<uint8_t>& bytes) {
  std::vector<int> out;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
    out.push_back(static_cast<int>(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (uint32_t(bytes[i + 3]) << 24)));
  return out;
}

// Depends on the column order id, deal_index, play_time, scores, replay, which the deal queries
// here share. withReplay must be false for a query without the fifth column. moves and finished
// keep their defaults; openRooms fills them itself.
void readDeal(const Statement& s, bool withReplay, DealRecord& d) {
  d.id = s.integer(0);
  d.index = int(s.integer(1));
  d.time = s.integer(2);
  d.scores = unpackScores(s.blob(3));
  if (withReplay) d.replay = s.blob(4);
}

}  // namespace

// The position in the vector becomes the seat, and readers sort by it to restore the order. It
// stops at the first failed insert and leaves earlier rows in place, so callers run it inside
// their own transaction. An empty list succeeds.
bool RecordStore::insertPlayers(long long roomId, const std::vector<RoomPlayer>& players) {
  bool ok = true;
  for (size_t seat = 0; ok && seat < players.size(); ++seat) {
    const RoomPlayer& p = players[seat];
    Statement s = db_.prepare("INSERT INTO room_players (room_id, seat, user_id, nickname, total_score) VALUES (?, ?, ?, ?, ?)");
    s.bind(1, roomId).bind(2, static_cast<long long>(seat)).bind(3, static_cast<long long>(p.userId)).bind(4, p.nickname).bind(5, p.totalScore);
    ok = s.run();
  }
  return ok;
}

long long RecordStore::addRoom(const RoomRecord& room) {
  if (!db_.begin()) return 0;
  Statement r = db_.prepare("INSERT INTO game_rooms (room_num, play_time, text) VALUES (?, ?, ?)");
  r.bind(1, room.roomNum).bind(2, room.time).bind(3, room.text);
  bool ok = r.run();
  // Read before the players and deals go in, because their inserts would replace it with their own
  // row ids.
  long long id = db_.lastInsertId();
  ok = ok && insertPlayers(id, room.players);
  for (const DealRecord& d : room.deals) {
    if (!ok) break;
    Statement s = db_.prepare("INSERT INTO game_deals (room_id, deal_index, play_time, scores, replay) VALUES (?, ?, ?, ?, ?)");
    s.bind(1, id).bind(2, d.index).bind(3, d.time).bindBlob(4, packScores(d.scores)).bindBlob(5, d.replay);
    ok = s.run();
  }
  // Commit is tried only when every insert worked; a commit that fails is rolled back like a
  // failed insert.
  if (!ok || !db_.commit()) {
    db_.rollback();
    return 0;
  }
  return id;
}

long long RecordStore::openRoom(const RoomRecord& room) {
  if (!db_.begin()) return 0;
  // Ten columns but nine placeholders: open is the literal 1, so parameter 4 is server_id and the
  // later parameters sit one below their column's position.
  Statement r = db_.prepare(
      "INSERT INTO game_rooms (room_num, play_time, text, open, server_id, owner_id, rule_bits, play_index, deal_total,"
      " cards_paid) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?)");
  const RoomSetup& setup = room.setup;
  r.bind(1, room.roomNum).bind(2, room.time).bind(3, room.text).bind(4, setup.serverId);
  r.bind(5, static_cast<long long>(setup.ownerId)).bind(6, static_cast<long long>(setup.ruleBits));
  r.bind(7, setup.playIndex).bind(8, setup.dealTotal).bind(9, setup.cardsPaid);
  bool ok = r.run();
  long long id = db_.lastInsertId();
  if (!ok || !insertPlayers(id, room.players) || !db_.commit()) {
    db_.rollback();
    return 0;
  }
  return id;
}

// Deletes and reinserts in one transaction, so a failed insert brings the previous seating back.
bool RecordStore::setPlayers(long long roomId, const std::vector<RoomPlayer>& players) {
  if (!db_.begin()) return false;
  const bool ok = db_.prepare("DELETE FROM room_players WHERE room_id = ?").bind(1, roomId).run() &&
                  insertPlayers(roomId, players);
  if (!ok || !db_.commit()) {
    db_.rollback();
    return false;
  }
  return true;
}

// The deal starts with empty scores and replay and finished = 0, which is the state saveProgress
// requires before it will write to the row.
long long RecordStore::beginDeal(long long roomId, int index, long long time) {
  Statement s = db_.prepare(
      "INSERT INTO game_deals (room_id, deal_index, play_time, scores, replay, finished) VALUES (?, ?, ?, ?, ?, 0)");
  s.bind(1, roomId).bind(2, index).bind(3, time).bindBlob(4, {}).bindBlob(5, {});
  return s.run() ? db_.lastInsertId() : 0;
}

bool RecordStore::saveProgress(long long dealId, const std::vector<uint8_t>& replay, uint64_t seed,
                               const std::vector<uint8_t>& moves) {
  // The finished = 0 condition keeps a late save from overwriting the final replay and moves. The
  // seed keeps its 64 bits in the signed column, so one with the top bit set is stored as a
  // negative number.
  Statement s = db_.prepare("UPDATE game_deals SET replay = ?, seed = ?, moves = ? WHERE id = ? AND finished = 0");
  s.bindBlob(1, replay).bind(2, static_cast<long long>(seed)).bindBlob(3, moves).bind(4, dealId);
  return s.run();
}

// Reads the room rows first and then fills in players and deals room by room. The text column is
// not selected, so text stays empty in the result.
std::vector<RoomRecord> RecordStore::openRooms(int serverId) const {
  std::vector<RoomRecord> rooms;
  Statement r = db_.prepare(
      "SELECT id, room_num, play_time, owner_id, rule_bits, play_index, deal_total, cards_paid FROM game_rooms"
      " WHERE open = 1 AND server_id = ? ORDER BY id");
  r.bind(1, serverId);
  while (r.step()) {
    RoomRecord room;
    room.id = r.integer(0);
    room.roomNum = int(r.integer(1));
    room.time = r.integer(2);
    room.setup = RoomSetup{serverId, static_cast<uint32_t>(r.integer(3)), static_cast<uint32_t>(r.integer(4)),
                           int(r.integer(5)), int(r.integer(6)), int(r.integer(7))};
    rooms.push_back(room);
  }
  for (RoomRecord& room : rooms) {
    Statement p = db_.prepare("SELECT user_id, nickname, total_score FROM room_players WHERE room_id = ? ORDER BY seat");
    p.bind(1, room.id);
    while (p.step()) room.players.push_back(RoomPlayer{static_cast<uint32_t>(p.integer(0)), p.text(1), int(p.integer(2))});
    // Deals with the same index come in the order of their ids. The first five columns follow
    // readDeal's order; finished and moves are added behind them.
    Statement d = db_.prepare(
        "SELECT id, deal_index, play_time, scores, replay, finished, moves FROM game_deals WHERE room_id = ?"
        " ORDER BY deal_index, id");
    d.bind(1, room.id);
    while (d.step()) {
      DealRecord deal;
      readDeal(d, true, deal);
      deal.finished = d.integer(5) != 0;
      deal.moves = d.blob(6);
      room.deals.push_back(deal);
    }
  }
  return rooms;
}

// Also replaces the moves that saveProgress wrote, so a caller that leaves them out stores an
// empty log. The seed column is left as it was.
bool RecordStore::finishDeal(long long dealId, const std::vector<int>& scores, const std::vector<uint8_t>& replay,
                             const std::vector<uint8_t>& moves) {
  Statement s = db_.prepare("UPDATE game_deals SET scores = ?, replay = ?, moves = ?, finished = 1 WHERE id = ?");
  s.bindBlob(1, packScores(scores)).bindBlob(2, replay).bindBlob(3, moves).bind(4, dealId);
  return s.run();
}

bool RecordStore::closeRoom(long long roomId, const std::vector<RoomPlayer>& players) {
  if (!db_.begin()) return false;
  bool ok = db_.prepare("DELETE FROM game_deals WHERE room_id = ? AND finished = 0").bind(1, roomId).run();
  // Counted after the unfinished deals are gone: with deals 1 and 2 finished and 3 running the
  // count is 2 and the room is kept, with only deal 1 running it is 0 and the room goes too.
  Statement left = db_.prepare("SELECT COUNT(*) FROM game_deals WHERE room_id = ?");
  left.bind(1, roomId);
  const bool anyDeal = ok && left.step() && left.integer(0) > 0;
  ok = ok && db_.prepare("DELETE FROM room_players WHERE room_id = ?").bind(1, roomId).run();
  if (anyDeal) {
    ok = ok && insertPlayers(roomId, players) &&
         db_.prepare("UPDATE game_rooms SET open = 0 WHERE id = ?").bind(1, roomId).run();
  } else {
    ok = ok && db_.prepare("DELETE FROM game_rooms WHERE id = ?").bind(1, roomId).run();
  }
  if (!ok || !db_.commit()) {
    db_.rollback();
    return false;
  }
  return true;
}

// Returns false with out untouched when the room is unknown or still open. Otherwise out is reset
// first, so players and deals from an earlier use are not appended to. setup is not read.
bool RecordStore::loadRoom(long long id, bool withReplay, RoomRecord& out) const {
  Statement r = db_.prepare("SELECT id, room_num, play_time, text FROM game_rooms WHERE id = ? AND open = 0");
  r.bind(1, id);
  if (!r.step()) return false;
  out = RoomRecord();
  out.id = r.integer(0);
  out.roomNum = int(r.integer(1));
  out.time = r.integer(2);
  out.text = r.text(3);
  Statement p = db_.prepare("SELECT user_id, nickname, total_score FROM room_players WHERE room_id = ? ORDER BY seat");
  p.bind(1, id);
  while (p.step()) out.players.push_back(RoomPlayer{static_cast<uint32_t>(p.integer(0)), p.text(1), int(p.integer(2))});
  // The list form leaves the replay column out of the query, so replay blobs are not fetched for
  // it; the flag handed to readDeal must agree with the query chosen here.
  Statement d = db_.prepare(withReplay ? "SELECT id, deal_index, play_time, scores, replay FROM game_deals WHERE room_id = ? AND finished = 1 ORDER BY deal_index"
                                       : "SELECT id, deal_index, play_time, scores FROM game_deals WHERE room_id = ? AND finished = 1 ORDER BY deal_index");
  d.bind(1, id);
  while (d.step()) {
    DealRecord deal;
    readDeal(d, withReplay, deal);
    out.deals.push_back(deal);
  }
  return true;
}

// Collects the ids first, then loads each room without replays. Rooms with equal times are ordered
// by higher id first, and one that loadRoom cannot give is left out.
std::vector<RoomRecord> RecordStore::roomsOfPlayer(uint32_t userId, int limit) const {
  std::vector<long long> ids;
  Statement s = db_.prepare(
      "SELECT r.id FROM game_rooms r JOIN room_players p ON p.room_id = r.id WHERE p.user_id = ? AND r.open = 0"
      " ORDER BY r.play_time DESC, r.id DESC LIMIT ?");
  s.bind(1, static_cast<long long>(userId)).bind(2, limit);
  while (s.step()) ids.push_back(s.integer(0));
  std::vector<RoomRecord> out;
  for (long long id : ids) {
    RoomRecord room;
    if (loadRoom(id, false, room)) out.push_back(room);
  }
  return out;
}

bool RecordStore::room(long long id, RoomRecord& out) const { return loadRoom(id, true, out); }

// Looks only at the deal's own finished flag, so a finished deal can be read while its room is
// still open.
bool RecordStore::deal(long long id, DealRecord& out) const {
  Statement s = db_.prepare("SELECT id, deal_index, play_time, scores, replay FROM game_deals WHERE id = ? AND finished = 1");
  s.bind(1, id);
  if (!s.step()) return false;
  readDeal(s, true, out);
  return true;
}

}  // namespace server
