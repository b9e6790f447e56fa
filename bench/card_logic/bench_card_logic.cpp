// Time per call of the card logic: hand analysis and waiting-card search on typical and
// on the worst hands found (three and four wild cards among dense runs, many candidate
// melds), and the claim tests. Each hand analysis shows beside its time, from the same
// run, the plain enumeration of the same hand (the unpruned reference that yields the
// same list) and the cost per decomposition found.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Game/Logic/CGameLogic.h"
#include "Game/Logic/HandAnalysis.h"

namespace {

using Zelmo::MAX_INDEX;

struct Hand {
  BYTE counts[MAX_INDEX] = {};
  BYTE magicIndex = MAX_INDEX;
};

Hand handOf(std::vector<BYTE> cards, BYTE wildCard = 0) {
  Hand h;
  for (BYTE c : cards) h.counts[(c >> 4) * 9 + (c & 0x0F) - 1]++;
  if (wildCard != 0) h.magicIndex = static_cast<BYTE>((wildCard >> 4) * 9 + (wildCard & 0x0F) - 1);
  return h;
}

// Complete, no wild card: 123m 456s 789p 111z 55z.
const Hand kTypical =
    handOf({0x01, 0x02, 0x03, 0x14, 0x15, 0x16, 0x27, 0x28, 0x29, 0x31, 0x31, 0x31, 0x35, 0x35});
// Complete with one wild card (7z) standing in a run.
const Hand kOneWild =
    handOf({0x01, 0x03, 0x37, 0x14, 0x15, 0x16, 0x27, 0x28, 0x29, 0x31, 0x31, 0x31, 0x35, 0x35}, 0x37);
// The slowest hand found by search: 4455566677p and four wild cards, 1150 decompositions.
const Hand kWorst =
    handOf({0x24, 0x24, 0x25, 0x25, 0x25, 0x26, 0x26, 0x26, 0x27, 0x27, 0x37, 0x37, 0x37, 0x37}, 0x37);
// The slowest hands found with three wild cards: 33344455566m, 614 decompositions; and
// one that is slow in the search rather than in its list.
const Hand kWorstThree =
    handOf({0x03, 0x03, 0x03, 0x04, 0x04, 0x04, 0x05, 0x05, 0x05, 0x06, 0x06, 0x37, 0x37, 0x37}, 0x37);
const Hand kThreeWildsSearch =
    handOf({0x03, 0x03, 0x03, 0x04, 0x04, 0x05, 0x05, 0x05, 0x06, 0x06, 0x12, 0x37, 0x37, 0x37}, 0x37);
// The hand with the longest list: 5556667788p and four wild cards, 1,419 decompositions.
const Hand kLongestList =
    handOf({0x25, 0x25, 0x25, 0x26, 0x26, 0x26, 0x27, 0x27, 0x28, 0x28, 0x37, 0x37, 0x37, 0x37}, 0x37);
// The slowest hand found that is not complete: four wild cards beside runs and pungs.
const Hand kWorstIncomplete =
    handOf({0x16, 0x16, 0x16, 0x17, 0x18, 0x18, 0x18, 0x32, 0x33, 0x36, 0x37, 0x37, 0x37, 0x37}, 0x37);
// The slowest waiting hands found (13 cards, three wild cards among runs).
const Hand kTingWorst =
    handOf({0x03, 0x04, 0x05, 0x05, 0x06, 0x07, 0x27, 0x28, 0x28, 0x29, 0x37, 0x37, 0x37}, 0x37);
const Hand kTingWorstOneSuit =
    handOf({0x03, 0x04, 0x04, 0x04, 0x05, 0x05, 0x05, 0x06, 0x06, 0x06, 0x07, 0x37, 0x37}, 0x37);

Zelmo::CGameLogic& logicFor(const Hand& hand) {
  Zelmo::CGameLogic* logic = Zelmo::CGameLogic::Instance();
  logic->SetMagicIndex(hand.magicIndex);
  return *logic;
}

// Microseconds per call of fn: the best of five rounds of ~10 ms each, so that a burst
// of load on the shared machine does not make the figure.
template <typename Fn>
double microsecondsPerCall(Fn&& fn) {
  double best = 0;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    int calls = 0;
    double seconds = 0;
    do {
      fn();
      calls++;
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (seconds < 0.01);
    const double us = seconds * 1e6 / calls;
    if (round == 0 || us < best) best = us;
  }
  return best;
}

void analyseCard(benchmark::State& state, const Hand& hand) {
  Zelmo::CGameLogic& logic = logicFor(hand);
  Zelmo::AnalyseItemList items;
  items.reserve(2048);
  auto pruned = [&] {
    items.clear();
    benchmark::DoNotOptimize(logic.AnalyseCard(hand.counts, nullptr, 0, items));
  };
  for (auto _ : state) pruned();
  const double decompositions = static_cast<double>(items.size());

  // The same run's figures side by side: this search, the plain enumeration.
  Zelmo::tagAnalyseItem fixed;
  std::memset(&fixed, 0, sizeof(fixed));
  Zelmo::AnalyseItemList plainItems;
  const double us = microsecondsPerCall(pruned);
  const double plainUs = microsecondsPerCall([&] {
    plainItems.clear();
    Zelmo::HandAnalysis::analyse(hand.counts, hand.magicIndex, 4, fixed,
                                 Zelmo::HandAnalysis::Enumeration::Plain, plainItems);
    benchmark::DoNotOptimize(plainItems.data());
  });
  state.counters["decompositions"] = decompositions;
  state.counters["us"] = us;
  state.counters["plain_us"] = plainUs;
  state.counters["x_plain"] = us > 0 ? plainUs / us : 0;
  state.counters["ns_per_item"] = decompositions > 0 ? us * 1e3 / decompositions : 0;
}

void plainEnumeration(benchmark::State& state, const Hand& hand) {
  Zelmo::tagAnalyseItem fixed;
  std::memset(&fixed, 0, sizeof(fixed));
  Zelmo::AnalyseItemList items;
  for (auto _ : state) {
    items.clear();
    Zelmo::HandAnalysis::analyse(hand.counts, hand.magicIndex, 4, fixed,
                                 Zelmo::HandAnalysis::Enumeration::Plain, items);
    benchmark::DoNotOptimize(items.data());
  }
}

void tingCards(benchmark::State& state, const Hand& hand) {
  Zelmo::CGameLogic& logic = logicFor(hand);
  std::vector<BYTE> waits;
  for (auto _ : state) {
    logic.getTingCardHZ(hand.counts, nullptr, 0, waits);
    benchmark::DoNotOptimize(waits.data());
  }
  state.counters["waits"] = static_cast<double>(waits.size());
}

BENCHMARK_CAPTURE(analyseCard, typical, kTypical);
BENCHMARK_CAPTURE(analyseCard, one_wild, kOneWild);
BENCHMARK_CAPTURE(analyseCard, worst_three_wilds, kWorstThree);
BENCHMARK_CAPTURE(analyseCard, three_wilds_search, kThreeWildsSearch);
BENCHMARK_CAPTURE(analyseCard, worst_four_wilds, kWorst);
BENCHMARK_CAPTURE(analyseCard, longest_list_four_wilds, kLongestList);
BENCHMARK_CAPTURE(analyseCard, worst_incomplete, kWorstIncomplete);
BENCHMARK_CAPTURE(plainEnumeration, typical, kTypical);
BENCHMARK_CAPTURE(plainEnumeration, worst_four_wilds, kWorst)->Unit(benchmark::kMillisecond);
// A typical waiting hand: 23m 456s 789p 111z 55z waits on 1m and 4m.
const Hand kTingTypical =
    handOf({0x02, 0x03, 0x14, 0x15, 0x16, 0x27, 0x28, 0x29, 0x31, 0x31, 0x31, 0x35, 0x35});
BENCHMARK_CAPTURE(tingCards, typical, kTingTypical);
BENCHMARK_CAPTURE(tingCards, worst_three_wilds, kTingWorst);
BENCHMARK_CAPTURE(tingCards, worst_two_wilds_one_suit, kTingWorstOneSuit);

void claimTests(benchmark::State& state) {
  const Hand hand = handOf({0x02, 0x03, 0x05, 0x05, 0x05, 0x14, 0x14, 0x16, 0x27, 0x28, 0x29, 0x31, 0x31});
  Zelmo::CGameLogic& logic = logicFor(hand);
  BYTE card = 0x01;
  for (auto _ : state) {
    dword mask = logic.EstimateEatCard(hand.counts, card) | logic.EstimatePengCard(hand.counts, card) |
                 logic.EstimateGangCard(hand.counts, card);
    benchmark::DoNotOptimize(mask);
    card = card == 0x09 ? 0x01 : static_cast<BYTE>(card + 1);
  }
}
BENCHMARK(claimTests);

void gangSearch(benchmark::State& state) {
  const Hand hand = handOf({0x05, 0x05, 0x05, 0x05, 0x14, 0x16, 0x27, 0x28, 0x29, 0x31});
  const Zelmo::CMD_WeaveItem melds[] = {{0x08, 0x31, 1, 2}};
  Zelmo::CGameLogic& logic = logicFor(hand);
  Zelmo::tagGangCardResult result;
  for (auto _ : state) benchmark::DoNotOptimize(logic.AnalyseGangCard(hand.counts, melds, 1, result));
}
BENCHMARK(gangSearch);

void sortHand(benchmark::State& state) {
  const BYTE hand[14] = {0x29, 0x37, 0x01, 0x15, 0x33, 0x08, 0x21, 0x12, 0x37, 0x05, 0x19, 0x24, 0x02, 0x31};
  Zelmo::CGameLogic& logic = logicFor(handOf({}, 0x37));
  BYTE work[14];
  for (auto _ : state) {
    std::memcpy(work, hand, sizeof(work));
    benchmark::DoNotOptimize(logic.SortCardList(work, 14));
  }
}
BENCHMARK(sortHand);

}  // namespace

BENCHMARK_MAIN();
