// The log of what a mahjong table took in during one deal, enough to re-enact it
// exactly: the deal's start with its seed, every request the table accepted, every
// trustee change, and the time that made the table play (the time since the entry
// before, so the table's clocks run out at the same points). Entries, little-endian:
//   1 start:   seed (8 bytes)
//   2 request: chair (1), sub (2), length (2), the request's bytes
//   3 trustee: chair (1), on (1)
//   4 time:    milliseconds (4)
// Reading checks every length; a log that ends inside an entry or names an unknown
// kind is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace server {
namespace mahjong {

struct MoveEntry {
  enum Kind : uint8_t { Start = 1, Request = 2, Trustee = 3, Time = 4 };
  Kind kind = Start;
  uint64_t seed = 0;
  uint8_t chair = 0;
  uint16_t sub = 0;
  std::vector<uint8_t> bytes;
  bool on = false;
  uint32_t ms = 0;
};

void appendStart(std::vector<uint8_t>& log, uint64_t seed);
void appendRequest(std::vector<uint8_t>& log, int chair, uint16_t sub, const uint8_t* data, size_t size);
void appendTrustee(std::vector<uint8_t>& log, int chair, bool on);
void appendTime(std::vector<uint8_t>& log, uint32_t ms);

// The entries of a log; false for a malformed one (out holds the entries before it).
bool readMoveLog(const std::vector<uint8_t>& log, std::vector<MoveEntry>& out);

}  // namespace mahjong
}  // namespace server
