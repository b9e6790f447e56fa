// Winning-hand decomposition: the candidate melds (kind items) of a hand and the search
// over every combination of them that, with a pair left over, uses up the hand.
// Words: kind item = candidate pung or chow with the indices it would consume (the wild
//   index where a wild card stands in); combination = k kind items taken in ascending
//   item order; eye = the pair that remains.
// The pruned search visits the combinations depth first in the same lexicographic order
// as the plain enumeration and skips only those that cannot succeed: a prefix that
// already runs out of cards, or one that leaves real cards below every later item's
// lowest index that could not form the pair. Candidates made of wild cards alone (an
// all-wild pung or run at any index) all take the same three wild cards, so the pruned
// search handles them once: it finds the other melds a single time and joins each
// all-wild candidate to them, making the joined combinations in combination order
// (merged with the rest by their packed positions, no sort). The pair among the last
// two cards is read off the occupied indices, one compare per 16 of them. Both yield
// the same list in the same order; the plain one is kept for comparison.
// A slot whose card is used up takes a wild card for that combination only; the kind
// items themselves never change, so every combination is judged on its own.
// Limits: k (melds to find) is 1-4; the counters hold at most 14 cards.
#pragma once

#include <cstddef>

#include "Game/Logic/ZelmoCardDefine.h"

namespace Zelmo {
namespace HandAnalysis {

// The fixed array of candidates. A hand of at most 14 cards with at most four of a kind
// yields no more than this (four wild cards, searched); candidates beyond it are dropped.
constexpr size_t KIND_ITEM_CAPACITY = 75;

enum class Enumeration { Pruned, Plain };

struct KindItemList {
  tagKindItem items[KIND_ITEM_CAPACITY];
  size_t count = 0;
};

// Candidate melds of the counters, in index order (pungs of an index before its chows).
void collectKindItems(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, KindItemList& out);

// Appends to the list one item per accepted combination of k kind items: the fixed
// melds copied from the template (its first MAX_WEAVE - k melds), then the
// combination's melds.
void enumerateCombinations(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, const KindItemList& kinds, BYTE k,
                           const tagAnalyseItem& fixedMelds, Enumeration mode, AnalyseItemList& out);

// Whether any combination is accepted: the pruned search, ended at the first hit.
bool completes(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, BYTE k);

// The whole search for k > 0: candidates, then combinations.
void analyse(const BYTE cbCardIndex[MAX_INDEX], BYTE cbMagicIndex, BYTE k, const tagAnalyseItem& fixedMelds,
             Enumeration mode, AnalyseItemList& out);

}  // namespace HandAnalysis
}  // namespace Zelmo
