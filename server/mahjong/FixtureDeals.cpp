/*
 * Plays a room's deals on a real table with nobody connected: a sink gathers the results while
 * every chair is on trustee and the clock is pushed forward by hand. The deal seeds come from one
 * generator, so equal arguments give equal deals.
 */
#include "server/mahjong/FixtureDeals.h"

#include "server/mahjong/MahjongTable.h"

namespace server {
namespace mahjong {
namespace {

// Keeps the last replay and the scores of each deal; sends nothing anywhere.
class CollectingSink : public ITableSink {
 public:
  void sendToChair(word, word, const void*, size_t) override {}
  void sendToAll(word, const void*, size_t) override {}
  void sendScene(word, BYTE, const void*, size_t) override {}
  void onDealEnd(int, const SCORE scores[4]) override {
    FixtureDeal deal;
    // The deal takes the replay delivered last, so the table has to deliver the full replay before
    // it reports the deal's end.
    deal.replay = replay_;
    for (int chair = 0; chair < 4; ++chair) deal.scores.push_back(static_cast<int>(scores[chair]));
    deals.push_back(deal);
  }
  void onReplay(const std::vector<uint8_t>& bytes) override { replay_ = bytes; }

  std::vector<FixtureDeal> deals;

 private:
  std::vector<uint8_t> replay_;
};

// A deal has at most a few hundred decisions; each trustee decision takes a second.
constexpr int kMaxSecondsPerDeal = 2000;

}  // namespace

std::vector<FixtureDeal> fixtureDeals(const std::vector<uint32_t>& userIds, const std::vector<std::string>& nicknames,
                                      uint32_t ruleBits, uint64_t seed, int dealCount) {
  CollectingSink sink;
  TableRules rules;
  rules.ruleBits = ruleBits;
  rules.dealCount = dealCount;
  MahjongTable table(rules, 4, seed, sink);
  for (word chair = 0; chair < 4; ++chair) {
    table.setPlayer(chair, chair < userIds.size() ? userIds[chair] : 0,
                    chair < nicknames.size() ? nicknames[chair] : std::string());
  }
  WallRandom seeds(seed);
  for (int deal = 0; deal < dealCount; ++deal) {
    if (!table.startDeal(seeds.next())) break;
    for (word chair = 0; chair < 4; ++chair) table.setTrustee(chair, true);
    // Each pass advances one trustee delay, enough for a waiting chair to act. If the cap is
    // reached first, the phase is not Free, the next startDeal refuses and the outer loop stops.
    for (int second = 0; second < kMaxSecondsPerDeal && table.phase() != TablePhase::Free; ++second)
      table.advanceTime(kTrusteeDelayMs);
  }
  return sink.deals;
}

}  // namespace mahjong
}  // namespace server
