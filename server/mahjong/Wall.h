// The wall of a deal: the 108 suited cards (1-9 of the three suits, four of each) in
// drawing order. Every card a deal uses comes from the front: the dealt hands, the pi
// card, the draws, the kong replacement draws and the bird cards.
// A wall comes from a seed (a reproducible shuffle) or from a wall text for tests:
//   card notation "123m 456s 789p" (m, s, p = suits 0, 1, 2; digits before their
//   letter), '#' starts a comment. The text gives the first cards of the wall; the
//   cards it leaves out follow in ascending order, so a short text pins a whole deal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/types.h"

namespace server {
namespace mahjong {

constexpr int kWallCards = 108;

// A small reproducible generator (splitmix64): the same seed gives the same walls on
// every machine and library.
class WallRandom {
 public:
  explicit WallRandom(uint64_t seed = 0) : state_(seed) {}
  uint64_t next();
  // Uniform enough in 0 .. n-1 for n far below 2^32.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }

 private:
  uint64_t state_;
};

class MahjongWall {
 public:
  MahjongWall() = default;

  // A shuffled full wall.
  static MahjongWall shuffled(WallRandom& random);
  // The wall a text describes; false with a reason for a bad card or a card used more
  // than four times.
  static bool fromText(const std::string& text, MahjongWall& out, std::string* error);
  static bool fromFile(const std::string& path, MahjongWall& out, std::string* error);

  int left() const { return static_cast<int>(cards_.size() - next_); }
  bool empty() const { return left() == 0; }
  // The next card (0 when the wall is empty).
  BYTE draw();
  // Moves the first copy of the card still in the wall to the front; false when none.
  bool bringToFront(BYTE card);
  // Cards still in the wall per card index (34 entries).
  void leftCounts(BYTE counts[34]) const;

 private:
  std::vector<BYTE> cards_;
  size_t next_ = 0;
};

// The card bytes of a notation ("123m45s"); false for a bad notation.
bool parseCards(const std::string& text, std::vector<BYTE>& out, std::string* error);

}  // namespace mahjong
}  // namespace server
