// Candidate melds and the plain and pruned combination searches.
#include "Game/Logic/HandAnalysis.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zelmo {
namespace HandAnalysis {

namespace {

// Counters with a spare always-empty slot at MAX_INDEX, so a slot that names "no wild
// index" simply finds no card, and zeros after it up to a whole number of 16-byte
// rows. Beside them the number of cards they started with: every candidate takes
// three, so the search knows how many are left without counting them as it goes (a
// count updated on every take would chain every step of the search to the one
// before).
struct Counters {
  static constexpr int kRows = (MAX_INDEX + 1 + 15) / 16;
  alignas(16) BYTE n[16 * kRows];
  int total = 0;

  void take(BYTE i) { --n[i]; }
  void put(BYTE i) { ++n[i]; }
  // A bit per index that holds cards.
  uint64_t occupied() const {
    uint64_t bits = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (int r = 0; r < kRows; r++) {
      const __m128i row = _mm_load_si128(reinterpret_cast<const __m128i*>(n + 16 * r));
      const auto empty = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(row, zero)));
      bits |= static_cast<uint64_t>(~empty & 0xFFFFu) << (16 * r);
    }
#else
    for (BYTE i = 0; i < MAX_INDEX; i++) bits |= static_cast<uint64_t>(n[i] != 0) << i;
#endif
    return bits;
  }
};

Counters countersOf(const BYTE cbCardIndex[MAX_INDEX]) {
  Counters c;
  std::memset(c.n, 0, sizeof(c.n));
  std::memcpy(c.n, cbCardIndex, MAX_INDEX);
  for (BYTE i = 0; i < MAX_INDEX; i++) c.total += c.n[i];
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
// nothing is taken then. Every count is read before any is written, so a failed try
// stores nothing and a take does not wait on its own slots' stores: a slot gets its
// own card when its index holds more cards than the earlier slots of the same index
// want.
__attribute__((always_inline)) inline bool consume(Counters& left, const tagKindItem& item, BYTE magic,
                                                   BYTE used[3]) {
  const BYTE* want = item.cbUsedIndex;
  const BYTE wilds = magic < MAX_INDEX ? left.n[magic] : 0;
  const int before[3] = {0, want[1] == want[0], (want[2] == want[0]) + (want[2] == want[1])};
  int wildNeed = 0;
  for (int s = 0; s < 3; s++) {
    const bool own = want[s] != magic && left.n[want[s]] > before[s];
    used[s] = own ? want[s] : magic;
    wildNeed += own ? 0 : 1;
  }
  if (wildNeed > wilds) return false;
  for (int s = 0; s < 3; s++) left.take(used[s]);
  return true;
}

__attribute__((always_inline)) inline void giveBack(Counters& left, const BYTE used[3]) {
  for (int s = 0; s < 3; s++) left.put(used[s]);
}

// The pair among the cards left. A real pair ends the scan; an index that makes two
// with the wild cards is remembered and the scan goes on.
bool scanForEye(const Counters& left, BYTE magic, BYTE& eyeCard, BYTE& eyeIsMagic) {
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

// The same answer as the scan, read off the occupancy bits when exactly two cards are
// left (always so when the melds used the hand up): two of one index are the pair (two
// wild cards give the wild pair), one real card and one wild card pair up, two
// different real cards do not.
__attribute__((always_inline)) inline bool findEye(const Counters& left, int cardsLeft, BYTE magic,
                                                   BYTE& eyeCard, BYTE& eyeIsMagic) {
  if (cardsLeft != 2) return scanForEye(left, magic, eyeCard, eyeIsMagic);
  const uint64_t bits = left.occupied();
  const BYTE first = static_cast<BYTE>(__builtin_ctzll(bits));
  const uint64_t rest = bits & (bits - 1);
  if (rest == 0) {  // both cards of one index
    eyeCard = cardOfIndex(first);
    eyeIsMagic = first == magic ? 1 : 0;
    return true;
  }
  const BYTE second = static_cast<BYTE>(__builtin_ctzll(rest));
  if (first != magic && second != magic) return false;
  eyeCard = cardOfIndex(first == magic ? second : first);
  eyeIsMagic = 1;
  return true;
}

// Card bytes by index, the spare slot at MAX_INDEX included (0).
struct CardBytes {
  BYTE of[MAX_INDEX + 1];
  CardBytes() {
    for (BYTE i = 0; i <= MAX_INDEX; i++) of[i] = cardOfIndex(i);
  }
};
const CardBytes kCardBytes;

// Built in place at the end of the list: an item is copied once, from the template.
void appendItem(const tagAnalyseItem& fixedMelds, BYTE k, const tagKindItem* const chosen[],
                const BYTE used[][3], BYTE eyeCard, BYTE eyeIsMagic, AnalyseItemList& out) {
  out.push_back(fixedMelds);
  tagAnalyseItem& item = out.back();
  item.cbEyeCard = eyeCard;
  item.cbEyeIsMagic = eyeIsMagic;
  const BYTE fixedCount = static_cast<BYTE>(MAX_WEAVE - k);
  for (BYTE j = 0; j < k; j++) {
    const BYTE slot = static_cast<BYTE>(fixedCount + j);
    item.dwKinds[slot] = chosen[j]->dwKind;
    item.cbCenters[slot] = chosen[j]->cbCenter;
    for (int s = 0; s < 3; s++) item.cbCards[slot][s] = kCardBytes.of[used[j][s]];
    item.cbCards[slot][3] = 0;
  }
}

// Every k-combination in lexicographic order, each consumed on a fresh copy.
void enumeratePlain(const BYTE cbCardIndex[MAX_INDEX], BYTE magic, const KindItemList& kinds, BYTE k,
                    const tagAnalyseItem& fixedMelds, AnalyseItemList& out) {
  size_t pos[MAX_WEAVE];
  for (BYTE j = 0; j < k; j++) pos[j] = j;
  const size_t n = kinds.count;
  while (true) {
    Counters left = countersOf(cbCardIndex);
    const tagKindItem* chosen[MAX_WEAVE] = {};
    BYTE used[MAX_WEAVE][3];
    bool enough = true;
    for (BYTE j = 0; j < k && enough; j++) {
      chosen[j] = &kinds.items[pos[j]];
      enough = consume(left, *chosen[j], magic, used[j]);
    }
    BYTE eyeCard = 0, eyeIsMagic = 0;
    if (enough && findEye(left, left.total - 3 * k, magic, eyeCard, eyeIsMagic)) {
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

// One accepted combination: the candidates' positions in the full list, the indices
// each slot consumed, and the pair.
struct Hit {
  BYTE count = 0;
  BYTE pos[MAX_WEAVE] = {};
  BYTE used[MAX_WEAVE][3] = {};
  BYTE eyeCard = 0;
  BYTE eyeIsMagic = 0;
};

// Depth-first search over the combinations of the given candidates (positions into the
// full list, ascending), in lexicographic order, skipping prefixes that cannot succeed.
class PrunedSearch {
 public:
  PrunedSearch(const Counters& left, BYTE magic, const KindItemList& kinds, const BYTE* order,
               size_t orderCount, BYTE k)
      : left_(left), magic_(magic), kinds_(kinds), order_(order), orderCount_(orderCount), k_(k) {}

  // Calls onHit(hit) for every accepted combination, in order; with stopAtFirst the
  // search ends at the first. True when at least one was accepted.
  template <typename OnHit>
  bool run(bool stopAtFirst, OnHit&& onHit) {
    stopAtFirst_ = stopAtFirst;
    if (k_ == 0) {
      if (findEye(left_, left_.total, magic_, hit_.eyeCard, hit_.eyeIsMagic)) {
        found_ = true;
        hit_.count = 0;
        onHit(hit_);
      }
      return found_;
    }
    if (orderCount_ >= k_) visit(0, 0, onHit);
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

  template <typename OnHit>
  void visit(BYTE depth, size_t start, OnHit& onHit) {
    Stranded stranded(magic_);
    const size_t last = orderCount_ - (k_ - depth);
    for (size_t q = start; q <= last && !(found_ && stopAtFirst_); q++) {
      const tagKindItem& item = kinds_.items[order_[q]];
      if (!stranded.extendTo(left_, item.cbIndex[0])) return;
      if (!consume(left_, item, magic_, hit_.used[depth])) continue;
      hit_.pos[depth] = order_[q];
      if (depth + 1 == k_) {
        if (findEye(left_, left_.total - 3 * k_, magic_, hit_.eyeCard, hit_.eyeIsMagic)) {
          found_ = true;
          hit_.count = k_;
          onHit(hit_);
        }
      } else {
        visit(static_cast<BYTE>(depth + 1), q + 1, onHit);
      }
      giveBack(left_, hit_.used[depth]);
    }
  }

  Counters left_;
  BYTE magic_;
  const KindItemList& kinds_;
  const BYTE* order_;
  size_t orderCount_;
  BYTE k_;
  bool stopAtFirst_ = false;
  bool found_ = false;
  Hit hit_;
};

void appendHit(const tagAnalyseItem& fixedMelds, const KindItemList& kinds, const Hit& hit,
               AnalyseItemList& out) {
  const tagKindItem* chosen[MAX_WEAVE] = {};
  for (BYTE j = 0; j < hit.count; j++) chosen[j] = &kinds.items[hit.pos[j]];
  appendItem(fixedMelds, hit.count, chosen, hit.used, hit.eyeCard, hit.eyeIsMagic, out);
}

// A candidate made of wild cards alone: all its slots name the wild index. Every such
// candidate consumes the same three wild cards and nothing else, so they differ only
// in their centre and their place in the list.
bool allWild(const tagKindItem& item, BYTE magic) {
  return magic < MAX_INDEX && item.cbUsedIndex[0] == magic && item.cbUsedIndex[1] == magic &&
         item.cbUsedIndex[2] == magic;
}

// The candidates split into the all-wild ones and the rest, positions ascending.
struct Split {
  BYTE wild[KIND_ITEM_CAPACITY];
  size_t wildCount = 0;
  BYTE rest[KIND_ITEM_CAPACITY];
  size_t restCount = 0;
};

Split splitKinds(const KindItemList& kinds, BYTE magic) {
  Split split;
  for (size_t q = 0; q < kinds.count; q++) {
    if (allWild(kinds.items[q], magic)) {
      split.wild[split.wildCount++] = static_cast<BYTE>(q);
    } else {
      split.rest[split.restCount++] = static_cast<BYTE>(q);
    }
  }
  return split;
}

// The searches behind the pruned enumeration. A combination holds at most one all-wild
// candidate while the hand has fewer than six wild cards (each takes three), and since
// such a candidate takes only wild cards, where it stands in the consumption order
// changes neither whether the others fit nor which cards they take. So the
// combinations without one come from a search over the rest; those with one come from
// one search over the rest for k - 1 melds with three wild cards set aside, each hit
// then joined with every all-wild candidate.
class WildAwareSearch {
 public:
  WildAwareSearch(const BYTE cbCardIndex[MAX_INDEX], BYTE magic, const KindItemList& kinds, BYTE k)
      : counters_(countersOf(cbCardIndex)), magic_(magic), kinds_(kinds), k_(k) {
    const int wilds = magic < MAX_INDEX ? counters_.n[magic] : 0;
    if (wilds < 3 || wilds >= 6) return;  // no all-wild candidate, or room for two
    split_ = splitKinds(kinds, magic);
    splitUsable_ = split_.wildCount > 0;
  }

  bool any() {
    if (!splitUsable_) return searchAll(true, [](const Hit&) {});
    if (PrunedSearch(counters_, magic_, kinds_, split_.rest, split_.restCount, k_).run(true, [](const Hit&) {
        }))
      return true;
    return PrunedSearch(withoutThreeWilds(), magic_, kinds_, split_.rest, split_.restCount, k_ - 1)
        .run(true, [](const Hit&) {});
  }

  void collect(const tagAnalyseItem& fixedMelds, AnalyseItemList& out) {
    if (!splitUsable_) {
      searchAll(false, [&](const Hit& hit) { appendHit(fixedMelds, kinds_, hit, out); });
      return;
    }
    std::vector<Hit> plain, shorter;
    plain.reserve(64);
    shorter.reserve(64);
    PrunedSearch(counters_, magic_, kinds_, split_.rest, split_.restCount, k_)
        .run(false, [&](const Hit& hit) { plain.push_back(hit); });
    PrunedSearch(withoutThreeWilds(), magic_, kinds_, split_.rest, split_.restCount, k_ - 1)
        .run(false, [&](const Hit& hit) { shorter.push_back(hit); });
    Merger merger{*this, fixedMelds, plain, out};
    if (!shorter.empty()) withWildInserted(shorter, 0, shorter.size(), 0, merger);
    merger.flushBelow(~uint32_t{0});
  }

 private:
  template <typename OnHit>
  bool searchAll(bool stopAtFirst, OnHit&& onHit) {
    BYTE all[KIND_ITEM_CAPACITY];
    for (size_t q = 0; q < kinds_.count; q++) all[q] = static_cast<BYTE>(q);
    return PrunedSearch(counters_, magic_, kinds_, all, kinds_.count, k_).run(stopAtFirst, onHit);
  }

  // The combination order is the lexicographic order of the positions; with at most 75
  // candidates (7 bits each) and k fixed, a combination's positions packed into one
  // number compare as the combinations do.
  static uint32_t orderKey(const Hit& hit) {
    uint32_t key = 0;
    for (BYTE j = 0; j < hit.count; j++) key = key << 7 | hit.pos[j];
    return key;
  }

  // Puts the combinations without an all-wild candidate (found in order) and those
  // made with one (made in order) into the list together, in order.
  struct Merger {
    const WildAwareSearch& search;
    const tagAnalyseItem& fixedMelds;
    const std::vector<Hit>& plain;
    AnalyseItemList& out;
    size_t next = 0;

    void flushBelow(uint32_t key) {
      while (next < plain.size() && orderKey(plain[next]) < key) {
        appendHit(fixedMelds, search.kinds_, plain[next++], out);
      }
    }
    void add(const Hit& hit) {
      flushBelow(orderKey(hit));
      appendHit(fixedMelds, search.kinds_, hit, out);
    }
  };

  // Every join of a shorter hit (k - 1 melds, three wild cards set aside) with an
  // all-wild candidate, in combination order, without sorting. The shorter hits in
  // [lo, hi) (in order) share their first `depth` positions; the joined combination's
  // next position is either the next one of such a hit or an all-wild candidate's
  // beyond that prefix, whichever is lower. An all-wild candidate at w stands before
  // the rest of every hit of the range, which all go on beyond w.
  void withWildInserted(const std::vector<Hit>& shorter, size_t lo, size_t hi, BYTE depth,
                        Merger& merger) const {
    const BYTE length = shorter[lo].count;
    const int floor = depth == 0 ? -1 : shorter[lo].pos[depth - 1];
    size_t w = 0;
    while (w < split_.wildCount && split_.wild[w] <= floor) w++;
    size_t h = lo;
    while (true) {
      const int nextRest = (h < hi && depth < length) ? shorter[h].pos[depth] : KIND_ITEM_CAPACITY;
      if (w < split_.wildCount && split_.wild[w] < nextRest) {
        for (size_t t = h; t < hi; t++) merger.add(joined(shorter[t], split_.wild[w]));
        w++;
        continue;
      }
      if (h >= hi || depth >= length) return;
      size_t end = h + 1;
      while (end < hi && shorter[end].pos[depth] == nextRest) end++;
      withWildInserted(shorter, h, end, static_cast<BYTE>(depth + 1), merger);
      h = end;
    }
  }

  Counters withoutThreeWilds() const {
    Counters c = counters_;
    for (int t = 0; t < 3; t++) c.take(magic_);
    c.total -= 3;
    return c;
  }

  // The hit with the all-wild candidate at position w put in its place.
  Hit joined(const Hit& hit, BYTE w) const {
    Hit out;
    if (hit.count >= MAX_WEAVE) return out;  // a hit of k - 1 melds always has room
    out.count = static_cast<BYTE>(hit.count + 1);
    out.eyeCard = hit.eyeCard;
    out.eyeIsMagic = hit.eyeIsMagic;
    BYTE from = 0;
    bool placed = false;
    for (BYTE j = 0; j < out.count; j++) {
      if (!placed && (from == hit.count || w < hit.pos[from])) {
        out.pos[j] = w;
        for (int s = 0; s < 3; s++) out.used[j][s] = magic_;
        placed = true;
      } else {
        out.pos[j] = hit.pos[from];
        for (int s = 0; s < 3; s++) out.used[j][s] = hit.used[from][s];
        from++;
      }
    }
    return out;
  }

  Counters counters_;
  BYTE magic_;
  const KindItemList& kinds_;
  BYTE k_;
  Split split_;
  bool splitUsable_ = false;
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

void enumerateCombinations(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, const KindItemList& kinds,
                           BYTE k, const tagAnalyseItem& fixedMelds, Enumeration mode, AnalyseItemList& out) {
  if (k == 0 || k > MAX_WEAVE || kinds.count < k) return;
  if (mode == Enumeration::Plain) {
    enumeratePlain(cbCardIndex, cbMagicIndex, kinds, k, fixedMelds, out);
  } else {
    WildAwareSearch(cbCardIndex, cbMagicIndex, kinds, k).collect(fixedMelds, out);
  }
}

bool completes(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, BYTE k) {
  if (k == 0 || k > MAX_WEAVE) return false;
  KindItemList kinds;
  collectKindItems(cbCardIndex, cbMagicIndex, kinds);
  if (kinds.count < k) return false;
  return WildAwareSearch(cbCardIndex, cbMagicIndex, kinds, k).any();
}

void analyse(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, BYTE k, const tagAnalyseItem& fixedMelds,
             Enumeration mode, AnalyseItemList& out) {
  KindItemList kinds;
  collectKindItems(cbCardIndex, cbMagicIndex, kinds);
  enumerateCombinations(cbCardIndex, cbMagicIndex, kinds, k, fixedMelds, mode, out);
}

}  // namespace HandAnalysis
}  // namespace Zelmo
