/*
 * Runs several tables in one process, each grown from a single creator. Seat 0 opens a room, its
 * "room N" line comes back through onLine(), and three guests are added to join that number. All
 * players share one logon gate, which tick() pumps after the seats have moved.
 */
#include "bot/BotTables.h"

#include <algorithm>

namespace bot {

BotTables::BotTables(const BotOptions& options, LineSink lines) : options_(options), lines_(std::move(lines)) {}

BotOptions BotTables::seatOptions(const BotOptions& common, int table, int seat, uint32_t room) {
  BotOptions o = common;
  const std::string id = std::to_string(table);
  o.account = common.account + id + "x" + std::to_string(seat);
  o.password = common.password + "-" + id + "-" + std::to_string(seat);
  o.nickname = o.account;
  // Four seeds are set aside for each table: table 2, seat 3 gets the common seed plus 11, so no
  // two seats share one.
  o.seed = common.seed + static_cast<uint64_t>(table) * 4 + static_cast<uint64_t>(seat);
  o.tables = 0;
  o.create = room == 0;
  o.roomNumber = room;
  if (room != 0) o.rooms = 1;
  return o;
}

void BotTables::start() {
  for (int t = 0; t < options_.tables; ++t) addPlayer(options_.firstTable + t, 0, 0);
}

void BotTables::addPlayer(int table, int seat, uint32_t room) {
  Seat s;
  s.table = table;
  s.seat = seat;
  s.player = std::make_unique<BotPlayer>(seatOptions(options_, table, seat, room),
                                         [this, table, seat](const std::string& line) { onLine(table, seat, line); });
  s.player->setLogonGate(&gate_);
  if (micros_) s.player->setClock(micros_);
  BotPlayer& player = *s.player;
  // Stored before start(), which may already report lines. The reference stays good when the
  // vector grows, because the player lives on the heap.
  seats_.push_back(std::move(s));
  player.start();
}

void BotTables::onLine(int table, int seat, const std::string& line) {
  lines_(std::to_string(table) + "." + std::to_string(seat) + " " + line);
  if (line.rfind("error", 0) == 0) failed_ = true;
  // Guests print the same line for the room they join, so only seat 0 may bring in more players.
  if (seat != 0 || line.rfind("room ", 0) != 0) return;
  const uint32_t room = static_cast<uint32_t>(std::stoul(line.substr(5)));
  for (int guest = 1; guest < 4; ++guest) addPlayer(table, guest, room);
}

void BotTables::tick(int ms) {
  retired_.clear();
  // Goes by index because a tick can add guests to seats_, which would invalidate iterators.
  for (size_t i = 0; i < seats_.size(); ++i) seats_[i].player->tick(ms);
  // A finished player is let go on the next tick: its own callbacks may still be on the stack now.
  for (auto it = seats_.begin(); it != seats_.end();) {
    if (it->player->finished()) {
      retired_.push_back(std::move(it->player));
      it = seats_.erase(it);
    } else {
      ++it;
    }
  }
  gate_.pump();
}

bool BotTables::finished() const { return failed_ || seats_.empty(); }

}  // namespace bot
