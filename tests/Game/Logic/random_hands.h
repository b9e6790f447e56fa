// Random hands for the agreement tests (fixed seeds): a wild index, 0-4 wild cards,
// 0-4 melds, and real cards either drawn at random or built from sets and a pair so
// that complete hands are common.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "tests/Game/Logic/hand_notation.h"

namespace zelmo_test {

struct RandomHand {
  Counts counts{};           // real cards and wild cards together
  BYTE magicIndex = Zelmo::MAX_INDEX;
  int wilds = 0;
  std::vector<Zelmo::CMD_WeaveItem> melds;
};

// A hand of 14 - 3 * melds cards (13 - 3 * melds when `waiting` is set).
RandomHand randomHand(std::mt19937& rng, bool buildFromSets, bool waiting = false);

}  // namespace zelmo_test
