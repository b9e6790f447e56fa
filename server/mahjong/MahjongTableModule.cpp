/*
 * Drives one MahjongTable for a room and keeps a log from which the same table can be rebuilt.
 * Each deal start, request, trustee change and stretch of time is written to log_ before the table
 * sees it; a refused start or request is cut off again at the remembered length. The table answers
 * inside those calls through the sink methods below, which pass its output to the host unless
 * muted_ is set. A call can therefore end the deal, and then onDealEnd has already stored and
 * emptied log_ when it returns. restoreDeals feeds such logs back with muted_ set.
 */
#include "server/mahjong/MahjongTableModule.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "server/mahjong/DealStatistics.h"
#include "server/mahjong/MoveLog.h"

namespace server {
namespace mahjong {

// table_ exists from here on, and the other methods use it without a null check.
MahjongTableModule::MahjongTableModule(ITableHost& host) : host_(host) { buildTable(); }

void MahjongTableModule::buildTable() { buildTableFor(host_.rules()); }

// builtFor_ keeps a copy of the rules the table was made from, which needsNewTable compares with
// the host's current ones. A wall file that cannot be read is not fatal: the table falls back to
// shuffled walls.
void MahjongTableModule::buildTableFor(const server::TableRules& room) {
  builtFor_ = room;
  const mahjong::TableRules rules = rulesOf(builtFor_);
  MahjongWall wall;
  std::string error;
  if (!builtFor_.wallFile.empty() && MahjongWall::fromFile(builtFor_.wallFile, wall, &error)) {
    table_ = std::make_unique<MahjongTable>(rules, kTableChairs, wall, static_cast<ITableSink&>(*this));
    return;
  }
  if (!builtFor_.wallFile.empty())
    engine::logError("mahjong", "wall file %s: %s; deals are shuffled", builtFor_.wallFile.c_str(), error.c_str());
  // The seed 0 decides no deal, because onDealStart and reenact both pass startDeal the deal's own
  // seed.
  table_ = std::make_unique<MahjongTable>(rules, kTableChairs, 0, static_cast<ITableSink&>(*this));
}

bool MahjongTableModule::needsNewTable() const {
  if (muted_) return false;  // re-enacting a room: its one table plays all its deals
  const server::TableRules& now = host_.rules();
  // The rule bits may equal those of the room before, so a first deal on a table that has already
  // played is what reveals the new room.
  if (now.privateRoom && now.dealNumber == 0 && table_->dealsPlayed() > 0) return true;  // a new room
  // A changed cellScore needs no new table, since onDealEnd reads it from the host at the end of
  // each deal.
  return now.ruleBits != builtFor_.ruleBits || now.privateRoom != builtFor_.privateRoom ||
         now.dealTotal != builtFor_.dealTotal || now.wallFile != builtFor_.wallFile || table_->roomEnded();
}

mahjong::TableRules MahjongTableModule::rulesOf(const server::TableRules& room) {
  mahjong::TableRules rules;
  rules.ruleBits = room.ruleBits;
  // A new table counts its deals from 0, so it gets only those still to play: a total of 8 with
  // dealNumber 2 gives 6. Without a total, INT_MAX keeps roomEnded() false.
  rules.dealCount = room.dealTotal > 0 ? room.dealTotal - room.dealNumber : INT_MAX;
  return rules;
}

void MahjongTableModule::setPlayers() {
  for (int chair = 0; chair < kTableChairs; ++chair)
    table_->setPlayer(static_cast<word>(chair), host_.chairUserId(chair), host_.chairNickname(chair));
}

// Does nothing once the phase is Free: if the call just made ended the deal, onDealEnd has stored
// the full log already.
void MahjongTableModule::storeLog() {
  if (!muted_ && table_->phase() != TablePhase::Free) host_.storeMoves(log_);
}

void MahjongTableModule::onDealStart() {
  if (table_->phase() == TablePhase::Free && needsNewTable()) buildTable();
  // Must follow buildTable, because a new table knows no players.
  setPlayers();
  const uint64_t seed = host_.dealSeed();
  const size_t mark = log_.size();
  appendStart(log_, seed);
  if (!table_->startDeal(seed)) {
    log_.resize(mark);
    return;
  }
  quietMs_ = 0;
  // Offline chairs are played by the table from the start. The change is logged like any other, so
  // that a re-enacted deal makes the same automatic moves.
  for (int chair = 0; chair < kTableChairs; ++chair) {
    if (host_.chairOnline(chair)) continue;
    appendTrustee(log_, chair, true);
    table_->setTrustee(static_cast<word>(chair), true);
  }
  storeLog();
}

bool MahjongTableModule::onGameMessage(int chair, uint16_t sub, const uint8_t* data, size_t size) {
  if (chair < 0 || chair >= kTableChairs || !MahjongTable::wellFormed(sub, size)) return false;
  // Logged before it is applied, so a request that ends the deal is in the deal's log.
  const size_t mark = log_.size();
  appendRequest(log_, chair, sub, data, size);
  if (!table_->onGameMessage(static_cast<word>(chair), sub, data, size)) {
    // resize would pad a shorter log with zero bytes, so the cut is made only if the log still
    // reaches the mark.
    if (log_.size() >= mark) log_.resize(mark);
    return true;
  }
  storeLog();
  return true;
}

void MahjongTableModule::onChairReturn(int chair) {
  if (chair >= 0 && chair < kTableChairs) table_->chairReturned(static_cast<word>(chair));
}

void MahjongTableModule::onTrustee(int chair, bool on) {
  if (chair < 0 || chair >= kTableChairs) return;
  appendTrustee(log_, chair, on);
  table_->setTrustee(static_cast<word>(chair), on);
  storeLog();
}

void MahjongTableModule::onTick(int64_t nowMs) {
  // The first tick only sets the baseline, as lastTickMs_ is still -1.
  if (lastTickMs_ >= 0 && nowMs > lastTickMs_ && table_->phase() != TablePhase::Free) {
    const int64_t elapsed = std::min<int64_t>(nowMs - lastTickMs_, INT_MAX);
    const int64_t span = std::min<int64_t>(quietMs_ + elapsed, INT_MAX);
    const size_t mark = log_.size();
    const uint64_t before = outputs_;
    // The log gets the whole span since the last entry, while the table gets only this tick's
    // share, having had the rest already. Three ticks of 200 ms, of which only the third makes the
    // table play, leave one entry of 600.
    appendTime(log_, static_cast<uint32_t>(span));
    table_->advanceTime(static_cast<int>(elapsed));
    if (outputs_ == before) {  // nothing played: the time joins the next entry
      if (log_.size() >= mark) log_.resize(mark);
      quietMs_ = span;
    } else {
      quietMs_ = 0;
      storeLog();
    }
  }
  // Also runs between deals, so idle time is not charged to the next deal. A clock that steps back
  // is ignored: after ticks at 1000 and 900, one at 1100 counts as 100 ms.
  if (nowMs > lastTickMs_) lastTickMs_ = nowMs;
}

// Entries before a failing one stay applied; restoreDeals then aborts the deal.
bool MahjongTableModule::reenact(const std::vector<uint8_t>& log) {
  std::vector<MoveEntry> entries;
  if (!readMoveLog(log, entries)) return false;
  for (const MoveEntry& e : entries) {
    switch (e.kind) {
      case MoveEntry::Start:
        if (table_->phase() == TablePhase::Free && needsNewTable()) buildTable();
        setPlayers();
        if (!table_->startDeal(e.seed)) return false;
        break;
      case MoveEntry::Request:
        if (e.chair >= kTableChairs ||
            !table_->onGameMessage(e.chair, e.sub, e.bytes.data(), e.bytes.size()))
          return false;
        break;
      case MoveEntry::Trustee:
        if (!table_->setTrustee(e.chair, e.on)) return false;
        break;
      case MoveEntry::Time:
        table_->advanceTime(static_cast<int>(std::min<uint32_t>(e.ms, INT_MAX)));
        break;
    }
  }
  return true;
}

bool MahjongTableModule::restoreDeals(const std::vector<std::vector<uint8_t>>& logs) {
  server::TableRules fresh = host_.rules();
  // With dealNumber 0 the table expects the room's full number of deals, and the finished ones are
  // counted again as they are re-enacted.
  fresh.dealNumber = 0;  // the room from its first deal
  buildTableFor(fresh);
  muted_ = true;
  bool ok = true;
  for (size_t i = 0; ok && i < logs.size(); ++i) {
    ok = reenact(logs[i]);
    // Every deal but the last has ended.
    if (ok && i + 1 < logs.size() && table_->phase() != TablePhase::Free) ok = false;
  }
  muted_ = false;
  log_.clear();
  quietMs_ = 0;
  if (!ok) {
    engine::logError("mahjong", "a deal's log does not re-enact; the room goes on from its finished deals");
    table_->abortDeal();
    return false;
  }
  if (table_->phase() == TablePhase::Free) return true;
  // logs cannot be empty here: the table was built Free, so a running deal must come from the last
  // log.
  log_ = logs.back();
  // The replay was held back while muted_ was set, so the host gets it now.
  host_.storeReplay(table_->replayBytes());
  host_.storeMoves(log_);
  return true;
}

void MahjongTableModule::onAbort() { table_->abortDeal(); }

uint8_t MahjongTableModule::gameStatus() const {
  switch (table_->phase()) {
    case TablePhase::Free: return Zelmo::GS_MJ_FREE;
    case TablePhase::StartUp: return Zelmo::GS_MJ_XIAOHU;
    default: return Zelmo::GS_MJ_PLAY;
  }
}

bool MahjongTableModule::dealRunning() const { return table_->phase() != TablePhase::Free; }

void MahjongTableModule::sendToChair(word chair, word sub, const void* data, size_t size) {
  // onTick compares this counter before and after advanceTime to tell whether the table played.
  ++outputs_;
  if (!muted_) host_.sendToChair(chair, sub, data, size);
}

void MahjongTableModule::sendToAll(word sub, const void* data, size_t size) {
  ++outputs_;
  if (!muted_) host_.sendToTable(sub, data, size);
}

void MahjongTableModule::sendScene(word chair, BYTE, const void* data, size_t size) {
  if (!muted_) host_.sendScene(chair, data, size);
}

void MahjongTableModule::onDealEnd(int, const SCORE scores[4]) {
  ++outputs_;
  if (muted_) return;
  std::array<long long, kTableChairs> scaled = {};
  // The table reckons in plain points; 6 points at a cellScore of 5 reach the host as 30.
  for (int chair = 0; chair < kTableChairs; ++chair) scaled[chair] = scores[chair] * host_.rules().cellScore;
  host_.storeMoves(log_);  // the whole deal's log goes with its end
  std::vector<uint8_t> ended;
  ended.swap(log_);        // the next deal's log starts empty
  host_.dealEnded(scaled);
}

void MahjongTableModule::onReplay(const std::vector<uint8_t>& bytes) {
  ++outputs_;
  if (!muted_) host_.storeReplay(bytes);
}

bool MahjongTableModule::dealStatistics(const std::vector<uint8_t>& replay, DealStats& out) const {
  return readDealStatistics(replay, out);
}

TableModuleFactory MahjongTableModule::factory() {
  return [](ITableHost& host) { return std::unique_ptr<ITableModule>(new MahjongTableModule(host)); };
}

}  // namespace mahjong
}  // namespace server
