// The deal's move log: the literal bytes of each entry, a round trip, and logs cut short
// or naming an unknown entry refused (the log comes back from the database).
#include <gtest/gtest.h>

#include <set>

#include "server/mahjong/MoveLog.h"

namespace mahjong_test {
namespace {

using namespace server::mahjong;

std::vector<uint8_t> sampleLog() {
  std::vector<uint8_t> log;
  appendStart(log, 0x0102030405060708ull);
  const uint8_t request[] = {0x20, 0, 0, 0, 0x05};
  appendRequest(log, 2, 3, request, sizeof request);
  appendTrustee(log, 3, true);
  appendTime(log, 1500);
  appendRequest(log, 1, 6, nullptr, 0);
  return log;
}

TEST(MoveLog, EntriesHaveTheirLiteralBytes) {
  const std::vector<uint8_t> expected = {
      1, 8, 7, 6, 5, 4, 3, 2, 1,               // start, seed
      2, 2, 3, 0, 5, 0, 0x20, 0, 0, 0, 0x05,   // request: chair, sub, length, bytes
      3, 3, 1,                                 // trustee: chair, on
      4, 0xDC, 0x05, 0, 0,                     // time: 1500 ms
      2, 1, 6, 0, 0, 0};                       // request without bytes
  EXPECT_EQ(sampleLog(), expected);
}

TEST(MoveLog, ReadsBackWhatWasWritten) {
  std::vector<MoveEntry> entries;
  ASSERT_TRUE(readMoveLog(sampleLog(), entries));
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].kind, MoveEntry::Start);
  EXPECT_EQ(entries[0].seed, 0x0102030405060708ull);
  EXPECT_EQ(entries[1].kind, MoveEntry::Request);
  EXPECT_EQ(entries[1].chair, 2);
  EXPECT_EQ(entries[1].sub, 3);
  EXPECT_EQ(entries[1].bytes, (std::vector<uint8_t>{0x20, 0, 0, 0, 0x05}));
  EXPECT_EQ(entries[2].kind, MoveEntry::Trustee);
  EXPECT_TRUE(entries[2].on);
  EXPECT_EQ(entries[3].ms, 1500u);
  EXPECT_TRUE(entries[4].bytes.empty());
  EXPECT_TRUE(readMoveLog({}, entries));
  EXPECT_TRUE(entries.empty());
}

TEST(MoveLog, LogCutInsideAnEntryOrWithAnUnknownOneIsRefused) {
  const std::vector<uint8_t> log = sampleLog();
  const std::set<size_t> boundaries = {0, 9, 20, 23, 28, log.size()};
  for (size_t n = 0; n <= log.size(); ++n) {
    std::vector<MoveEntry> entries;
    const std::vector<uint8_t> cut(log.begin(), log.begin() + static_cast<long>(n));
    EXPECT_EQ(readMoveLog(cut, entries), boundaries.count(n) == 1) << n;
  }
  std::vector<MoveEntry> entries;
  EXPECT_FALSE(readMoveLog({0}, entries));
  EXPECT_FALSE(readMoveLog({5, 0, 0, 0, 0}, entries));
  std::vector<uint8_t> longer = {2, 0, 1, 0, 0xFF, 0xFF, 1, 2};  // a length past the end
  EXPECT_FALSE(readMoveLog(longer, entries));
}

}  // namespace
}  // namespace mahjong_test
