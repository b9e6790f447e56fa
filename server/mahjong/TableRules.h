// The rules a mahjong table is built with: the create panel's rule bits and the number
// of deals of the private room, and the fixed timings of the turn clock.
// Rule bits: 1 wild-card game (a turned pi card picks the wild card); 2 bird game
//   (start-up wins, bird cards after a win); 3, 4, 5 the bird count 2, 4 or 6 (one of
//   them, only with bit 2); bit 0 and the bits above 5 are not read. The create panel
//   keeps exactly one of bits 1 and 2.
#pragma once

#include "GameLib/Platform/PFDefine/types.h"

namespace server {
namespace mahjong {

constexpr int kTurnClockMs = 30000;     // a discard turn
constexpr int kClaimClockMs = 15000;    // a claim window or a start-up decision
constexpr int kTrusteeDelayMs = 1000;   // a trustee seat plays after this long

struct TableRules {
  dword ruleBits = 0;
  int dealCount = 8;

  bool wildCardGame() const { return (ruleBits & (1u << 1)) != 0; }
  bool birdGame() const { return (ruleBits & (1u << 2)) != 0; }
  bool startUpWins() const { return birdGame(); }
  // Birds turned after a win by the rule bits alone (the card panel may override).
  int birdCount() const {
    if (!birdGame()) return 0;
    if (ruleBits & (1u << 5)) return 6;
    if (ruleBits & (1u << 4)) return 4;
    return 2;
  }
};

}  // namespace mahjong
}  // namespace server
