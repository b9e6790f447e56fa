// The individual mission without a server: the modification record and request
// layouts byte for byte, the agent binding forms, the reply handlers from byte arrays
// (player record updates, sink order and kinds), and short or odd replies.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "engine/core/log_capture.h"
#include "engine/platform/settings.h"
#include "mission_test_support.h"

namespace {

using missiontest::fieldAt;
using missiontest::operateResult;
using missiontest::putU32;
using missiontest::readU32;

// Logs each callback as one line in a shared list and keeps the last record of each type. Texts
// are stored as they come, without conversion.
struct RecordingSink : IGPIndividualMissionSink {
  std::vector<std::string> calls;
  TAG_UserIndividual individual;
  CMD_GP_UserAccountInfo account{};
  void onGPIndividualInfo(int type) override { calls.push_back("info " + std::to_string(type)); }
  void onGPAccountInfo(CMD_GP_UserAccountInfo* p) override {
    account = *p;
    calls.push_back("account");
  }
  void onGPAccountInfoHttpIP(TAG_UserIndividual* p) override {
    individual = *p;
    calls.push_back("texts");
  }
  void onGPIndividualSuccess(int type, const char* text) override {
    calls.push_back("success " + std::to_string(type) + " " + text);
  }
  void onGPIndividualFailure(int type, const char* text) override {
    calls.push_back("failure " + std::to_string(type) + " " + text);
  }
};

// Counts how often the player record reports a change, to tell a reply that updated it from one
// that only reached the sink.
struct CountingObserver : GlobalUserInfoSink {
  int updates = 0;
  void upPlayerInfo() override { ++updates; }
};

// Sets up player 77 with gender 1, a sink, an observer and a fake engine, so that each test drives
// both ends: the mission makes requests and the test supplies the connection and the reply bytes.
class IndividualMissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    missiontest::logOnFixturePlayer(77);
    CGlobalUserInfo::GetInstance()->GetGlobalUserData()->cbGender = 1;
    CGlobalUserInfo::setSink(&observer);
    // Settings are shared by the whole process, so the old value is saved before it is replaced
    // and written back in TearDown.
    savedPassword = engine::Settings::instance().get("WeiXinPassword");
    engine::Settings::instance().set("WeiXinPassword", "SharedPwd");
    mission.setMissionSink(&sink);
  }
  void TearDown() override {
    CGlobalUserInfo::setSink(nullptr);
    engine::Settings::instance().set("WeiXinPassword", savedPassword);
  }

  // Runs the queued request and returns what it sent.
  const missiontest::SentPacket& sendNext() {
    // Requests wait until the connection is up; link() reports it, and the mission then sends the
    // next one in its queue.
    mission.link();
    return mission.fake->sent.back();
  }
  // Builds a reply of a 12-byte head, the user id and the values 5 and 6, followed by one item per
  // pair. An item is size and type as 16-bit values, low byte first, then the text without a
  // terminator: {2, "gps"} becomes 3, 0, 2, 0, 'g', 'p', 's'.
  static std::vector<uint8_t> individualReply(dword userID, const std::vector<std::pair<word, std::string>>& items) {
    std::vector<uint8_t> out;
    putU32(out, userID);
    putU32(out, 5);
    putU32(out, 6);
    for (const auto& [type, text] : items) {
      out.push_back(uint8_t(text.size()));
      out.push_back(uint8_t(text.size() >> 8));
      out.push_back(uint8_t(type));
      out.push_back(uint8_t(type >> 8));
      out.insert(out.end(), text.begin(), text.end());
    }
    return out;
  }

  std::string savedPassword;
  RecordingSink sink;
  CountingObserver observer;
  missiontest::WithFakeEngine<CGPIndividualMission> mission;
  tagGlobalUserData* user = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
};

// The nickname starts at 1, directly behind the gender byte, and the last text takes 879 - 847 =
// 32 bytes. The record has to keep this exact layout, so adding or resizing a field fails here.
TEST(IndividualRecords, ModificationRecordLayout) {
  EXPECT_EQ(sizeof(tagModifyIndividual), 879u);
  EXPECT_EQ(offsetof(tagModifyIndividual, szNickName), 1u);
  EXPECT_EQ(offsetof(tagModifyIndividual, szUserGps), 65u);
  EXPECT_EQ(offsetof(tagModifyIndividual, szMobilePhone), 370u);
  EXPECT_EQ(offsetof(tagModifyIndividual, szText9), 431u);
  EXPECT_EQ(offsetof(tagModifyIndividual, szHeadHttp), 559u);
  EXPECT_EQ(offsetof(tagModifyIndividual, szUserChannel), 815u);
  EXPECT_EQ(offsetof(tagModifyIndividual, szText13), 847u);
}

TEST(IndividualRecords, ModificationItemsFollowTheFixedPartInTypeOrder) {
  tagModifyIndividual record{};
  record.cbGender = 2;
  // Lists the fields in the exact reverse of the order expected below, so the order of the items
  // must come from modification() and not from the order in which they were filled.
  const std::pair<char*, size_t> fields[] = {
      {record.szText13, sizeof record.szText13},   {record.szUserChannel, sizeof record.szUserChannel},
      {record.szHeadHttp, sizeof record.szHeadHttp}, {record.szText9, sizeof record.szText9},
      {record.szText5, sizeof record.szText5},     {record.szText4, sizeof record.szText4},
      {record.szMobilePhone, sizeof record.szMobilePhone}, {record.szText6, sizeof record.szText6},
      {record.szText8, sizeof record.szText8},     {record.szUserGps, sizeof record.szUserGps},
      {record.szUnderWrite, sizeof record.szUnderWrite}, {record.szNickName, sizeof record.szNickName}};
  for (const auto& [field, size] : fields) individual_packet::setText(field, size, "ab");
  std::vector<BYTE> payload = individual_packet::modification(record, 0x01020304, "pw");
  // The fixed part is 1 byte of gender, 4 of user id and 33 of password, 38 in all. Each of the
  // twelve items takes a 4-byte header and 2 bytes of text.
  ASSERT_EQ(payload.size(), 38u + 12 * 6);
  EXPECT_EQ(payload[0], 2);
  EXPECT_EQ(readU32(payload, 1), 0x01020304u);
  EXPECT_EQ(fieldAt(payload, 5, 33), "pw");
  // The order is not ascending: 3 comes before 2, and 8 before 6. Type 11 does not occur among the
  // items sent.
  const word order[] = {1, 3, 2, 8, 6, 7, 4, 5, 9, 10, 12, 13};
  for (size_t i = 0; i < 12; ++i) {
    // The texts are equally long, so items lie 6 bytes apart: for i = 2 the offset is 50, where
    // type 2 is expected.
    size_t at = 38 + i * 6;
    EXPECT_EQ(payload[at] | (payload[at + 1] << 8), 2) << i;
    EXPECT_EQ(payload[at + 2] | (payload[at + 3] << 8), order[i]) << i;
    EXPECT_EQ(payload[at + 4], 'a');
    EXPECT_EQ(payload[at + 5], 'b');
  }
}

TEST(IndividualRecords, TextsAreCutSoTheirTerminatorFits) {
  // Left uninitialised, so the terminator has to come from setText: eleven characters and a zero
  // fill the twelve bytes.
  char field[12];
  individual_packet::setText(field, sizeof field, "1234567890123456");
  EXPECT_EQ(std::string(field), "12345678901");
  CMD_GP_ModifySpreader request = individual_packet::spreader(9, std::string(40, 'p'), std::string(40, 'a'));
  // The same rule with other sizes: the 33-byte password keeps 32 characters and the 32-byte agent
  // text keeps 31.
  EXPECT_EQ(std::string(request.szPassword), std::string(32, 'p'));
  EXPECT_EQ(std::string(request.szSpreader), std::string(31, 'a'));
}

TEST_F(IndividualMissionTest, QueriesSendTheUserIdAndOwnIdForANegativeOne) {
  mission.query(42);
  // Asking opens the connection at once, but the packet goes out only when sendNext() reports the
  // link.
  EXPECT_EQ(mission.fake->connects, 1);
  const missiontest::SentPacket& q = sendNext();
  EXPECT_EQ(q.main, 3);
  EXPECT_EQ(q.sub, 302);
  EXPECT_EQ(q.bytes, (std::vector<uint8_t>{42, 0, 0, 0}));
  // The mission type names the kind of request in progress, 1 for an individual query and 2 for an
  // account query; the sink receives it as the type of an answer.
  EXPECT_EQ(mission.getMissionType(), 1);

  // A negative id is replaced by the player's own, 77, before sending, so the server never sees
  // -1.
  mission.queryAccountInfo(-1);
  const missiontest::SentPacket& a = sendNext();
  EXPECT_EQ(a.sub, 304);
  EXPECT_EQ(a.bytes, (std::vector<uint8_t>{77, 0, 0, 0}));
  EXPECT_EQ(mission.getMissionType(), 2);
}

// A change with no text sends the 38 bytes of gender, id and password and no items, so the length
// alone tells that nothing else is changed.
TEST_F(IndividualMissionTest, GenderChangeIsTheFixedPartAlone) {
  mission.modifyGender(0);
  const missiontest::SentPacket& p = sendNext();
  EXPECT_EQ(p.sub, 303);
  ASSERT_EQ(p.bytes.size(), 38u);
  EXPECT_EQ(p.bytes[0], 0);
  EXPECT_EQ(readU32(p.bytes, 1), 77u);
  EXPECT_EQ(fieldAt(p.bytes, 5, 33), missiontest::kFixturePassword);
  EXPECT_EQ(mission.getMissionType(), 3);
}

TEST_F(IndividualMissionTest, EachChangeSendsItsOneItemWithTheCurrentGender) {
  // Pairs each change method with the item type it must send and the kind it must report. Pointers
  // to members let one loop run them all; the two numbers are independent, as the phone number
  // shows with item type 7 and kind 3.
  struct Case {
    void (CGPIndividualMission::*change)(const std::string&);
    word type;
    int kind;
  } cases[] = {{&CGPIndividualMission::modifyName, 1, 3},
               {&CGPIndividualMission::modifyPhoneNumber, 7, 3},
               {&CGPIndividualMission::modifyUserGps, 2, 3},
               {&CGPIndividualMission::modifyHeadHttp, 10, 5},
               {&CGPIndividualMission::modifyUserChannel, 12, 6}};
  for (const Case& c : cases) {
    (mission.*c.change)("xyz");
    const missiontest::SentPacket& p = sendNext();
    ASSERT_EQ(p.bytes.size(), 38u + 4 + 3) << c.type;
    // The fixed part has a gender byte in every change, so the player's current value, 1 here, has
    // to be filled in.
    EXPECT_EQ(p.bytes[0], 1);
    // The single item starts right behind the fixed part: size at 38, type at 40 and text from 42
    // to the end, with no terminator.
    EXPECT_EQ(p.bytes[38], 3);
    EXPECT_EQ(p.bytes[40], c.type);
    EXPECT_EQ(std::string(p.bytes.begin() + 42, p.bytes.end()), "xyz");
    EXPECT_EQ(mission.getMissionType(), c.kind);
  }
}

TEST_F(IndividualMissionTest, AgentBindingForAnotherUserOrForThePlayer) {
  // The number before the colon is the user to bind and the one behind it the agent. This form
  // sends the password from the settings; without a colon, the player's own id and password go
  // out.
  mission.modifySpreader("123:3");
  const missiontest::SentPacket& other = sendNext();
  EXPECT_EQ(other.sub, 105);
  // The request is 4 bytes of user id, 33 of password and 32 of agent text, 69 in all, which gives
  // the offsets 4 and 37 below.
  ASSERT_EQ(other.bytes.size(), 69u);
  EXPECT_EQ(readU32(other.bytes, 0), 123u);
  EXPECT_EQ(fieldAt(other.bytes, 4, 33), "SharedPwd");
  EXPECT_EQ(fieldAt(other.bytes, 37, 32), "3");
  EXPECT_EQ(mission.getMissionType(), 4);

  mission.modifySpreader("7");
  const missiontest::SentPacket& own = sendNext();
  EXPECT_EQ(readU32(own.bytes, 0), 77u);
  EXPECT_EQ(fieldAt(own.bytes, 4, 33), missiontest::kFixturePassword);
  EXPECT_EQ(fieldAt(own.bytes, 37, 32), "7");
}

TEST_F(IndividualMissionTest, OwnIndividualRecordFillsThePlayerRecord) {
  mission.query(77);
  sendNext();
  // The items come in no particular order, and type 99 is not known: it must be passed over
  // without disturbing the rest. The query went out as 302, but its answer arrives as 301.
  mission.reply(301, individualReply(77, {{11, "10.0.0.9"}, {10, "http://h/i.png"}, {12, "8001"}, {2, "gps"}, {99, "x"}}));
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"texts", "info 1"}));
  EXPECT_EQ(sink.individual.dwUserID, 77u);
  EXPECT_EQ(sink.individual.dwUserStarValue, 5u);
  EXPECT_EQ(sink.individual.dwUserStarCount, 6u);
  EXPECT_EQ(sink.individual.kUserIP, "10.0.0.9");
  EXPECT_EQ(std::string(user->szUserIP), "10.0.0.9");
  EXPECT_EQ(std::string(user->szHeadHttp), "http://h/i.png");
  EXPECT_EQ(std::string(user->szUserChannel), "8001");
  EXPECT_EQ(std::string(user->szUserGps), "gps");
  // Four texts were taken over, yet the observer is told once for the whole record.
  EXPECT_EQ(observer.updates, 1);
  EXPECT_FALSE(mission.fake->alive);  // stop() with nothing waiting disconnects
}

// The id in the reply decides what is updated. 5 is not the player's 77, so the sink gets both
// calls while the record and the observer stay as they were.
TEST_F(IndividualMissionTest, AnotherUsersRecordOnlyReachesTheSink) {
  mission.query(5);
  sendNext();
  mission.reply(301, individualReply(5, {{11, "10.0.0.9"}}));
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"texts", "info 1"}));
  EXPECT_EQ(std::string(user->szUserIP), "");
  EXPECT_EQ(observer.updates, 0);
}

TEST_F(IndividualMissionTest, RecordWithoutTextsAndOverlongItems) {
  mission.query(77);
  sendNext();
  // An IP text of 33 bytes is longer than its 32 and is passed over.
  mission.reply(301, individualReply(77, {{11, std::string(33, '1')}, {3, "under"}}));
  // The text of type 3 alone does not lead to a "texts" call and the IP was dropped, so only the
  // info call remains.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"info 1"}));
  EXPECT_EQ(std::string(user->szUserIP), "");
}

TEST_F(IndividualMissionTest, AccountRecordOfThePlayer) {
  // Laid out by hand at fixed offsets without padding: the two 64-bit amounts start at 195 and
  // 203, and the gender byte at 211 ends the 212-byte record.
  std::vector<uint8_t> reply(212, 0);
  reply[0] = 0x34;
  reply[1] = 0x12;
  reply[2] = 77;
  reply[6] = 8;
  reply[22] = 9;
  reply[30] = 1;
  std::memcpy(&reply[67], "WeiXinabc", 9);
  // The server sends the nickname in GBK and the player record holds UTF-8, so these two
  // characters grow from 4 bytes to 6 on the way.
  std::memcpy(&reply[99], "\xD6\xD0\xCE\xC4", 4);  // GBK text
  std::memcpy(&reply[163], "1.2.3.4", 7);
  reply[195] = 10;
  reply[203] = 0xFE;
  for (int i = 204; i < 211; ++i) reply[i] = 0xFF;  // -2
  reply[211] = 1;
  mission.queryAccountInfo(-1);
  sendNext();
  mission.reply(304, reply);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"account"}));
  EXPECT_EQ(missiontest::value(sink.account.dwUserID), 77u);
  // Bytes 0x34, 0x12 read low byte first give 0x1234. The checks from here on look at the shared
  // record, which is filled because the reply carries the player's own id.
  EXPECT_EQ(missiontest::value(user->wFaceWord), 0x1234);
  EXPECT_EQ(missiontest::value(user->dwLogonValue1), 8u);
  EXPECT_EQ(missiontest::value(user->dwLogonValue2), 9u);
  EXPECT_EQ(missiontest::value(user->dwSpreaderID), 1u);
  EXPECT_EQ(std::string(user->szAccounts), "WeiXinabc");
  EXPECT_EQ(std::string(user->szNickName), "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(std::string(user->szUserIP), "1.2.3.4");
  EXPECT_EQ(missiontest::value(user->lUserScore), 10);
  EXPECT_EQ(missiontest::value(user->lUserInsure), -2);
  EXPECT_EQ(missiontest::value(user->cbGender), 1);
  EXPECT_EQ(observer.updates, 1);
}

TEST_F(IndividualMissionTest, ShortRecordRepliesAreRefused) {
  engine::LogCapture log;
  mission.query(77);
  sendNext();
  // One byte less than the 12-byte head of an individual reply; the account reply below is
  // likewise one short of its 212.
  mission.reply(301, std::vector<uint8_t>(11, 0));
  mission.queryAccountInfo(77);
  mission.reply(304, std::vector<uint8_t>(211, 0));
  EXPECT_TRUE(sink.calls.empty());
  // The refused replies were all zeros, so an id that is still 77 shows that nothing was copied
  // from them.
  EXPECT_EQ(missiontest::value(user->dwUserID), 77u);
  EXPECT_TRUE(log.contains("refused"));
}

TEST_F(IndividualMissionTest, NameChangeSuccessShowsTheNewNickname) {
  mission.modifyName("NewName");
  sendNext();
  // A result holds just a code and a text, not the changed value. The mission therefore has to
  // remember what it asked for and write that into the player record when the answer is a success.
  mission.reply(900, operateResult(0, "ok"));
  EXPECT_EQ(std::string(user->szNickName), "NewName");
  EXPECT_EQ(missiontest::value(user->cbGender), 1);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"success 3 ok"}));
  EXPECT_EQ(observer.updates, 1);
}

TEST_F(IndividualMissionTest, SuccessTakesOverGenderPhoneGpsAndChannel) {
  mission.modifyGender(0);
  mission.modifyPhoneNumber("13800000000");
  mission.modifyUserGps("1.5,2.5");
  mission.modifyUserChannel("8002");
  sendNext();  // each success's stop() sends the next change
  // The replies do not say which change they answer, so each one is matched with the change sent
  // last. This works because the next change goes out only after the previous result.
  for (int i = 0; i < 4; ++i) mission.reply(900, operateResult(0, ""));
  EXPECT_EQ(mission.fake->sent.size(), 4u);
  tagIndividualUserData* individual = CGlobalUserInfo::GetInstance()->GetIndividualUserData();
  EXPECT_EQ(missiontest::value(user->cbGender), 0);
  // The phone number and GPS text go into the individual record, the gender and channel into the
  // global one.
  EXPECT_EQ(std::string(individual->szMobilePhone), "13800000000");
  EXPECT_EQ(std::string(individual->szUserGps), "1.5,2.5");
  EXPECT_EQ(std::string(user->szUserGps), "");  // the global GPS text comes from the individual reply only
  EXPECT_EQ(std::string(user->szUserChannel), "8002");
  EXPECT_EQ(sink.calls.back(), "success 6 ");
}

// The success is passed on with its own kind, 5, but the player record keeps its old head image
// and the observer is not told.
TEST_F(IndividualMissionTest, HeadImageSuccessChangesNothing) {
  mission.modifyHeadHttp("http://new/head.png");
  sendNext();
  mission.reply(900, operateResult(0, "ok"));
  EXPECT_EQ(std::string(user->szHeadHttp), "");
  EXPECT_EQ(observer.updates, 0);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"success 5 ok"}));
}

TEST_F(IndividualMissionTest, FailureAgentResultAndTheKindOfEachAnswer) {
  mission.modifySpreader("3");
  mission.modifyName("n");
  sendNext();
  // An agent result has a 12-byte head before its text: a result of 0, the user id 77 and the
  // agent 3, each 32 bits with the low byte first.
  std::vector<uint8_t> agent = {0, 0, 0, 0, 77, 0, 0, 0, 3, 0, 0, 0};
  missiontest::putText(agent, "bound");
  mission.reply(520, agent);  // stop() sends the name change next
  ASSERT_EQ(mission.fake->sent.size(), 2u);
  // A failure also ends the current request. It is reported with kind 3 because the name change is
  // now in progress, no longer the agent change with kind 4.
  mission.reply(901, operateResult(2, "refused"));
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"success 4 bound", "failure 3 refused"}));
  // The remembered name must be dropped on failure, so the record still has its empty nickname.
  EXPECT_EQ(std::string(user->szNickName), "");
  EXPECT_EQ(observer.updates, 0);
}

TEST_F(IndividualMissionTest, ShortResultsAreIgnoredAndTheConversationGoesOn) {
  mission.modifyName("n");
  sendNext();
  // Three bytes cannot hold the four-byte result code, the next reply is empty, and 11 bytes are
  // one short of the agent result's head.
  mission.reply(900, {0, 0, 0});
  mission.reply(901, {});
  mission.reply(520, std::vector<uint8_t>(11, 0));
  EXPECT_TRUE(sink.calls.empty());
  // An ignored reply does not end the request, so the connection stays up and the proper result
  // below is still matched with the name change.
  EXPECT_TRUE(mission.fake->alive);
  // A text that runs to the end of the payload is handed over up to there.
  std::vector<uint8_t> unterminated = {0, 0, 0, 0, 'o', 'k'};
  mission.reply(900, unterminated);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"success 3 ok"}));
}

}  // namespace
