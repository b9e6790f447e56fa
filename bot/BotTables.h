// Many tables of four bot players on one frame loop, in one process, so that a load
// of a hundred tables costs a few processes instead of four hundred. Each table is a
// private room of its own: seat 0 creates it (the options' --create choice and room
// count), and once it is seated (its "room N" line) three guests are made that join
// room N; a creator that plays several rooms gets three new guests for each. The
// players are the ordinary BotPlayer, logging on one at a time through a LogonGate.
// Lines: each player's own lines, prefixed "T.S " (table number, seat).
// Words: table T plays the accounts PREFIX T "x" S (see BotOptions --tables).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot/BotOptions.h"
#include "bot/BotPlayer.h"
#include "bot/LogonGate.h"

namespace bot {

class BotTables {
 public:
  using LineSink = BotPlayer::LineSink;
  BotTables(const BotOptions& options, LineSink lines);

  void start();
  // Runs every player's due moves and lets the next waiting logon in.
  void tick(int ms);
  // Every table has played its rooms, or a player failed.
  bool finished() const;
  bool failed() const { return failed_; }
  void setClock(std::function<int64_t()> micros) { micros_ = std::move(micros); }

  // The options of table t's player at a seat, joining room (0: the creator).
  static BotOptions seatOptions(const BotOptions& common, int table, int seat, uint32_t room);

 private:
  struct Seat {
    std::unique_ptr<BotPlayer> player;
    int table = 0;
    int seat = 0;
  };
  void addPlayer(int table, int seat, uint32_t room);
  void onLine(int table, int seat, const std::string& line);

  BotOptions options_;
  LineSink lines_;
  LogonGate gate_;
  std::function<int64_t()> micros_;
  std::vector<Seat> seats_;
  std::vector<std::unique_ptr<BotPlayer>> retired_;  // players whose room ended, kept until the next tick
  bool failed_ = false;
};

}  // namespace bot
