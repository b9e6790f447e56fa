/*
 * Walks the recorded steps of a deal once, in order, and turns wins and kongs into counters per
 * chair. Pungs met on the way are remembered, because a kong step alone does not tell an added
 * kong from a concealed one.
 */
#include "server/mahjong/DealStatistics.h"

#include <algorithm>
#include <set>
#include <utility>

#include "Game/Protocol/CMD_Zelmo.h"
#include "Game/Protocol/ZelmoStreamRecords.h"

namespace server {
namespace mahjong {
namespace {

bool chairInRange(unsigned short chair) { return chair < kTableChairs; }

}  // namespace

bool readDealStatistics(const std::vector<uint8_t>& replay, DealStats& out) {
  out = DealStats{};
  if (replay.empty()) return false;
  datastream stream(replay.data(), replay.size());
  Zelmo::ZelmoGameRecord record;
  record.StreamValue(stream, false);
  if (record.kPlayers.size() != kTableChairs) return false;
  std::set<std::pair<int, BYTE>> pungs;  // (chair, card) of every pung so far
  for (const Zelmo::ZelmoGameRecordOperateResult& step : record.kAction) {
    const unsigned short actor = step.wOperateUser;
    const unsigned short provider = step.wProvideUser;
    if (!chairInRange(actor)) continue;
    if (step.cbActionType == Zelmo::RECORD_STEP_WIN) {
      if (actor == provider) {
        ++out[actor][kStatSelfDrawn];
      } else if (chairInRange(provider)) {
        ++out[actor][kStatWonOnDiscard];
        ++out[provider][kStatDealtIn];
      }
    } else if (step.cbActionType == Zelmo::RECORD_STEP_MELD) {
      if (step.dwOperateCode == Zelmo::kActPung) pungs.insert({actor, step.cbOperateCard});
      if (step.dwOperateCode != Zelmo::kActKong) continue;
      // erase both tests for the pung and uses it up. If chair 2 punged a card and later gives
      // itself a kong of it, the pair is found and the kong counts as exposed; without the pair it
      // counts as concealed.
      const bool added = actor == provider && pungs.erase({actor, step.cbOperateCard}) > 0;
      ++out[actor][actor == provider && !added ? kStatConcealedKong : kStatExposedKong];
    }
  }
  return true;
}

}  // namespace mahjong
}  // namespace server
