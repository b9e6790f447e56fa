#include "tests/Game/Logic/brute_force_hand.h"

namespace zelmo_test {

namespace {

bool search(std::array<int, 34>& c, int wilds, int sets, bool pairLeft) {
  int low = 0;
  while (low < 34 && c[low] == 0) low++;
  if (low == 34) {
    // Only wild cards remain: they fill every missing set and the pair.
    return wilds == 3 * sets + (pairLeft ? 2 : 0);
  }
  // The lowest real card is in the pair, in a pung, or in a run.
  if (pairLeft) {
    for (int use = 2; use >= 1; use--) {
      const int need = 2 - use;
      if (c[low] >= use && wilds >= need) {
        c[low] -= use;
        const bool ok = search(c, wilds - need, sets, false);
        c[low] += use;
        if (ok) return true;
      }
    }
  }
  if (sets == 0) return false;
  for (int use = 3; use >= 1; use--) {
    const int need = 3 - use;
    if (c[low] >= use && wilds >= need) {
      c[low] -= use;
      const bool ok = search(c, wilds - need, sets - 1, pairLeft);
      c[low] += use;
      if (ok) return true;
    }
  }
  if (low >= 27) return false;
  const int suitStart = low / 9 * 9;
  for (int start = low - 2; start <= low; start++) {
    if (start < suitStart || start + 2 >= suitStart + 9) continue;
    // Positions below `low` hold no real card, so wild cards fill them; above, take a
    // real card or a wild card in every way.
    for (int mask = 0; mask < 8; mask++) {
      int need = 0;
      bool possible = true;
      for (int s = 0; s < 3; s++) {
        const int idx = start + s;
        const bool real = (mask >> s) & 1;
        if (idx == low && !real) possible = false;
        if (real && c[idx] == 0) possible = false;
        if (!real) need++;
      }
      if (!possible || need > wilds) continue;
      for (int s = 0; s < 3; s++) {
        if ((mask >> s) & 1) c[start + s]--;
      }
      const bool ok = search(c, wilds - need, sets - 1, pairLeft);
      for (int s = 0; s < 3; s++) {
        if ((mask >> s) & 1) c[start + s]++;
      }
      if (ok) return true;
    }
  }
  return false;
}

}  // namespace

bool bruteForceComplete(std::array<int, 34> realCounts, int wilds, int setsNeeded) {
  return search(realCounts, wilds, setsNeeded, true);
}

}  // namespace zelmo_test
