// Random move logs (as a database could hand them back) re-enacted by the table module:
// the input is split at 0xFE 0xFE into the logs of a room's deals. Re-enacting never
// sends anything to the room, and the table it leaves keeps its invariants (every wall
// card accounted for, hand sizes, at most one current chair).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/mahjong/MahjongTableModule.h"

namespace {

struct QuietHost : server::ITableHost {
  void sendToChair(int, uint16_t, const void*, size_t) override { abort(); }
  void sendToTable(uint16_t, const void*, size_t) override { abort(); }
  void sendScene(int, const void*, size_t) override { abort(); }
  void dealEnded(const std::array<long long, server::kTableChairs>&) override { abort(); }
  void storeReplay(const std::vector<uint8_t>&) override {}
  const server::TableRules& rules() const override { return room; }
  bool chairOnline(int) const override { return true; }
  uint64_t dealSeed() override { return 1; }
  server::TableRules room;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  QuietHost host;
  host.room.ruleBits = data[0];
  host.room.privateRoom = true;
  host.room.dealTotal = 8;
  std::vector<std::vector<uint8_t>> logs(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0xFE && i + 1 < size && data[i + 1] == 0xFE) {
      logs.emplace_back();
      ++i;
      continue;
    }
    logs.back().push_back(data[i]);
  }
  server::mahjong::MahjongTableModule module(host);
  module.restoreDeals(logs);
  std::string why;
  if (!module.table().checkInvariants(&why)) abort();
  return 0;
}
