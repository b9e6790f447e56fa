// A game record mission's sink for tests: every list, room record and deal record it
// is handed, kept in order; and the bytes of a record's replay stream.
#pragma once

#include <cstdint>
#include <vector>

#include "GameLib/Platform/PFKernel/CGPGameRecordMission.h"

namespace missiontest {

struct GameRecordSink : CGGameRecordSink {
  std::vector<tagPrivateRandTotalRecordList> lists;
  std::vector<tagPrivateRandTotalRecord> totals;
  std::vector<tagPrivateRandRecordChild> children;
  void onGPBackGameRecordList(tagPrivateRandTotalRecordList* p) override { lists.push_back(*p); }
  void onGPBackGameTotalRecord(tagPrivateRandTotalRecord* p) override { totals.push_back(*p); }
  void onGPBackGameChildRecord(tagPrivateRandRecordChild* p) override { children.push_back(*p); }
};

inline std::vector<uint8_t> bytesOf(const datastream& s) { return std::vector<uint8_t>(s.data(), s.data() + s.size()); }

}  // namespace missiontest
