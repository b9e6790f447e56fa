/*
 * Builds random hands as counts per card index, drawing all randomness from the caller's
 * generator. The hand is either dealt from a shuffled wall or assembled from sets and a pair,
 * retrying until the assembly succeeds. Real cards never use the wild index; its slot is filled
 * last with the number of wild cards.
 */
#include "tests/Game/Logic/random_hands.h"

namespace zelmo_test {

namespace {

int uniform(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Adds real cards drawn from the wall (four of each index, none of the wild index).
void drawCards(std::mt19937& rng, RandomHand& hand, int count) {
  std::vector<BYTE> wall;
  for (BYTE i = 0; i < Zelmo::MAX_INDEX; i++) {
    if (i == hand.magicIndex) continue;
    for (int n = hand.counts[i]; n < 4; n++) wall.push_back(i);
  }
  std::shuffle(wall.begin(), wall.end(), rng);
  for (int n = 0; n < count; n++) hand.counts[wall[n]]++;
}

bool addSet(std::mt19937& rng, RandomHand& hand, int size) {
  const int start = uniform(rng, 0, Zelmo::MAX_INDEX - 1);
  // A run must start on value 7 or lower in a suit, since index 6 still gives 7, 8, 9. The coin is
  // tossed only when a run is possible, so reordering these conditions changes the hands a seed
  // produces.
  const bool run = size == 3 && start < 27 && start % 9 < 7 && uniform(rng, 0, 1) == 1;
  for (int s = 0; s < size; s++) {
    const int idx = run ? start + s : start;
    // Failure can leave part of the set in the counts; buildHand clears them at the start of the
    // next attempt.
    if (idx == hand.magicIndex || hand.counts[idx] >= 4) return false;
    hand.counts[idx]++;
  }
  return true;
}

// Sets and a pair, then `wilds` of those cards become wild cards.
bool buildHand(std::mt19937& rng, RandomHand& hand, int sets, int loose) {
  hand.counts = Counts{};
  for (int s = 0; s < sets; s++) {
    if (!addSet(rng, hand, 3)) return false;
  }
  if (!addSet(rng, hand, 2)) return false;
  for (int n = 0; n < loose; n++) {
    // take one card away so the hand waits for something
    std::vector<int> held;
    for (int i = 0; i < Zelmo::MAX_INDEX; i++) {
      if (hand.counts[i] > 0) held.push_back(i);
    }
    // Each held index is listed once, so a card held three times is as likely to be picked as a
    // single one.
    hand.counts[held[uniform(rng, 0, static_cast<int>(held.size()) - 1)]]--;
  }
  // Each wild card replaces one real card, which keeps the hand size right once randomHand fills
  // in the wild slot.
  for (int n = 0; n < hand.wilds; n++) {
    std::vector<int> held;
    for (int i = 0; i < Zelmo::MAX_INDEX; i++) {
      if (hand.counts[i] > 0) held.push_back(i);
    }
    if (held.empty()) return false;
    hand.counts[held[uniform(rng, 0, static_cast<int>(held.size()) - 1)]]--;
  }
  return true;
}

}  // namespace

RandomHand randomHand(std::mt19937& rng, bool buildFromSets, bool waiting) {
  RandomHand hand;
  const int meldCount = uniform(rng, 0, 4);
  // Two melds in a waiting hand leave 14 - 6 - 1 = 7 cards. With four melds just one is left,
  // hence the cap on wild cards in the next step.
  const int cards = 14 - 3 * meldCount - (waiting ? 1 : 0);
  hand.wilds = std::min(uniform(rng, 0, 4), cards);
  hand.magicIndex = static_cast<BYTE>(uniform(rng, 0, Zelmo::MAX_INDEX - 1));
  // About half of the hands without wild cards have no wild index at all; the others name one but
  // hold none of it.
  if (hand.wilds == 0 && uniform(rng, 0, 1) == 0) hand.magicIndex = Zelmo::MAX_INDEX;
  for (int m = 0; m < meldCount; m++) hand.melds.push_back(meld(Zelmo::kActPung, 0x37));
  if (buildFromSets) {
    while (!buildHand(rng, hand, 4 - meldCount, waiting ? 1 : 0)) {
    }
  } else {
    drawCards(rng, hand, cards - hand.wilds);
  }
  if (hand.magicIndex < Zelmo::MAX_INDEX) hand.counts[hand.magicIndex] = static_cast<BYTE>(hand.wilds);
  return hand;
}

}  // namespace zelmo_test
