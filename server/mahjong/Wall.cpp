/*
 * Builds walls of 108 card bytes, either shuffled from a generator or laid out from a text, and
 * deals them from the front. Both ways start from the same sorted set, and fromText checks the
 * parsed cards before it fills up the rest. Drawing only advances next_, so the undrawn wall is
 * the range from next_ to the end, which bringToFront and leftCounts work on.
 */
#include "server/mahjong/Wall.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Game/Logic/CGameLogic.h"

namespace server {
namespace mahjong {

namespace {

std::vector<BYTE> fullSet() {
  const BYTE* table = Zelmo::CGameLogic::m_cbCardDataArray;
  std::vector<BYTE> cards(table, table + kWallCards);
  // Sorted so that a shuffle depends on the generator alone, not on the table's order, and a
  // text's leftover cards come out ascending.
  std::sort(cards.begin(), cards.end());
  return cards;
}

// The high nibble is the suit and the low nibble the value from 1: 0x23 gives 2 * 9 + 3 - 1 = 20.
BYTE indexOf(BYTE card) { return static_cast<BYTE>((card >> 4) * 9 + (card & 0x0F) - 1); }

}  // namespace

uint64_t WallRandom::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

MahjongWall MahjongWall::shuffled(WallRandom& random) {
  MahjongWall wall;
  wall.cards_ = fullSet();
  // Fisher-Yates from the back: the bound i + 1 lets a card stay in its place.
  for (size_t i = wall.cards_.size() - 1; i > 0; --i) {
    std::swap(wall.cards_[i], wall.cards_[random.below(static_cast<uint32_t>(i + 1))]);
  }
  return wall;
}

// Appends to out, which keeps the cards read before an error. Digits wait for their letter across
// blanks and comments, so "12 3m" is three cards.
bool parseCards(const std::string& text, std::vector<BYTE>& out, std::string* error) {
  std::vector<int> digits;
  bool comment = false;
  for (char ch : text) {
    if (comment) {
      comment = ch != '\n';
      continue;
    }
    if (ch == '#') {
      comment = true;
    } else if (ch >= '1' && ch <= '9') {
      digits.push_back(ch - '0');
    } else if (ch == 'm' || ch == 's' || ch == 'p') {
      if (digits.empty()) {
        if (error) *error = std::string("suit letter without digits: ") + ch;
        return false;
      }
      const int colour = ch == 'm' ? 0 : (ch == 's' ? 1 : 2);
      for (int v : digits) out.push_back(static_cast<BYTE>((colour << 4) | v));
      digits.clear();
    } else if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n' && ch != ',') {
      if (error) *error = std::string("unexpected character: ") + ch;
      return false;
    }
  }
  if (!digits.empty()) {
    if (error) *error = "digits without a suit letter at the end";
    return false;
  }
  return true;
}

bool MahjongWall::fromText(const std::string& text, MahjongWall& out, std::string* error) {
  std::vector<BYTE> head;
  if (!parseCards(text, head, error)) return false;
  if (head.size() > static_cast<size_t>(kWallCards)) {
    if (error) *error = "more than 108 cards";
    return false;
  }
  int used[34] = {};
  for (BYTE card : head) {
    if (++used[indexOf(card)] > 4) {
      if (error) *error = "a card appears more than four times";
      return false;
    }
  }
  std::vector<BYTE> cards = head;
  for (BYTE card : fullSet()) {
    // Each named copy uses up one of the four: after "11m" two copies of 0x01 are skipped and two
    // appended.
    if (used[indexOf(card)] > 0) {
      --used[indexOf(card)];
    } else {
      cards.push_back(card);
    }
  }
  out.cards_ = cards;
  out.next_ = 0;
  return true;
}

bool MahjongWall::fromFile(const std::string& path, MahjongWall& out, std::string* error) {
  std::ifstream file(path);
  if (!file) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  return fromText(text.str(), out, error);
}

BYTE MahjongWall::draw() {
  if (empty()) return 0;
  return cards_[next_++];
}

bool MahjongWall::bringToFront(BYTE card) {
  for (size_t i = next_; i < cards_.size(); ++i) {
    if (cards_[i] == card) {
      // Rotating instead of swapping keeps the other undrawn cards in their order.
      std::rotate(cards_.begin() + next_, cards_.begin() + i, cards_.begin() + i + 1);
      return true;
    }
  }
  return false;
}

void MahjongWall::leftCounts(BYTE counts[34]) const {
  std::fill(counts, counts + 34, 0);
  for (size_t i = next_; i < cards_.size(); ++i) ++counts[indexOf(cards_[i])];
}

}  // namespace mahjong
}  // namespace server
