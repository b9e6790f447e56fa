// Arbitrary hands and card lists through the card logic: nothing may crash or read out
// of bounds, and the pruned decomposition search must yield the plain enumeration's list.
#include <cstdlib>
#include <cstring>

#include "Game/Logic/CGameLogic.h"
#include "Game/Logic/HandAnalysis.h"

namespace {

// Builds counters from the input: a hand is at most 14 cards, any split across indices.
size_t readHand(const uint8_t* data, size_t size, BYTE counts[Zelmo::MAX_INDEX]) {
  std::memset(counts, 0, Zelmo::MAX_INDEX);
  size_t used = 0, total = 0;
  while (used < size && total < 14) {
    counts[data[used] % Zelmo::MAX_INDEX]++;
    used++;
    total++;
  }
  return used;
}

void checkSameLists(const BYTE counts[Zelmo::MAX_INDEX], BYTE magic, BYTE k) {
  Zelmo::HandAnalysis::KindItemList kinds;
  Zelmo::HandAnalysis::collectKindItems(counts, magic, kinds);
  if (kinds.count > 40) return;  // the plain enumeration would be too slow for fuzzing
  Zelmo::tagAnalyseItem fixed;
  std::memset(&fixed, 0, sizeof(fixed));
  Zelmo::AnalyseItemList pruned, plain;
  Zelmo::HandAnalysis::enumerateCombinations(counts, magic, kinds, k, fixed, Zelmo::HandAnalysis::Enumeration::Pruned,
                                             pruned);
  Zelmo::HandAnalysis::enumerateCombinations(counts, magic, kinds, k, fixed, Zelmo::HandAnalysis::Enumeration::Plain,
                                             plain);
  if (pruned.size() != plain.size()) std::abort();
  for (size_t i = 0; i < pruned.size(); i++) {
    if (std::memcmp(&pruned[i], &plain[i], sizeof(Zelmo::tagAnalyseItem)) != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static Zelmo::CGameLogic* logic = Zelmo::CGameLogic::Instance();
  logic->SetMagicIndex(data[0] % 35);
  const BYTE meldCount = data[1] % 6;
  Zelmo::CMD_WeaveItem melds[5];
  for (BYTE w = 0; w < 5; w++) {
    melds[w].dwKind = 1u << (data[2] % 14);
    melds[w].cbCard = static_cast<BYTE>(data[2] + w * 17);
    melds[w].cbOpen = 0;
    melds[w].wProvider = 0;
  }
  BYTE counts[Zelmo::MAX_INDEX];
  const size_t used = readHand(data + 3, size - 3, counts);

  Zelmo::AnalyseItemList items;
  logic->AnalyseCard(counts, melds, meldCount, items);
  std::vector<BYTE> waits;
  logic->getTingCardHZ(counts, melds, meldCount, waits);
  Zelmo::tagGangCardResult gang;
  logic->AnalyseGangCard(counts, melds, meldCount, gang);
  const BYTE n = logic->GetCardCount(counts);
  if (n >= 2 && (n - 2) % 3 == 0) checkSameLists(counts, logic->GetMagicIndex(), static_cast<BYTE>((n - 2) / 3));

  // The rest of the input as a raw card list.
  const uint8_t* rest = data + 3 + used;
  const size_t restSize = size - 3 - used;
  BYTE list[20] = {};
  const BYTE listCount = static_cast<BYTE>(restSize < 20 ? restSize : 20);
  std::memcpy(list, rest, listCount);
  logic->SortCardList(list, listCount);
  if (listCount > 0) {
    logic->RemoveValueCard(list, listCount, list + listCount / 2, static_cast<BYTE>(listCount - listCount / 2));
    logic->RemoveValueCardAll(list, listCount, list[0]);
    logic->EstimateEatCard(counts, list[0]);
    BYTE cards[4];
    logic->GetWeaveCard(1u << (list[0] % 14), list[listCount - 1], cards);
  }
  BYTE fromCounts[Zelmo::MAX_COUNT];
  logic->SwitchToCardData(counts, fromCounts);
  logic->SwitchToCardIndex(list, listCount, counts);
  return 0;
}
