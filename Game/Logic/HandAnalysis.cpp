// Candidate melds and the plain and pruned combination searches.
#include "Game/Logic/HandAnalysis.h"

#include <cstring>

namespace Zelmo {
namespace HandAnalysis {

namespace {

// Counters with a spare always-empty slot at MAX_INDEX, so a slot that names "no wild
// index" simply finds no card.
struct Counters {
  BYTE n[MAX_INDEX + 1];
};

Counters countersOf(const BYTE cbCardIndex[MAX_INDEX]) {
  Counters c;
  std::memcpy(c.n, cbCardIndex, MAX_INDEX);
  c.n[MAX_INDEX] = 0;
  return c;
}

void addKindItem(KindItemList& out, dword kind, BYTE first, const BYTE index[3], const BYTE used[3]) {
  if (out.count >= KIND_ITEM_CAPACITY) return;
  tagKindItem& item = out.items[out.count++];
  item.dwKind = kind;
  item.cbCenter = cardOfIndex(first);
  for (int s = 0; s < 3; s++) {
    item.cbIndex[s] = index[s];
    item.cbUsedIndex[s] = used[s];
  }
}

void addPungs(const BYTE copy[MAX_INDEX], BYTE i, BYTE magic, int wilds, KindItemList& out) {
  if (copy[i] + wilds < 3) return;
  const BYTE index[3] = {i, i, i};
  BYTE used[3];
  for (int j = 0; j < 3; j++) used[j] = copy[i] > j ? i : magic;
  addKindItem(out, kActPung, i, index, used);
  if (copy[i] + wilds >= 6) {
    const BYTE second[3] = {copy[i] >= 4 ? i : magic, magic, magic};
    addKindItem(out, kActPung, i, index, second);
  }
}

void addChows(const BYTE copy[MAX_INDEX], BYTE i, BYTE magic, int wilds, KindItemList& out) {
  if (i >= 25 || i % 9 >= 7 || wilds + copy[i] + copy[i + 1] + copy[i + 2] < 3) return;
  const BYTE index[3] = {i, static_cast<BYTE>(i + 1), static_cast<BYTE>(i + 2)};
  int c[3];
  for (int s = 0; s < 3; s++) c[s] = (index[s] == magic) ? 0 : copy[index[s]];
  int m = wilds;
  while (c[0] + c[1] + c[2] + m >= 3) {
    BYTE used[3];
    for (int s = 0; s < 3; s++) {
      if (c[s] > 0) {
        c[s]--;
        used[s] = index[s];
      } else {
        m--;
        used[s] = magic;
      }
    }
    if (m < 0) break;
    addKindItem(out, kActChowLow, i, index, used);
  }
}

// Takes one card per slot of the item: the slot's own index while it has cards, else a
// wild card (the slot then records the wild index). False when a slot finds neither;
// the cards already taken are then put back.
bool consume(Counters& left, const tagKindItem& item, BYTE magic, BYTE used[3]) {
  for (int s = 0; s < 3; s++) {
    const BYTE want = item.cbUsedIndex[s];
    if (left.n[want] > 0) {
      used[s] = want;
    } else if (magic < MAX_INDEX && left.n[magic] > 0) {
      used[s] = magic;
    } else {
      for (int r = 0; r < s; r++) left.n[used[r]]++;
      return false;
    }
    left.n[used[s]]--;
  }
  return true;
}

void giveBack(Counters& left, const BYTE used[3]) {
  for (int s = 0; s < 3; s++) left.n[used[s]]++;
}

// The pair among the two cards left. A real pair ends the scan; an index that makes two
// with the wild cards is remembered and the scan goes on.
bool findEye(const Counters& left, BYTE magic, BYTE& eyeCard, BYTE& eyeIsMagic) {
  bool found = false;
  eyeIsMagic = 0;
  const BYTE wilds = magic < MAX_INDEX ? left.n[magic] : 0;
  for (BYTE i = 0; i < MAX_INDEX; i++) {
    if (left.n[i] == 2) {
      eyeCard = cardOfIndex(i);
      if (i == magic) eyeIsMagic = 1;
      return true;
    }
    if (magic < MAX_INDEX && i != magic && left.n[i] + wilds == 2) {
      eyeCard = cardOfIndex(i);
      eyeIsMagic = 1;
      found = true;
    }
  }
  return found;
}

void appendItem(const tagAnalyseItem& fixedMelds, BYTE k, const tagKindItem* const chosen[], const BYTE used[][3],
                BYTE eyeCard, BYTE eyeIsMagic, AnalyseItemList& out) {
  tagAnalyseItem item = fixedMelds;
  item.cbEyeCard = eyeCard;
  item.cbEyeIsMagic = eyeIsMagic;
  const BYTE fixedCount = static_cast<BYTE>(MAX_WEAVE - k);
  for (BYTE j = 0; j < k; j++) {
    const BYTE slot = static_cast<BYTE>(fixedCount + j);
    item.dwKinds[slot] = chosen[j]->dwKind;
    item.cbCenters[slot] = chosen[j]->cbCenter;
    for (int s = 0; s < 3; s++) item.cbCards[slot][s] = cardOfIndex(used[j][s]);
    item.cbCards[slot][3] = 0;
  }
  out.push_back(item);
}

// Every k-combination in lexicographic order, each consumed on a fresh copy.
void enumeratePlain(const BYTE cbCardIndex[MAX_INDEX], BYTE magic, const KindItemList& kinds, BYTE k,
                    const tagAnalyseItem& fixedMelds, AnalyseItemList& out) {
  size_t pos[MAX_WEAVE];
  for (BYTE j = 0; j < k; j++) pos[j] = j;
  const size_t n = kinds.count;
  while (true) {
    Counters left = countersOf(cbCardIndex);
    const tagKindItem* chosen[MAX_WEAVE];
    BYTE used[MAX_WEAVE][3];
    bool enough = true;
    for (BYTE j = 0; j < k && enough; j++) {
      chosen[j] = &kinds.items[pos[j]];
      enough = consume(left, *chosen[j], magic, used[j]);
    }
    BYTE eyeCard = 0, eyeIsMagic = 0;
    if (enough && findEye(left, magic, eyeCard, eyeIsMagic)) {
      appendItem(fixedMelds, k, chosen, used, eyeCard, eyeIsMagic, out);
    }
    // Next combination: advance the rightmost position that can still move.
    int j = k - 1;
    while (j >= 0 && pos[j] == n - k + static_cast<size_t>(j)) j--;
    if (j < 0) return;
    pos[j]++;
    for (int t = j + 1; t < k; t++) pos[t] = pos[t - 1] + 1;
  }
}

// Depth-first search over the same combinations in the same order.
class PrunedSearch {
 public:
  // With no list, the search only tells whether a combination is accepted.
  PrunedSearch(const BYTE cbCardIndex[MAX_INDEX], BYTE magic, const KindItemList& kinds, BYTE k,
               const tagAnalyseItem* fixedMelds, AnalyseItemList* out)
      : left_(countersOf(cbCardIndex)), magic_(magic), kinds_(kinds), k_(k), fixedMelds_(fixedMelds), out_(out) {}

  // True when at least one combination was accepted.
  bool run() {
    visit(0, 0);
    return found_;
  }

 private:
  // Real cards below `limit` that no later item can take: they must be the pair, so
  // more than two, or two of different indices, end the search at this depth.
  class Stranded {
   public:
    explicit Stranded(BYTE magic) : magic_(magic) {}
    // Extends the scan to every index below limit; false when the pair is impossible.
    bool extendTo(const Counters& left, BYTE limit) {
      for (; next_ < limit; next_++) {
        if (next_ == magic_ || left.n[next_] == 0) continue;
        cards_ += left.n[next_];
        indices_++;
      }
      return cards_ < 2 || (cards_ == 2 && indices_ == 1);
    }

   private:
    BYTE magic_;
    BYTE next_ = 0;
    int cards_ = 0;
    int indices_ = 0;
  };

  void visit(BYTE depth, size_t start) {
    Stranded stranded(magic_);
    const size_t last = kinds_.count - (k_ - depth);
    for (size_t q = start; q <= last && !(found_ && out_ == nullptr); q++) {
      const tagKindItem& item = kinds_.items[q];
      if (!stranded.extendTo(left_, item.cbIndex[0])) return;
      if (!consume(left_, item, magic_, used_[depth])) continue;
      chosen_[depth] = &item;
      if (depth + 1 == k_) {
        BYTE eyeCard = 0, eyeIsMagic = 0;
        if (findEye(left_, magic_, eyeCard, eyeIsMagic)) {
          found_ = true;
          if (out_ != nullptr) appendItem(*fixedMelds_, k_, chosen_, used_, eyeCard, eyeIsMagic, *out_);
        }
      } else {
        visit(static_cast<BYTE>(depth + 1), q + 1);
      }
      giveBack(left_, used_[depth]);
    }
  }

  Counters left_;
  BYTE magic_;
  const KindItemList& kinds_;
  BYTE k_;
  const tagAnalyseItem* fixedMelds_;
  AnalyseItemList* out_;
  bool found_ = false;
  const tagKindItem* chosen_[MAX_WEAVE] = {};
  BYTE used_[MAX_WEAVE][3] = {};
};

}  // namespace

void collectKindItems(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, KindItemList& out) {
  out.count = 0;
  BYTE copy[MAX_INDEX];
  std::memcpy(copy, cbCardIndex, MAX_INDEX);
  int wilds = 0;
  if (cbMagicIndex < MAX_INDEX) {
    wilds = copy[cbMagicIndex];
    if (copy[cbMagicIndex] > 1) copy[cbMagicIndex] = 1;
  }
  for (BYTE i = 0; i < MAX_INDEX; i++) {
    addPungs(copy, i, cbMagicIndex, wilds, out);
    addChows(copy, i, cbMagicIndex, wilds, out);
  }
}

void enumerateCombinations(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, const KindItemList& kinds, BYTE k,
                           const tagAnalyseItem& fixedMelds, Enumeration mode, AnalyseItemList& out) {
  if (k == 0 || k > MAX_WEAVE || kinds.count < k) return;
  if (mode == Enumeration::Plain) {
    enumeratePlain(cbCardIndex, cbMagicIndex, kinds, k, fixedMelds, out);
  } else {
    PrunedSearch(cbCardIndex, cbMagicIndex, kinds, k, &fixedMelds, &out).run();
  }
}

bool completes(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, BYTE k) {
  if (k == 0 || k > MAX_WEAVE) return false;
  KindItemList kinds;
  collectKindItems(cbCardIndex, cbMagicIndex, kinds);
  if (kinds.count < k) return false;
  return PrunedSearch(cbCardIndex, cbMagicIndex, kinds, k, nullptr, nullptr).run();
}

void analyse(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, BYTE k, const tagAnalyseItem& fixedMelds,
             Enumeration mode, AnalyseItemList& out) {
  KindItemList kinds;
  collectKindItems(cbCardIndex, cbMagicIndex, kinds);
  enumerateCombinations(cbCardIndex, cbMagicIndex, kinds, k, fixedMelds, mode, out);
}

}  // namespace HandAnalysis
}  // namespace Zelmo
