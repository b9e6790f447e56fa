// The wire records as bytes: what the table sends is what the client reads at each
// offset, and the stream records keep their field order.
#include <gtest/gtest.h>

#include "Game/Protocol/CMD_Zelmo.h"
#include "Game/Protocol/ZelmoStreamRecords.h"
#include "tests/server/mahjong/table_fixture.h"

namespace mahjong_test {
namespace {

// Searches from the newest message back, matching the addressee exactly: a message to everyone is
// found under kAll, not under a chair number. The pointer leads into the sink's own list, which
// may move when it grows, so use it before the next action that sends. Null means no such message,
// hence the ASSERT_NE after each call.
const Sent* lastSent(const TableFixture& t, word chair, word sub) {
  for (auto it = t.sink.sent.rbegin(); it != t.sink.sent.rend(); ++it) {
    if (it->sub == sub && it->chair == chair) return &*it;
  }
  return nullptr;
}

TEST(Records, DiscardDrawAndNotifyBytes) {
  TableFixture t("claims.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  const Sent* draw = lastSent(t, 0, Zelmo::SUB_S_SEND_CARD);
  ASSERT_NE(draw, nullptr);
  // A card byte has its suit in the high half and its rank in the low half, so the 9m drawn here
  // is 0x09 and a 5s is 0x15.
  EXPECT_EQ(draw->bytes, (std::vector<uint8_t>{0x09, 0, 0, 0, 0, 0x00, 0x00, 0}));
  ASSERT_TRUE(t.discard(0, "5m"));
  const Sent* out = lastSent(t, kAll, Zelmo::SUB_S_OUT_CARD);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->bytes, (std::vector<uint8_t>{0x00, 0x00, 0x05}));
  const Sent* notify = lastSent(t, 1, Zelmo::SUB_S_OPERATE_NOTIFY);
  ASSERT_NE(notify, nullptr);
  // Multi-byte fields go low byte first. The mask 6 is 2 + 4, two offers in one message, neither
  // of them the pung, which is 8.
  EXPECT_EQ(notify->bytes, (std::vector<uint8_t>{0x00, 0x00, 0x06, 0, 0, 0, 0x05}));
  ASSERT_TRUE(t.operate(1, 0));
  ASSERT_TRUE(t.operate(2, Zelmo::kActPung));
  const Sent* result = lastSent(t, kAll, Zelmo::SUB_S_OPERATE_RESULT);
  ASSERT_NE(result, nullptr);
  // Nine bytes: the claiming chair 2 and the providing chair 0 as two bytes each, the pung code 8
  // as four, then the 5m.
  EXPECT_EQ(result->bytes, (std::vector<uint8_t>{0x02, 0x00, 0x00, 0x00, 0x08, 0, 0, 0, 0x05}));
}

TEST(Records, GameStartCarriesTheReceiversHandInTheFirstSlot) {
  TableFixture t("claims.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  const Sent* start = lastSent(t, 2, Zelmo::SUB_S_GAME_START);
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(start->bytes.size(), 72u);
  EXPECT_EQ(start->bytes[4], 0);   // banker
  EXPECT_EQ(start->bytes[6], 0);   // current
  const std::vector<BYTE> hand = cards("1m 3m 55m 7m 9m 3s 5s 7s 3p 5p 7p 9p");
  // Chair 2's 13 cards stand at offset 12 although it is not chair 0. Offsets 12 to 67 have room
  // for four hands of 14, so the loop below starts at the first hand's unused 14th place.
  EXPECT_EQ(std::vector<uint8_t>(start->bytes.begin() + 12, start->bytes.begin() + 25), hand);
  for (int i = 25; i < 68; ++i) EXPECT_EQ(start->bytes[i], 0) << i;  // nothing of the others
  // 52 is four hands of 13: the banker's 14th card is not yet taken off the wall in this count.
  EXPECT_EQ(start->bytes[68], 108 - 52);
  EXPECT_EQ(start->bytes[69], 0);
  EXPECT_EQ(start->bytes[70], 0);
  EXPECT_EQ(start->bytes[71], 0);
}

TEST(Records, GameEndFieldsSitWhereTheSettlementReadsThem) {
  TableFixture t("hu.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.discard(0, "5s"));
  // Leaves chair 3's offer as the one still open, so its win below settles the claim.
  t.passAllBut({3});
  ASSERT_TRUE(t.operate(3, Zelmo::kActHu));
  const Sent* end = lastSent(t, kAll, Zelmo::SUB_S_GAME_END);
  ASSERT_NE(end, nullptr);
  const std::vector<uint8_t>& b = end->bytes;
  ASSERT_EQ(b.size(), 405u);
  EXPECT_EQ(b[3], 14);                                        // chair 3's card count
  // The hu rights are four bytes per chair from offset 68, so chair 3's begins at 68 + 3 * 4 = 80.
  // Chair 0's mark is in the top byte of its own value.
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 68, b.begin() + 72), (std::vector<uint8_t>{0, 0, 0, 1}));  // chair 0 fed
  EXPECT_EQ(b[80], 0x01);                                     // chair 3's hu right
  // Scores are signed eight-byte values, low byte first: -2 is 0xFE followed by seven 0xFF, the
  // last at offset 107.
  EXPECT_EQ(b[100], 0xFE);                                    // part A of chair 0: -2
  EXPECT_EQ(b[107], 0xFF);
  // Chair 3's total lies three eight-byte scores after offset 132, and its +2 balances the -2 of
  // chair 0.
  EXPECT_EQ(b[132 + 24], 0x02);                               // total of chair 3
  EXPECT_EQ(b[256], 0);                                       // not drawn
  EXPECT_EQ(b[403], 0);                                       // no birds
  const Sent* hu = lastSent(t, kAll, Zelmo::SUB_S_CHI_HU);
  ASSERT_NE(hu, nullptr);
  // Winner 3, provider 0, the 5s, then the same right value 1 that the game end has at offset 80.
  EXPECT_EQ(hu->bytes, (std::vector<uint8_t>{3, 0, 0, 0, 0x15, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Records, TrusteeAndStartUpWinBytes) {
  TableFixture t("startup.wall", kBirdRules);
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.operate(1, Zelmo::kActHu));
  const Sent* shown = lastSent(t, kAll, Zelmo::SUB_S_XIAO_HU);
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->bytes.size(), 21u);
  // Chair 1 as two bytes, a four-byte value, the count 13 and the first card, 2m. The header takes
  // 7 bytes, leaving 14 of the 21 for cards.
  EXPECT_EQ(std::vector<uint8_t>(shown->bytes.begin(), shown->bytes.begin() + 8),
            (std::vector<uint8_t>{1, 0, 4, 0, 0, 0, 13, 0x02}));
  t.table->setTrustee(3, true);
  const Sent* trustee = lastSent(t, kAll, Zelmo::SUB_S_TRUSTEE);
  ASSERT_NE(trustee, nullptr);
  // The on flag comes first, then the chair as two bytes.
  EXPECT_EQ(trustee->bytes, (std::vector<uint8_t>{1, 3, 0}));
}

TEST(Records, ReplayRecordWritesItsFieldsInOrder) {
  Zelmo::ZelmoGameRecord record;
  Zelmo::ZelmoGameRecordPlayer player;
  player.dwUserID = 0x01020304;
  player.kNickName = "ab";
  player.kHandCard = {0x11, 0x12};
  record.kPlayers.push_back(player);
  Zelmo::ZelmoGameRecordOperateResult step;
  step.cbActionType = Zelmo::RECORD_STEP_MELD;
  step.wOperateUser = 2;
  step.wProvideUser = 1;
  step.dwOperateCode = Zelmo::kActPung;
  step.cbOperateCard = 0x25;
  record.kAction.push_back(step);
  record.dwGameRule = 6;
  record.dwBanker = 3;
  record.cbMagicCard = 0x15;
  datastream stream;
  record.StreamValue(stream, true);
  // Lists and strings begin with a four-byte count, so the empty head is just four zeros. A step
  // takes 1 + 2 + 2 + 4 + 1 = 10 bytes.
  const std::vector<uint8_t> expected = {
      1, 0, 0, 0,                           // players
      4, 3, 2, 1,                           // user id
      0, 0, 0, 0,                           // head (empty)
      2, 0, 0, 0, 'a', 'b',                 // nickname
      2, 0, 0, 0, 0x11, 0x12,               // hand
      1, 0, 0, 0,                           // steps
      1, 2, 0, 1, 0, 8, 0, 0, 0, 0x25,      // a pung by chair 2 from chair 1
      6, 0, 0, 0, 3, 0, 0, 0,               // rule bits, banker
      0x15};                                // wild card
  // Compared before the record is read back, because reading uses up the stream.
  EXPECT_EQ(std::vector<uint8_t>(stream.data(), stream.data() + stream.size()), expected);
  Zelmo::ZelmoGameRecord back;
  back.StreamValue(stream, false);
  ASSERT_EQ(back.kPlayers.size(), 1u);
  EXPECT_EQ(back.kPlayers[0].kNickName, "ab");
  ASSERT_EQ(back.kAction.size(), 1u);
  EXPECT_EQ(back.kAction[0].cbOperateCard, 0x25);
  EXPECT_EQ(back.cbMagicCard, 0x15);
}

TEST(Records, ClientRequestRecordSizes) {
  // Four bytes of code and one of card with no padding; default alignment would make it 8.
  EXPECT_EQ(sizeof(Zelmo::CMD_C_OperateCard), 5u);
  Zelmo::CMD_C_OperateCard operate = {0x10, 0x07};
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&operate);
  EXPECT_EQ(std::vector<uint8_t>(p, p + 5), (std::vector<uint8_t>{0x10, 0, 0, 0, 0x07}));
}

}  // namespace
}  // namespace mahjong_test
