// The room-card selling mission without a server: the sale and query bytes, the list
// decoded, results with converted, empty and malformed texts, and a sale followed by
// a query on one connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLib/Platform/PFKernel/CGSellItemMission.h"
#include "engine/core/log_capture.h"
#include "mission_test_support.h"

namespace {

using missiontest::operateResult;

// Copies every result and list into its own vectors, so the assertions can run after the mission
// has finished with the pointer it passed in.
struct RecordingSink : CGSellItemMissionSink {
  std::vector<std::pair<int, std::string>> results;
  std::vector<CMD_GP_BackSellOderList> lists;
  void onGPSellTimeResoult(int code, std::string text) override { results.push_back({code, text}); }
  void onGPBackSellOderList(CMD_GP_BackSellOderList* p) override { lists.push_back(*p); }
};

class SellItemMissionTest : public ::testing::Test {
 protected:
  void SetUp() override { mission.setMissionSink(&sink); }
  RecordingSink sink;
  missiontest::WithFakeEngine<CGSellItemMission> mission;
};

// The count 0x0105 has two different non-zero low bytes, so it must appear as 5, 1, 0, 0 in the
// packet and a wrong byte order would show.
CMD_GP_SellItem sale() {
  CMD_GP_SellItem s;
  s.dwUserID = 1;
  s.kPassword = "pw";
  s.dwTargetUserID = 2;
  s.dwItemType = 1;
  s.dwItemCount = 0x0105;
  return s;
}

TEST_F(SellItemMissionTest, SaleThenQueryOnOneConnection) {
  mission.sellItem(sale());
  // Asked for while the sale is still waiting for its link. The mission has to queue it: there is
  // one connect, and after link() only the sale has been sent.
  mission.GetSellRecordList(-2);
  EXPECT_EQ(mission.fake->connects, 1);
  mission.link();
  ASSERT_EQ(mission.fake->sent.size(), 1u);
  const missiontest::SentPacket& s = mission.fake->sent[0];
  EXPECT_EQ(s.main, 3);
  EXPECT_EQ(s.sub, 1103);
  // 32-bit fields are little-endian: user 1, password length 2, the two password bytes without a
  // terminator, then target 2, type 1 and the count, 22 bytes in all.
  EXPECT_EQ(s.bytes, (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 'p', 'w', 2, 0, 0, 0, 1, 0, 0, 0, 5, 1, 0, 0}));
  // The reply to the sale releases the queued query on the same connection. Its text is the GBK
  // form of one Chinese character and must reach the sink as the UTF-8 bytes E4 B8 AD.
  mission.reply(900, operateResult(0, "\xD6\xD0"));
  ASSERT_EQ(mission.fake->sent.size(), 2u);
  EXPECT_EQ(mission.fake->sent[1].sub, 1104);
  // The argument -2 as a 32-bit two's complement value, low byte first.
  EXPECT_EQ(mission.fake->sent[1].bytes, (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_TRUE(mission.fake->alive);

  CMD_GP_BackSellOderList list;
  CMD_GP_BackSellOderItem item;
  item.iDestUserID = 2;
  item.iOderValue = 1;
  item.iItemCount = 5;
  item.kDestNickName = "\xD6\xD0";
  item.kTime.wDay = 22;
  // Two entries with a variable-length name each; checking the second proves that decoding moved
  // past the first by the right number of bytes.
  list.kList = {item, item};
  datastream stream;
  list.StreamValue(stream, true);
  mission.reply(1104, std::vector<uint8_t>(stream.data(), stream.data() + stream.size()));
  // With nothing left in the queue the mission ends the connection.
  EXPECT_FALSE(mission.fake->alive);

  ASSERT_EQ(sink.results.size(), 1u);
  EXPECT_EQ(sink.results[0], (std::pair<int, std::string>{0, "\xE4\xB8\xAD"}));
  ASSERT_EQ(sink.lists.size(), 1u);
  ASSERT_EQ(sink.lists[0].kList.size(), 2u);
  EXPECT_EQ(sink.lists[0].kList[1].iItemCount, 5);
  // Names inside the list keep their GBK bytes, unlike the result text, which is converted before
  // it is passed on.
  EXPECT_EQ(sink.lists[0].kList[1].kDestNickName, "\xD6\xD0");
  EXPECT_EQ(missiontest::value(sink.lists[0].kList[1].kTime.wDay), 22);
}

TEST_F(SellItemMissionTest, EmptyListAndEmptyTexts) {
  mission.GetSellRecordList(1);
  mission.link();
  // Four zero bytes are an entry count of 0; the sink is still called, with an empty list.
  mission.reply(1104, {0, 0, 0, 0});
  mission.reply(901, operateResult(12, ""));
  mission.reply(900, {3, 0, 0, 0});  // no text at all
  ASSERT_EQ(sink.lists.size(), 1u);
  EXPECT_TRUE(sink.lists[0].kList.empty());
  EXPECT_EQ(sink.results, (std::vector<std::pair<int, std::string>>{{12, ""}, {3, ""}}));
}

TEST_F(SellItemMissionTest, MalformedResultsAreRefusedWithoutReadingPastThePayload) {
  engine::LogCapture log;
  mission.sellItem(sale());
  mission.GetSellRecordList(1);
  mission.link();
  // Three bytes cannot hold the 32-bit code, so no result is reported, yet the reply still counts
  // as the sale's answer and the query goes out as the second packet.
  mission.reply(900, {0, 0, 0});                       // shorter than the code
  EXPECT_EQ(mission.fake->sent.size(), 2u);            // the conversation goes on
  // The code 1 is complete here, but the text has no closing zero, so the whole result is dropped
  // instead of being passed on with a guessed length.
  mission.reply(901, {1, 0, 0, 0, 'a', 'b', 'c'});     // no terminator
  EXPECT_TRUE(sink.results.empty());
  EXPECT_TRUE(log.contains("malformed operation result"));
}

}  // namespace
