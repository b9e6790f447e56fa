// The notice, shop, in-game-server and face missions without a server: request bytes
// (the 32-byte key, the shop query and order stream, the user id), answers reported
// with their own keys, the order results through the lobby's hooks, and replies of
// the wrong size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLib/Platform/PFKernel/CGPFaceMission.h"
#include "GameLib/Platform/PFKernel/CGPShopInfoMission.h"
#include "GameLib/Platform/PFKernel/CGPublicNoticMission.h"
#include "GameLib/Platform/PFKernel/CGUserInGameServerInfo.h"
#include "engine/core/log_capture.h"
#include "mission_test_support.h"

namespace {

using missiontest::fieldAt;
using missiontest::operateResult;
using missiontest::readU32;

// Drives the notice, shop and in-game-server missions through a fake socket engine, so no network
// is involved. A test asks its questions first; link() then lets the first packet out, and each
// reply() ends the question in flight so that the next one is sent. Once the last question is
// answered the mission disconnects, which the tests read from fake->alive. Shop order results
// leave through static hooks instead of the sink, so that fixture has to clear them.
struct NoticeSink : CGPublicNoticMissionSink {
  std::vector<std::string> answers;
  void onGPPublicNoticeResult(std::string key, int code, const char* text) override {
    answers.push_back(key + " " + std::to_string(code) + " " + text);
  }
};

TEST(PublicNoticMission, KeysAskedInARowAreAnsweredWithTheirOwnKeys) {
  NoticeSink sink;
  missiontest::WithFakeEngine<CGPublicNoticMission> mission;
  mission.setMissionSink(&sink);
  mission.PublicNotice("SystemNotice");
  mission.PublicNotice("Missing");
  mission.link();
  // This refers into the sent vector, which may reallocate when a reply lets the next packet out,
  // so it is read only before the first reply.
  const missiontest::SentPacket& first = mission.fake->sent.at(0);
  EXPECT_EQ(first.main, 3);
  EXPECT_EQ(first.sub, 500);
  ASSERT_EQ(first.bytes.size(), 32u);
  EXPECT_EQ(fieldAt(first.bytes, 0, 32), "SystemNotice");
  EXPECT_EQ(first.bytes[31], 0);
  mission.reply(501, operateResult(0, "hello|world"));
  EXPECT_EQ(fieldAt(mission.fake->sent.at(1).bytes, 0, 32), "Missing");
  // Neither reply carries a key, just a code and a text; the key reported is that of the question
  // being answered. Both 501 and 901 are taken as answers.
  mission.reply(901, operateResult(1, ""));
  EXPECT_EQ(sink.answers, (std::vector<std::string>{"SystemNotice 0 hello|world", "Missing 1 "}));
  EXPECT_FALSE(mission.fake->alive);
}

TEST(PublicNoticMission, LongKeysAreSentAsTheirFirst32Bytes) {
  std::string key(40, 'k');
  // Marks the last byte that is kept, index 31, to show that the field gives no place to a
  // terminator.
  key[31] = 'z';
  CMD_GP_QueryNotice request = CGPublicNoticMission::noticeRequest(key);
  // The length is given because a full field has no zero at which reading would stop.
  EXPECT_EQ(std::string(request.szKeyName, 32), key.substr(0, 32));
  CMD_GP_QueryNotice exact = CGPublicNoticMission::noticeRequest(std::string(32, 'e'));
  EXPECT_EQ(std::string(exact.szKeyName, 32), std::string(32, 'e'));
}

TEST(PublicNoticMission, ShortAndUnterminatedReplies) {
  engine::LogCapture log;
  NoticeSink sink;
  missiontest::WithFakeEngine<CGPublicNoticMission> mission;
  mission.setMissionSink(&sink);
  mission.PublicNotice("A");
  mission.PublicNotice("B");
  mission.link();
  // Two bytes cannot hold the four-byte code, so the sink hears nothing, yet question "A" is over
  // and "B" goes out as the second packet.
  mission.reply(501, {0, 0});
  EXPECT_TRUE(sink.answers.empty());
  EXPECT_EQ(mission.fake->sent.size(), 2u);
  // Code 0 followed by "xy" without a zero: the text ends where the reply ends.
  mission.reply(501, {0, 0, 0, 0, 'x', 'y'});
  EXPECT_EQ(sink.answers, (std::vector<std::string>{"B 0 xy"}));
  EXPECT_TRUE(log.contains("notice reply of 2 bytes refused"));
}

struct ShopSink : CGShopInfoMissionSink {
  std::vector<CMD_GP_BackShopInfo> lists;
  // Starts as true so that the false expected later can come only from the callback.
  bool aliveDuringCall = true;
  CGPShopInfoMission* mission = nullptr;
  void onGPShopInfoListResult(CMD_GP_BackShopInfo* p) override {
    lists.push_back(*p);
    aliveDuringCall = mission->isAlive();
  }
};

class ShopInfoMissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // User ID 9 and the fixture password are what the list query is expected to carry.
    missiontest::logOnFixturePlayer(9);
    sink.mission = &mission;
    mission.setMissionSink(&sink);
    CGPShopInfoMission::setResultHooks({[this](const std::string& t) { notices.push_back(t); }, [this] { ++refreshes; }});
  }
  // The hooks belong to the class and capture this fixture, so they must be emptied before it is
  // destroyed.
  void TearDown() override { CGPShopInfoMission::setResultHooks({}); }

  ShopSink sink;
  std::vector<std::string> notices;
  int refreshes = 0;
  missiontest::WithFakeEngine<CGPShopInfoMission> mission;
};

TEST_F(ShopInfoMissionTest, ListQueryAndItsAnswer) {
  engine::LogCapture log;
  mission.GetShopInfoList();
  mission.link();
  const missiontest::SentPacket& q = mission.fake->sent.at(0);
  EXPECT_EQ(q.sub, 1100);
  // Four bytes of user ID and a 33-byte password field make 37.
  ASSERT_EQ(q.bytes.size(), 37u);
  EXPECT_EQ(readU32(q.bytes, 0), 9u);
  EXPECT_EQ(fieldAt(q.bytes, 4, 33), missiontest::kFixturePassword);

  CMD_GP_BackShopInfo info;
  for (auto& v : info.kItemValue) v = {1, 2};
  info.kItemText[0] = {"a", "b"};
  datastream stream;
  // With true the record writes itself into the stream. The reply is thus built by the same
  // StreamValue that defines the layout, and the test checks a round trip, not fixed bytes.
  info.StreamValue(stream, true);
  mission.reply(1101, std::vector<uint8_t>(stream.data(), stream.data() + stream.size()));
  ASSERT_EQ(sink.lists.size(), 1u);
  EXPECT_EQ(sink.lists[0].kItemValue[5], (std::vector<int>{1, 2}));
  EXPECT_EQ(sink.lists[0].kItemText[0], (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(sink.aliveDuringCall);  // stopped before the sink hears of it
  EXPECT_TRUE(log.contains("CGPShopInfoMission::Net_ShopInfoList"));
}

TEST_F(ShopInfoMissionTest, OrderReportResultsShowTheTextAndRefreshAfterSuccess) {
  CMD_GP_UpShopOder order;
  order.dwUserID = 9;
  order.dwItemType = 1;
  order.dwAmount = 600;
  order.kOderText1 = "o1";
  order.kOderText3 = "o3";
  mission.UpShopOder(order);
  // Ordered twice so that a question is in flight for each of the two replies below.
  mission.UpShopOder(order);
  mission.link();
  const missiontest::SentPacket& sent = mission.fake->sent.at(0);
  EXPECT_EQ(sent.sub, 1102);
  // Numbers are little-endian, so 600 = 0x0258 is sent as 58 02 00 00. Each text is a four-byte
  // length and its bytes without a terminator; the unset texts after "o1" and after "o3" appear as
  // a length of zero.
  EXPECT_EQ(sent.bytes, (std::vector<uint8_t>{9, 0, 0, 0, 1, 0, 0, 0, 0x58, 2, 0, 0, 2, 0, 0, 0, 'o', '1', 0, 0, 0, 0, 2,
                                              0, 0, 0, 'o', '3', 0, 0, 0, 0}));
  // D6 D0 is one Chinese character in GBK; the notice hook receives it as the UTF-8 bytes E4 B8
  // AD.
  mission.reply(900, operateResult(0, "\xD6\xD0"));
  mission.reply(901, operateResult(1, "no"));
  EXPECT_EQ(notices, (std::vector<std::string>{"\xE4\xB8\xAD", "no"}));
  // Both texts are shown, but only the result with code 0 triggers a refresh.
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(mission.fake->alive);
}

TEST_F(ShopInfoMissionTest, OrderReportsQueuedInARowAreEachSentOnce) {
  // The two orders differ in amount and text, so one sent twice or overwritten by the other while
  // waiting would be noticed.
  CMD_GP_UpShopOder first;
  first.dwAmount = 100;
  first.kOderText1 = "first";
  CMD_GP_UpShopOder second;
  second.dwAmount = 200;
  second.kOderText1 = "second";
  mission.UpShopOder(first);
  mission.UpShopOder(second);
  mission.link();
  mission.reply(900, operateResult(0, "ok"));
  // The answer to the first order is enough to send the second, which stays unanswered here.
  ASSERT_EQ(mission.fake->sent.size(), 2u);
  CMD_GP_UpShopOder read[2];
  for (int i = 0; i < 2; ++i) {
    const std::vector<uint8_t>& bytes = mission.fake->sent[i].bytes;
    datastream stream(bytes.data(), bytes.size());
    // With false the record reads itself back from the bytes that were sent.
    read[i].StreamValue(stream, false);
  }
  EXPECT_EQ(read[0].dwAmount, 100u);
  EXPECT_EQ(read[0].kOderText1, "first");
  EXPECT_EQ(read[1].dwAmount, 200u);
  EXPECT_EQ(read[1].kOderText1, "second");
}

TEST_F(ShopInfoMissionTest, ShortResultIsRefused) {
  engine::LogCapture log;
  mission.UpShopOder(CMD_GP_UpShopOder());
  mission.link();
  // One byte is too short for the four-byte code, so neither hook runs.
  mission.reply(900, {1});
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(refreshes, 0);
  EXPECT_TRUE(log.contains("order result of 1 bytes refused"));
}

struct InGameSink : ICGUserInGameServerInfoSink {
  std::vector<dword> servers;
  int failures = 0;
  // push_back takes a reference, which a packed field must not be bound to, so value() hands it a
  // copy.
  void onUserInGameServerID(CMD_GP_InGameSeverID* p) override { servers.push_back(missiontest::value(p->LockServerID)); }
  void onUserInGameServerIDFailure() override { ++failures; }
};

TEST(UserInGameServerInfo, AnswersOfEightBytesReachTheSink) {
  InGameSink sink;
  missiontest::WithFakeEngine<CGUserInGameServerInfo> mission;
  mission.setMissionSink(&sink);
  // The two low bytes differ, so the expected 3, 2, 0, 0 proves the byte order of the request.
  mission.PerformInGameServerID(0x0203);
  mission.link();
  EXPECT_EQ(mission.fake->sent.at(0).sub, 305);
  EXPECT_EQ(mission.fake->sent.at(0).bytes, (std::vector<uint8_t>{3, 2, 0, 0}));
  // Two 32-bit numbers; the second, 7, is the LockServerID the sink records.
  mission.reply(305, {1, 0, 0, 0, 7, 0, 0, 0});
  EXPECT_EQ(sink.servers, (std::vector<dword>{7}));
  EXPECT_EQ(sink.failures, 0);
  EXPECT_FALSE(mission.fake->alive);
}

// Found in review: a reply of the wrong size was ignored and the question waited for
// ever on an open connection, holding back every later question.
TEST(UserInGameServerInfo, AnAnswerOfTheWrongSizeEndsTheQuestionAsAFailure) {
  // Seven, nine and zero bytes surround the exact size of eight. For the empty reply the helper
  // passes a null data pointer.
  for (const std::vector<uint8_t>& reply : {std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0},
                                            std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 9}, std::vector<uint8_t>{}}) {
    engine::LogCapture log;
    InGameSink sink;
    missiontest::WithFakeEngine<CGUserInGameServerInfo> mission;
    mission.setMissionSink(&sink);
    mission.PerformInGameServerID(5);
    // A second question is queued to show that a refused reply does not block those behind it.
    mission.PerformInGameServerID(6);
    mission.link();
    mission.reply(305, reply);
    EXPECT_TRUE(sink.servers.empty()) << reply.size();
    EXPECT_EQ(sink.failures, 1) << reply.size();
    EXPECT_TRUE(log.contains("in-game server reply of " + std::to_string(reply.size()) + " bytes refused"));
    ASSERT_EQ(mission.fake->sent.size(), 2u) << "the next question goes out";
    EXPECT_EQ(mission.fake->sent[1].bytes, (std::vector<uint8_t>{6, 0, 0, 0}));
    // Eight zero bytes are a well-formed answer and reach the sink as server 0.
    mission.reply(305, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(sink.servers, (std::vector<dword>{0}));
    EXPECT_FALSE(mission.fake->alive);
  }
}

TEST(FaceMission, IsOnlyBuilt) {
  CGPFaceMission face("127.0.0.1", 1);
  // Construction alone opens no connection; the port is merely kept.
  EXPECT_FALSE(face.isAlive());
  EXPECT_EQ(face.getPort(), 1);
}

}  // namespace
