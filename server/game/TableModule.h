// The plug-in point of the game rules. A game server owns tables of four chairs; each
// table gets one ITableModule, made by the factory registered for the server's game
// kind, and talks to the room through the ITableHost it is given. The room does the
// seats, the users, private rooms and the wire framing; the module does one game.
//
// Words: a deal is one hand played from shuffle to settlement; a table plays deals
// one after another (a private room a fixed number of them). A chair is 0-3. Trustee
// is the stand-in play for a player whose connection dropped during a deal.
//
// Order of calls, all on the server's one event loop:
//   onDealStart() when all four chairs are seated and ready; the module plays the deal
//   with its game messages and ends it with host.dealEnded(scores) (the room then
//   counts the deal, updates scores and private-room totals, and waits for four ready
//   chairs again). onGameMessage() brings a chair's message (main 200) while seated;
//   onChairReturn() asks for the scene of a chair that logged on again (or sent its
//   game option); onTrustee() reports a chair going offline (true) or coming back;
//   onTick() runs about ten times a second with the room's clock in milliseconds;
//   onAbort() stops a running deal without dealEnded() (a private room dismissed by
//   vote during a deal).
// Durable deals: a module may log what it takes in during a deal (its seed, the
// requests it accepted, trustee changes and the time that made it play) and hand the
// log to host.storeMoves() after each entry; a game server started again gives the
// logs of a room's deals, in order, to restoreDeals(), which re-enacts them without
// sending anything and leaves the table in the last deal (still running when it was).
// One module lives as long as its table, across deals and across the private rooms
// the table holds one after another: rules() tells which deal of which room is about to
// start (dealNumber 0 is a room's first deal, so the banker and the like start afresh).
// A module never blocks, never throws and keeps no pointer to the host beyond its life.
// To plug in a game: implement ITableModule, and register a factory for the game's
// kind id with TableModuleRegistry::add() (server/app registers the modules it runs);
// every game server of that kind then makes its tables with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace server {

constexpr int kTableChairs = 4;
// Per-chair statistics of a deal (what they count is the game's: the mahjong table's
// wins, deal-ins and kongs), added up over a private room and sent with its totals.
constexpr int kChairStats = 8;
using ChairStats = std::array<int, kChairStats>;
using DealStats = std::array<ChairStats, kTableChairs>;

// What a table is set up with (fixed for the table's private room, or the server's).
struct TableRules {
  uint16_t kindId = 0;
  uint32_t ruleBits = 0;      // a private room's game rule bits; 0 otherwise
  bool privateRoom = false;
  int dealNumber = 0;         // deals already played at this table (private rooms count)
  int dealTotal = 0;          // deals of the private room; 0 when not private
  long long cellScore = 1;
  std::string wallFile;       // a wall text dealt at every deal (tests); empty: shuffled
};

class ITableHost {
 public:
  virtual ~ITableHost() = default;
  // Game messages (main 200) to one chair, or to every seated chair.
  virtual void sendToChair(int chair, uint16_t sub, const void* data, size_t size) = 0;
  virtual void sendToTable(uint16_t sub, const void* data, size_t size) = 0;
  // The scene snapshot (main 100 sub 101) to one chair, e.g. one that came back.
  virtual void sendScene(int chair, const void* data, size_t size) = 0;
  // The deal is over; scores per chair (the table's cell score already applied).
  virtual void dealEnded(const std::array<long long, kTableChairs>& scores) = 0;
  // Replay bytes of the current deal, kept with the deal's record (the last call wins).
  virtual void storeReplay(const std::vector<uint8_t>& bytes) = 0;
  // The module's log of the current deal so far (the last call wins); kept durable.
  virtual void storeMoves(const std::vector<uint8_t>& moves) { (void)moves; }
  virtual const TableRules& rules() const = 0;
  // Whether a chair's player is connected (an offline one is played by trustee).
  virtual bool chairOnline(int chair) const = 0;
  // A seed for the deal's shuffle (from the server's seed setting or the kernel).
  virtual uint64_t dealSeed() = 0;
  // The player at a chair (0 and empty when free), for the replay record.
  virtual uint32_t chairUserId(int chair) const { (void)chair; return 0; }
  virtual std::string chairNickname(int chair) const { (void)chair; return std::string(); }
};

class ITableModule {
 public:
  virtual ~ITableModule() = default;
  virtual void onDealStart() = 0;
  // False refuses the message as malformed (the room then drops that connection).
  virtual bool onGameMessage(int chair, uint16_t sub, const uint8_t* data, size_t size) = 0;
  virtual void onChairReturn(int chair) = 0;
  virtual void onTrustee(int chair, bool on) = 0;
  virtual void onTick(int64_t nowMs) = 0;
  virtual void onAbort() = 0;
  // The game status byte of the scene message (0 free; the module's own values else).
  virtual uint8_t gameStatus() const = 0;
  // True between onDealStart() and the host's dealEnded().
  virtual bool dealRunning() const = 0;
  // Re-enacts the logs of a room's deals (the host's rules are the room's); false when
  // the module keeps no logs or a log does not re-enact, leaving no deal running.
  virtual bool restoreDeals(const std::vector<std::vector<uint8_t>>& logs) {
    (void)logs;
    return false;
  }
  // The statistics of a finished deal from the replay record it stored; false when
  // the module counts none or the record does not read.
  virtual bool dealStatistics(const std::vector<uint8_t>& replay, DealStats& out) const {
    (void)replay;
    out = DealStats{};
    return false;
  }
};

using TableModuleFactory = std::function<std::unique_ptr<ITableModule>(ITableHost& host)>;

// Factories by game kind id; every game server of that kind makes its tables with it.
class TableModuleRegistry {
 public:
  void add(uint16_t kindId, TableModuleFactory factory) { factories_[kindId] = std::move(factory); }
  bool has(uint16_t kindId) const { return factories_.count(kindId) != 0; }
  // Null when no module is registered for the kind.
  std::unique_ptr<ITableModule> create(uint16_t kindId, ITableHost& host) const {
    auto it = factories_.find(kindId);
    return it == factories_.end() ? nullptr : it->second(host);
  }

 private:
  std::map<uint16_t, TableModuleFactory> factories_;
};

}  // namespace server
