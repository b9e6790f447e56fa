// What a mahjong table hands to the room around it. The table never sends anything
// itself: game messages (a sub-command of the game frame and its bytes) go to one
// chair or to every chair, a returning chair gets its scene snapshot, the end of each
// deal brings the four scores, and the replay record is handed over whole after every
// step so the room can keep it durable.
// Payloads are valid only during the call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GameLib/Platform/PFDefine/types.h"

namespace server {
namespace mahjong {

class ITableSink {
 public:
  virtual ~ITableSink() = default;
  virtual void sendToChair(word chair, word sub, const void* data, size_t size) = 0;
  virtual void sendToAll(word sub, const void* data, size_t size) = 0;
  // The snapshot of a chair that returns: status 0 (free) or 101/102 (playing).
  virtual void sendScene(word chair, BYTE status, const void* data, size_t size) = 0;
  // The deal with this index (from 0) has ended with these totals (summing to zero).
  virtual void onDealEnd(int dealIndex, const SCORE scores[4]) = 0;
  // The replay record of the running deal, serialized, after every step.
  virtual void onReplay(const std::vector<uint8_t>& bytes) = 0;
  // The private room has played all its deals; the room totals per chair.
  virtual void onRoomEnd(const SCORE totals[4]) { (void)totals; }
};

}  // namespace mahjong
}  // namespace server
