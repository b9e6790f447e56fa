// An independent completeness check for tests: a plain recursive search that shares no
// code with the card logic. A hand is complete when its real cards and wild cards make
// `setsNeeded` sets (pungs, or runs of three inside one suit) and one pair, a wild card
// standing in for any card.
#pragma once

#include <array>

namespace zelmo_test {

// realCounts: the 34 counters without the wild cards; wilds: how many wild cards.
bool bruteForceComplete(std::array<int, 34> realCounts, int wilds, int setsNeeded);

}  // namespace zelmo_test
