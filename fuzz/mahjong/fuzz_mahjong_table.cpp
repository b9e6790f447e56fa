// Random requests into a live mahjong table: raw game messages from any chair, time,
// trustee switches, returning chairs, new deals, and legal moves (a discard of a held
// card, an answer from the offered codes) so the input reaches deep into deals.
// After every step the table's invariants must hold (every wall card accounted for,
// hand sizes, at most one current chair) and every ended deal must sum to zero.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "server/mahjong/MahjongTable.h"

namespace {

using server::mahjong::MahjongTable;
using server::mahjong::TablePhase;

struct NullSink : server::mahjong::ITableSink {
  void sendToChair(word, word, const void*, size_t) override {}
  void sendToAll(word, const void*, size_t) override {}
  void sendScene(word, BYTE, const void*, size_t) override {}
  void onDealEnd(int, const SCORE scores[4]) override {
    if (scores[0] + scores[1] + scores[2] + scores[3] != 0) abort();
  }
  void onReplay(const std::vector<uint8_t>&) override {}
};

struct Input {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  uint8_t byte() { return pos < size ? data[pos++] : 0; }
  bool done() const { return pos >= size; }
};

const word kSubs[] = {1, 3, 4, 5, 6, 7, 8, 2, 9};

void legalMove(MahjongTable& table, Input& in) {
  const uint8_t pick = in.byte();
  if (table.phase() == TablePhase::Turn && !(pick & 0x80)) {
    const std::vector<BYTE> hand = table.hand(table.current());
    if (hand.empty()) return;
    const BYTE card = hand[pick % hand.size()];
    table.onGameMessage(table.current(), 1, &card, 1);
    return;
  }
  for (word chair = 0; chair < 4; ++chair) {
    const dword offer = table.pendingActions(chair);
    if (!offer) continue;
    dword code = 0;
    int skip = pick % 8;
    for (dword bit = 1; bit <= 0x40; bit <<= 1) {
      if ((offer & bit) && skip-- <= 0) {
        code = bit == 0x40 ? 0x20 : bit;
        break;
      }
    }
    const uint8_t bytes[5] = {static_cast<uint8_t>(code), 0, 0, 0, in.byte()};
    table.onGameMessage(chair, 3, bytes, 5);
    return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  uint64_t seed = 0;
  for (int i = 0; i < 8; ++i) seed = seed << 8 | in.byte();
  server::mahjong::TableRules rules;
  rules.ruleBits = in.byte() & 0x3F;
  rules.dealCount = 1 + in.byte() % 16;
  NullSink sink;
  MahjongTable table(rules, 4, seed, sink);
  table.setPrivileged(in.byte() & 3, true);
  table.startDeal();
  while (!in.done()) {
    const uint8_t op = in.byte();
    switch (op % 8) {
      case 0:
        table.advanceTime((in.byte() << 8 | in.byte()) * 4);
        break;
      case 1:
        table.setTrustee(in.byte() & 3, in.byte() & 1);
        break;
      case 2: {
        const word chair = in.byte() % 5;
        const word sub = kSubs[in.byte() % (sizeof(kSubs) / sizeof(kSubs[0]))];
        uint8_t bytes[8];
        const size_t n = in.byte() % 7;
        for (size_t i = 0; i < n; ++i) bytes[i] = in.byte();
        table.onGameMessage(chair, sub, n ? bytes : nullptr, n);
        break;
      }
      case 3:
        table.chairReturned(in.byte() % 5);
        break;
      case 4:
        table.startDeal(seed + in.byte());
        break;
      default:
        legalMove(table, in);
        break;
    }
    if (!table.checkInvariants(nullptr)) abort();
    const bool playing = table.phase() != TablePhase::Free;
    if (playing && table.phase() == TablePhase::Turn && table.current() >= 4) abort();
  }
  return 0;
}
