// Deals for fixture records: a private room's deals played out by the table itself
// from a seed, every chair played by trustee, so the stored replays are legal deals
// (every discard was in the hand, every claim offered) and the scores are the table's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/store/Fixtures.h"

namespace server {
namespace mahjong {

// The deals of one room of four players with the given rule bits, shuffled from the seed.
std::vector<FixtureDeal> fixtureDeals(const std::vector<uint32_t>& userIds, const std::vector<std::string>& nicknames,
                                      uint32_t ruleBits, uint64_t seed, int dealCount);

}  // namespace mahjong
}  // namespace server
