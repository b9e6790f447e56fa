// The mahjong table plugged into the game server's tables: an ITableModule that owns a
// MahjongTable and forwards the room's calls to it, and the table's output back to
// the room. The room's tick brings its clock; the difference between two ticks is the
// time the table's turn clock advances. A request whose sub-command or length is not
// the game's is reported as malformed (the room drops the connection); a well-formed
// request the table refuses in its state (late, out of turn) is dropped quietly.
// Each deal is shuffled from the room's seed for that deal (or dealt from the wall file
// the room's rules name). The table is built afresh for each private room (its rule
// bits, deal count and banker start over) and when the room's rules change; the
// players' ids and nicknames go into each deal's replay record.
// Every deal is logged as it is played (MoveLog: its seed, the requests the table
// accepted, trustee changes, the time that made the table play) and the log handed to
// the room after each entry; restoreDeals() re-enacts a room's logs with the table's
// output held back, which leaves the table exactly where it stood.
#pragma once

#include <memory>
#include <vector>

#include "server/game/TableModule.h"
#include "server/mahjong/MahjongTable.h"

namespace server {
namespace mahjong {

class MahjongTableModule : public ITableModule, private ITableSink {
 public:
  explicit MahjongTableModule(ITableHost& host);

  void onDealStart() override;
  bool onGameMessage(int chair, uint16_t sub, const uint8_t* data, size_t size) override;
  void onChairReturn(int chair) override;
  void onTrustee(int chair, bool on) override;
  void onTick(int64_t nowMs) override;
  void onAbort() override;
  uint8_t gameStatus() const override;
  bool dealRunning() const override;
  bool restoreDeals(const std::vector<std::vector<uint8_t>>& logs) override;
  bool dealStatistics(const std::vector<uint8_t>& replay, DealStats& out) const override;

  const MahjongTable& table() const { return *table_; }
  static TableModuleFactory factory();

 private:
  void sendToChair(word chair, word sub, const void* data, size_t size) override;
  void sendToAll(word sub, const void* data, size_t size) override;
  void sendScene(word chair, BYTE status, const void* data, size_t size) override;
  void onDealEnd(int dealIndex, const SCORE scores[4]) override;
  void onReplay(const std::vector<uint8_t>& bytes) override;

  static mahjong::TableRules rulesOf(const server::TableRules& room);
  // A new table for the room's current rules.
  void buildTable();
  void buildTableFor(const server::TableRules& room);
  bool needsNewTable() const;
  void setPlayers();
  // Re-enacts one deal's log; false when an entry does not apply.
  bool reenact(const std::vector<uint8_t>& log);
  // The log so far to the room, while a deal runs.
  void storeLog();

  ITableHost& host_;
  std::unique_ptr<MahjongTable> table_;
  server::TableRules builtFor_;
  int64_t lastTickMs_ = -1;
  std::vector<uint8_t> log_;   // the running deal's moves
  int64_t quietMs_ = 0;        // time passed since the last logged entry without a move
  uint64_t outputs_ = 0;       // the table's output so far (tells a tick that played)
  bool muted_ = false;         // re-enacting: the table's output goes nowhere
};

}  // namespace mahjong
}  // namespace server
