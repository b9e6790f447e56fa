// Reading replay records in tests: the record from its bytes, and its steps re-enacted
// on plain card lists the way a viewer of the replay tracks them (a card taken that the
// chair does not hold fails the test).
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Game/Protocol/ZelmoStreamRecords.h"

namespace mahjong_test {

Zelmo::ZelmoGameRecord readRecord(const std::vector<uint8_t>& bytes);
// Each chair's concealed cards after the last step.
std::vector<std::multiset<BYTE>> replayHands(const Zelmo::ZelmoGameRecord& record);

}  // namespace mahjong_test
