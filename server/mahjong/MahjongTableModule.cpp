#include "server/mahjong/MahjongTableModule.h"

#include <climits>

#include "engine/core/log.h"

namespace server {
namespace mahjong {

MahjongTableModule::MahjongTableModule(ITableHost& host) : host_(host) { buildTable(); }

void MahjongTableModule::buildTable() {
  builtFor_ = host_.rules();
  const mahjong::TableRules rules = rulesOf(builtFor_);
  MahjongWall wall;
  std::string error;
  if (!builtFor_.wallFile.empty() && MahjongWall::fromFile(builtFor_.wallFile, wall, &error)) {
    table_ = std::make_unique<MahjongTable>(rules, kTableChairs, wall, static_cast<ITableSink&>(*this));
    return;
  }
  if (!builtFor_.wallFile.empty())
    engine::logError("mahjong", "wall file %s: %s; deals are shuffled", builtFor_.wallFile.c_str(), error.c_str());
  table_ = std::make_unique<MahjongTable>(rules, kTableChairs, 0, static_cast<ITableSink&>(*this));
}

bool MahjongTableModule::needsNewTable() const {
  const server::TableRules& now = host_.rules();
  if (now.privateRoom && now.dealNumber == 0 && table_->dealsPlayed() > 0) return true;  // a new room
  return now.ruleBits != builtFor_.ruleBits || now.privateRoom != builtFor_.privateRoom ||
         now.dealTotal != builtFor_.dealTotal || now.wallFile != builtFor_.wallFile || table_->roomEnded();
}

mahjong::TableRules MahjongTableModule::rulesOf(const server::TableRules& room) {
  mahjong::TableRules rules;
  rules.ruleBits = room.ruleBits;
  rules.dealCount = room.dealTotal > 0 ? room.dealTotal - room.dealNumber : INT_MAX;
  return rules;
}

void MahjongTableModule::onDealStart() {
  if (table_->phase() == TablePhase::Free && needsNewTable()) buildTable();
  for (int chair = 0; chair < kTableChairs; ++chair)
    table_->setPlayer(static_cast<word>(chair), host_.chairUserId(chair), host_.chairNickname(chair));
  if (!table_->startDeal(host_.dealSeed())) return;
  for (int chair = 0; chair < kTableChairs; ++chair) {
    if (!host_.chairOnline(chair)) table_->setTrustee(static_cast<word>(chair), true);
  }
}

bool MahjongTableModule::onGameMessage(int chair, uint16_t sub, const uint8_t* data, size_t size) {
  if (chair < 0 || chair >= kTableChairs || !MahjongTable::wellFormed(sub, size)) return false;
  table_->onGameMessage(static_cast<word>(chair), sub, data, size);
  return true;
}

void MahjongTableModule::onChairReturn(int chair) {
  if (chair >= 0 && chair < kTableChairs) table_->chairReturned(static_cast<word>(chair));
}

void MahjongTableModule::onTrustee(int chair, bool on) {
  if (chair >= 0 && chair < kTableChairs) table_->setTrustee(static_cast<word>(chair), on);
}

void MahjongTableModule::onTick(int64_t nowMs) {
  if (lastTickMs_ >= 0 && nowMs > lastTickMs_) {
    const int64_t elapsed = nowMs - lastTickMs_;
    table_->advanceTime(elapsed > INT_MAX ? INT_MAX : static_cast<int>(elapsed));
  }
  if (nowMs > lastTickMs_) lastTickMs_ = nowMs;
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
  host_.sendToChair(chair, sub, data, size);
}

void MahjongTableModule::sendToAll(word sub, const void* data, size_t size) { host_.sendToTable(sub, data, size); }

void MahjongTableModule::sendScene(word chair, BYTE, const void* data, size_t size) {
  host_.sendScene(chair, data, size);
}

void MahjongTableModule::onDealEnd(int, const SCORE scores[4]) {
  std::array<long long, kTableChairs> scaled = {};
  for (int chair = 0; chair < kTableChairs; ++chair) scaled[chair] = scores[chair] * host_.rules().cellScore;
  host_.dealEnded(scaled);
}

void MahjongTableModule::onReplay(const std::vector<uint8_t>& bytes) { host_.storeReplay(bytes); }

TableModuleFactory MahjongTableModule::factory() {
  return [](ITableHost& host) { return std::unique_ptr<ITableModule>(new MahjongTableModule(host)); };
}

}  // namespace mahjong
}  // namespace server
