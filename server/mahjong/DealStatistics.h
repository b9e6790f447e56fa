// The per-chair statistics of one finished deal, read from its replay record: the
// room's final totals panel shows them added up over the room's deals.
// Words: self-drawn = a win on the chair's own draw; won on a discard = a win on
//   another chair's discard; dealt in = the chair whose discard another won on;
//   concealed kong = four of a kind held in the hand; exposed kong = a kong of another
//   chair's discard, or a drawn card added to the chair's own pung.
// A record that does not read gives no statistics (false); steps naming a chair out of
// range are passed over.
#pragma once

#include <cstdint>
#include <vector>

#include "server/game/TableModule.h"

namespace server {
namespace mahjong {

// Positions within a chair's statistics, in the order the totals panel shows them.
enum DealStat { kStatSelfDrawn = 0, kStatWonOnDiscard = 1, kStatDealtIn = 2, kStatConcealedKong = 3,
                kStatExposedKong = 4 };

bool readDealStatistics(const std::vector<uint8_t>& replay, DealStats& out);

}  // namespace mahjong
}  // namespace server
