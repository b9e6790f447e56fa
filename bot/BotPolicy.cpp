/*
 * Decides by counting: the hand becomes a table of how many copies it holds of each suited card,
 * and the discard is found by trying each candidate and counting the waits of what remains. Claims
 * use the same count to see whether the hand is already ready, while the bot's own turn looks only
 * at wins and kongs. Everything depends on the arguments and the seed, so calls may come in any
 * order.
 */
#include "bot/BotPolicy.h"

#include <algorithm>

#include "Game/Logic/CMD_WeaveItem.h"
#include "Game/Logic/HandAnalysis.h"

namespace bot {
namespace {

constexpr int kSuitedCards = 27;

// Card 0x15 is suit 1, value 5, so its index is 9 + 5 - 1 = 13, and cardOf(13) gives 0x15 back.
// Cards outside the three suits give -1 and are left out of the counts.
int indexOf(BYTE card) {
  const int suit = card >> 4, value = card & 0x0F;
  if (suit > 2 || value < 1 || value > 9) return -1;
  return suit * 9 + value - 1;
}

BYTE cardOf(int index) { return static_cast<BYTE>(((index / 9) << 4) | (index % 9 + 1)); }

void countsOf(const std::vector<BYTE>& hand, BYTE counts[Zelmo::MAX_INDEX]) {
  std::fill(counts, counts + Zelmo::MAX_INDEX, BYTE(0));
  for (BYTE card : hand) {
    const int i = indexOf(card);
    if (i >= 0 && counts[i] < 4) ++counts[i];
  }
}

BYTE wildIndex(BYTE wildCard) {
  const int i = wildCard ? indexOf(wildCard) : -1;
  // MAX_INDEX lies past the last index and stands for "no wild card".
  return i < 0 ? Zelmo::MAX_INDEX : static_cast<BYTE>(i);
}

// Equal cards and neighbours one and two apart in the same suit, weighted.
int partners(const BYTE counts[Zelmo::MAX_INDEX], int index) {
  // The card itself is not its own partner, hence the minus one. For a 5 in 4 5 5 7: 3 for the
  // other 5, 2 for the 4 and 1 for the 7, so 6.
  int score = 3 * (counts[index] - 1);
  const int value = index % 9;
  for (int d = 1; d <= 2; ++d) {
    if (value - d >= 0) score += (3 - d) * counts[index - d];
    if (value + d <= 8) score += (3 - d) * counts[index + d];
  }
  return score;
}

int countOf(const std::vector<BYTE>& hand, BYTE card) { return static_cast<int>(std::count(hand.begin(), hand.end(), card)); }

}  // namespace

int BotPolicy::waits(const std::vector<BYTE>& hand, BYTE wildCard) {
  if (hand.size() % 3 != 1) return 0;
  BYTE counts[Zelmo::MAX_INDEX];
  countsOf(hand, counts);
  const BYTE wild = wildIndex(wildCard);
  const BYTE melds = static_cast<BYTE>(hand.size() / 3);
  int n = 0;
  for (int i = 0; i < kSuitedCards; ++i) {
    // A fifth copy does not exist, so a card held four times cannot be waited for.
    if (counts[i] >= 4) continue;
    ++counts[i];
    // A single card has no melds to complete and waits for its pair.
    if (melds == 0 ? counts[i] == 2 : Zelmo::HandAnalysis::completes(counts, wild, melds)) ++n;
    --counts[i];
  }
  return n;
}

BYTE BotPolicy::chooseDiscard(const std::vector<BYTE>& hand, BYTE wildCard) const {
  if (hand.empty()) return 0;
  BYTE counts[Zelmo::MAX_INDEX];
  countsOf(hand, counts);
  std::vector<BYTE> best;
  int bestScore = -1000000;
  for (int i = 0; i < kSuitedCards; ++i) {
    const BYTE card = cardOf(i);
    // The wild card is a candidate only when the hand holds nothing else.
    if (!counts[i] || (card == wildCard && counts[i] < static_cast<int>(hand.size()))) continue;
    std::vector<BYTE> rest = hand;
    rest.erase(std::find(rest.begin(), rest.end(), card));
    // Partners reach at most 9 + 16 + 8 = 33, so one more wait always outweighs them.
    const int score = 100 * waits(rest, wildCard) - partners(counts, i);
    if (score > bestScore) best.clear(), bestScore = score;
    if (score == bestScore) best.push_back(card);
  }
  if (best.empty()) return hand.back();
  uint64_t mix = seed_ ^ 0x9E3779B97F4A7C15ull;  // the seed and the hand's cards, in any order
  for (int i = 0; i < kSuitedCards; ++i) mix = (mix ^ counts[i]) * 0x100000001B3ull;
  return best[(mix >> 17) % best.size()];
}

Answer BotPolicy::answerClaim(dword mask, BYTE card, const std::vector<BYTE>& hand, BYTE wildCard) const {
  if (mask & Zelmo::kActHu) return {Zelmo::kActHu, card};
  if (mask & Zelmo::kActHuOther) return {Zelmo::kActHu, 0};  // a start-up win is declared with the win code
  const bool ready = waits(hand, wildCard) > 0;
  if ((mask & Zelmo::kActKong) && !ready) return {Zelmo::kActKong, card};
  if ((mask & Zelmo::kActPung) && !ready) return {Zelmo::kActPung, card};
  return {};
}

Answer BotPolicy::answerTurn(dword mask, const std::vector<BYTE>& hand, const std::vector<BYTE>& pungs,
                             BYTE wildCard) const {
  if (mask & Zelmo::kActHu) return {Zelmo::kActHu, 0};
  if (!(mask & Zelmo::kActKong)) return {};
  for (BYTE card : hand) {
    if (card == wildCard) continue;
    // The mask does not name the card, so it is searched for: four in hand, or one that extends an
    // exposed pung.
    if (countOf(hand, card) == 4 || std::find(pungs.begin(), pungs.end(), card) != pungs.end())
      return {Zelmo::kActKong, card};
  }
  return {};
}

}  // namespace bot
