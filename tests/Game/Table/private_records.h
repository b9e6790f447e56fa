// Test helper: the private room's records as the game server sends them (the room
// state and final totals as data streams, the dismiss vote as its fixed record).
#pragma once

#include <cstring>
#include <vector>

#include "GameLib/Platform/PFDefine/datastream.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"

namespace tabletest {

template <class Record>
std::vector<uint8_t> streamBytes(Record info) {
  datastream stream;
  info.StreamValue(stream, true);
  return std::vector<uint8_t>(stream.data(), stream.data() + stream.size());
}

inline CMD_GF_Private_Dismiss_Info dismissVotes(const std::vector<dword>& agreed, const std::vector<dword>& refused) {
  CMD_GF_Private_Dismiss_Info info;
  std::memset(&info, 0, sizeof info);
  for (dword chair : agreed) info.dwDissChairID[info.dwDissUserCout++] = chair;
  for (dword chair : refused) info.dwNotAgreeChairID[info.dwNotAgreeUserCout++] = chair;
  return info;
}

// Totals per chair; statistics chair + s for s = 0-4, the third replaced by `paoShou`.
inline CMD_GF_Private_End_Info privateEndInfo(std::vector<long long> totals, const std::vector<int>& paoShou) {
  CMD_GF_Private_End_Info info;
  info.lPlayerWinLose = std::move(totals);
  info.lPlayerAction.assign(32, 0);
  for (int chair = 0; chair < 4; chair++) {
    for (int s = 0; s < 5; s++) info.lPlayerAction[chair * 8 + s] = static_cast<unsigned char>(chair + s);
    info.lPlayerAction[chair * 8 + 2] = static_cast<unsigned char>(paoShou[chair]);
  }
  return info;
}

}  // namespace tabletest
