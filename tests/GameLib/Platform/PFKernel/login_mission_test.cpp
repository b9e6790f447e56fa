// The login mission: request layouts byte for byte, each reply handler fed with byte
// arrays (success, failure, finish, update notice, match details and sign-ups, the
// list records, malformed and unknown messages), and the whole conversation against
// the reference login server: a first logon that registers, a second that logs on,
// the server list inserted then updated, a connect failure reported once.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameLib/Platform/PFKernel/CGPLoginMission.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "bridge/JniFun.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "tests/GameLib/Platform/PFKernel/plaza_fake_host.h"
#include "tests/GameLib/Platform/PFKernel/plaza_server.h"

namespace {

// Packed wire fields are read by value (a reference to one may be misaligned).
template <class T>
T value(T v) {
  return v;
}

using Bytes = std::vector<uint8_t>;

// Each callback becomes one string in a single vector, so one comparison with an expected list
// checks which callbacks ran, how often and in what order.
struct RecordingLoginSink : IGPLoginMissionSink {
  std::vector<std::string> events;
  void onGPLoginSuccess() override { events.push_back("success"); }
  void onGPLoginComplete() override { events.push_back("complete"); }
  void onGPLoginFailure(unsigned int code, const char* text) override {
    // Code 3 with text 玩 is recorded as "failure 3 玩". The space after the code lets the server
    // tests match the prefix "failure 1 " without also accepting a code such as 10.
    events.push_back("failure " + std::to_string(code) + " " + text);
  }
  void onGPError(int code) override { events.push_back("error " + std::to_string(code)); }
};

// The counters are not reset within a test, so a test that holds two conversations compares
// running totals.
struct CountingListSink : IServerListDataSink {
  int inserts = 0, updates = 0, finishes = 0;
  void OnGameItemInsert(CGameListItem*) override { ++inserts; }
  void OnGameItemUpdate(CGameListItem*) override { ++updates; }
  void OnGameItemFinish() override { ++finishes; }
};

// Writes little-endian, low byte first: 0x1234 becomes 34 12. The put helpers don't check bounds,
// so the buffer must already be large enough.
void put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8);
}
void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// The value is made unsigned before shifting, so a negative number such as -123456789012 is
// written as its two's complement bytes.
void put64(Bytes& b, size_t at, long long v) {
  for (int i = 0; i < 8; ++i) b[at + i] = uint8_t(static_cast<unsigned long long>(v) >> (8 * i));
}
// Copies the characters without a terminator. The callers rely on a zero-filled buffer, where the
// byte after the text already ends it.
void putText(Bytes& b, size_t at, const std::string& text) { std::memcpy(&b[at], text.data(), text.size()); }

// A success reply: fixed fields, then the nickname bytes and their terminator.
Bytes successReply(const std::string& gbkNickName) {
  // 85 fixed bytes, the nickname and one zero. An empty nickname gives 86 bytes, the shortest
  // reply the mission accepts; the four GBK bytes of 玩家 give 90.
  Bytes b(85 + gbkNickName.size() + 1, 0);
  put16(b, 0, 0x1234);
  put32(b, 2, 10086);
  put32(b, 6, 0xA1A2A3A4);
  put32(b, 22, 0xB1B2B3B4);
  put32(b, 30, 1);
  b[34] = 0x5A;
  put64(b, 35, -123456789012LL);
  put64(b, 43, 42);
  b[51] = 1;
  // Twelve characters from offset 53 end at 65; the zeros from there up to the nickname at 85
  // terminate the account name.
  putText(b, 53, "WeiXinunion1");
  putText(b, 85, gbkNickName);
  return b;
}

// The arguments are id then kind, but the record holds the kind at offset 0 and the id at offset
// 6. Swapping them would file the server under the wrong key.
Bytes serverRecord(word id, word kind, dword online) {
  Bytes b(sizeof(tagGameServer), 0);
  put16(b, 0, kind);
  put16(b, 6, id);
  put32(b, 32, online);
  return b;
}

// The match id starts at offset 2, right after the 16-bit server id, with no padding between them.
Bytes matchRecord(word server, dword matchId) {
  Bytes b(sizeof(tagGameMatch), 0);
  put16(b, 0, server);
  put32(b, 2, matchId);
  return b;
}

// A list reply is its records back to back with no leading count, so joining the byte arrays gives
// a complete payload.
Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class LoginMissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    // Records left by an earlier test would turn expected inserts into updates, so the list is
    // emptied before the counting sink is attached.
    CServerListData::purge();
    CServerListData::shared()->SetServerListDataSink(&listSink);
    CGlobalUserInfo::GetInstance()->ResetUserInfoData();
    // The fake host writes through a pointer to hostCalls, a member of this fixture, so TearDown
    // has to uninstall it before the fixture is destroyed.
    bridge::JniFun::setHostCalls(std::make_unique<plazatest::FakeHost>(&hostCalls));
    // No server is needed on port 1: the tests of this fixture call the mission's socket events
    // themselves.
    mission = std::make_unique<CGPLoginMission>("127.0.0.1", 1);
    mission->setMissionSink(&sink);
  }
  void TearDown() override {
    // The mission is destroyed first, while the sink it points to, the host and the list are all
    // still there.
    mission.reset();
    bridge::JniFun::setHostCalls(nullptr);
    CServerListData::purge();
  }
  // Taking the payload by value gives the handler its own writable buffer of exactly the given
  // size. An empty payload is passed as a null pointer with size 0, so the handlers of empty
  // messages must not touch the data.
  bool read(int main, int sub, Bytes payload) {
    return mission->onEventTCPSocketRead(main, sub, payload.empty() ? nullptr : payload.data(), int(payload.size()));
  }

  RecordingLoginSink sink;
  CountingListSink listSink;
  std::vector<std::string> hostCalls;
  std::unique_ptr<CGPLoginMission> mission;
};

// Pins the offsets: version at 0, password at 37, account at 70, logon kind at 102, 106 bytes in
// all. A change in packing or in a field's width shifts the later fields and fails the comparison.
TEST(LoginRecords, LogonAccountsBytesAsTheServerReadsThem) {
  CMD_GP_LogonAccounts r;
  // The whole record is zeroed first, so the fields the test doesn't set compare equal to the
  // zeros in the expected bytes.
  std::memset(&r, 0, sizeof r);
  r.dwPlazaVersion = 2000;
  std::memcpy(r.szPassword, "pw", 3);
  std::memcpy(r.szAccounts, "WeiXinu1", 9);
  r.wLogonKind = 3;
  Bytes bytes(sizeof r);
  std::memcpy(bytes.data(), &r, sizeof r);
  Bytes expected(106, 0);
  put32(expected, 0, 2000);
  putText(expected, 37, "pw");
  putText(expected, 70, "WeiXinu1");
  put16(expected, 102, 3);
  EXPECT_EQ(bytes, expected);
}

// The account sits at 106 here, not at 70 as in the logon record, and the kind is a single byte,
// the last of 238, where the logon record uses 16 bits. The two layouts can't share offsets.
TEST(LoginRecords, RegisterAccountsBytesAsTheServerReadsThem) {
  CMD_GP_RegisterAccounts r;
  std::memset(&r, 0, sizeof r);
  r.dwPlazaVersion = 2000;
  std::memcpy(r.szPassword, "pw", 3);
  std::memcpy(r.szAccounts, "WeiXinu1", 9);
  std::memcpy(r.szNickName, "nick", 5);
  r.cbRegisterKind = 3;
  Bytes bytes(sizeof r);
  std::memcpy(bytes.data(), &r, sizeof r);
  Bytes expected(238, 0);
  put32(expected, 0, 2000);
  putText(expected, 37, "pw");
  putText(expected, 106, "WeiXinu1");
  putText(expected, 138, "nick");
  expected[237] = 3;
  EXPECT_EQ(bytes, expected);
}

// The values are chosen to expose narrowing: the logon values have their top bit set, and the
// score doesn't fit in 32 bits and is negative.
TEST_F(LoginMissionTest, SuccessFillsThePlayerRecordAndConvertsTheNickName) {
  const std::string gbk = "\xCD\xE6\xBC\xD2";  // "玩家" in GBK
  EXPECT_TRUE(read(1, 100, successReply(gbk)));
  CGlobalUserInfo* info = CGlobalUserInfo::GetInstance();
  const tagGlobalUserData* user = info->GetGlobalUserData();
  EXPECT_EQ(user->wFaceWord, 0x1234);
  EXPECT_EQ(user->dwUserID, 10086u);
  EXPECT_EQ(user->dwLogonValue1, 0xA1A2A3A4u);
  EXPECT_EQ(user->dwLogonValue2, 0xB1B2B3B4u);
  EXPECT_EQ(user->dwSpreaderID, 1u);
  EXPECT_EQ(user->cbLogonByte, 0x5A);
  EXPECT_EQ(user->lUserScore, -123456789012LL);
  EXPECT_EQ(user->lUserInsure, 42);
  EXPECT_EQ(user->cbGender, 1);
  EXPECT_STREQ(user->szAccounts, "WeiXinunion1");
  EXPECT_STREQ(user->szNickName, "玩家");
  EXPECT_EQ(sink.events, (std::vector<std::string>{"success"}));
}

TEST_F(LoginMissionTest, SuccessWithAnEmptyNickNameLeavesItEmpty) {
  // An old name is stored first, so the test fails if the handler skips an empty nickname instead
  // of overwriting with it.
  CGlobalUserInfo::GetInstance()->setNickName("old");
  EXPECT_TRUE(read(1, 100, successReply("")));
  EXPECT_STREQ(CGlobalUserInfo::GetInstance()->getNickName(), "");
}

TEST_F(LoginMissionTest, MalformedLogonRepliesAreRefusedWithoutReadingPastThem) {
  Bytes unterminated = successReply("abc");
  // Removes the final zero: 85 + 3 + 1 = 89 bytes become 88, leaving a nickname that runs to the
  // end of the payload with nothing to stop a string read.
  unterminated.pop_back();
  Bytes failureWithoutTerminator = {1, 0, 0, 0, 'x'};
  Bytes shortNotice = {0, 0, 0, 0, 0};
  struct Case {
    int sub;
    Bytes payload;
  } cases[] = {{100, Bytes(84, 0)}, {100, Bytes(85, 0)}, {100, unterminated}, {101, Bytes(3, 0)},
               {101, failureWithoutTerminator}, {200, shortNotice}, {106, Bytes(3, 0)}};
  engine::LogCapture capture;
  for (const Case& c : cases) EXPECT_FALSE(read(1, c.sub, c.payload)) << c.sub << " size " << c.payload.size();
  EXPECT_TRUE(sink.events.empty());
  // The unterminated reply carries user id 10086, so an id that is still 0 shows that a reply is
  // checked before anything is copied into the player record.
  EXPECT_EQ(CGlobalUserInfo::GetInstance()->getUserID(), 0u);
}

TEST_F(LoginMissionTest, FailureReportsCodeAndConvertedText) {
  Bytes b(4, 0);
  put32(b, 0, 3);
  // The text starts right after the four-byte code and arrives in GBK; the sink must receive it as
  // UTF-8.
  b.insert(b.end(), {0xCD, 0xE6, 0});  // "玩" in GBK
  EXPECT_TRUE(read(1, 101, b));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"failure 3 玩"}));
}

TEST_F(LoginMissionTest, FinishCompletesThenTellsTheRecordsObserver) {
  struct Observer : GlobalUserInfoSink {
    std::vector<std::string>* events;
    void LoginSucess() override { events->push_back("LoginSucess"); }
  } observer;
  // The observer writes to the same vector as the mission's sink, so the expected list also proves
  // the order: the mission's sink first, then the player record's observer.
  observer.events = &sink.events;
  CGlobalUserInfo::setSink(&observer);
  EXPECT_TRUE(read(1, 102, {}));
  // The observer is a local reached through a static pointer, so it is detached before it goes out
  // of scope.
  CGlobalUserInfo::setSink(nullptr);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"complete", "LoginSucess"}));
  EXPECT_FALSE(mission->isAlive());
}

TEST_F(LoginMissionTest, UpdateNoticeOpensTheWebViewAndDoesNotEndTheConversation) {
  Bytes b(6, 0);
  // The address starts at offset 6, behind six bytes that are left zero here, and ends with its
  // own zero.
  b.insert(b.end(), {'h', 't', 't', 'p', ':', '/', '/', 'u', 0});
  EXPECT_TRUE(read(1, 200, b));
  EXPECT_EQ(hostCalls, (std::vector<std::string>{"showWebView 'http://u'"}));
  EXPECT_TRUE(sink.events.empty());
}

TEST_F(LoginMissionTest, AcceptedLogonSubsAndUnknownCommands) {
  EXPECT_TRUE(read(1, 103, {}));
  EXPECT_TRUE(read(1, 107, Bytes(5, 0)));
  EXPECT_TRUE(read(2, 100, Bytes(38, 0)));
  for (int sub : {300, 301, 302}) EXPECT_TRUE(read(2, sub, Bytes(8, 0)));
  // The capture starts after the accepted messages, so the count of 3 covers just the refusals: an
  // unknown sub under main 1, one under main 2, and an unknown main 3. Each returns false and logs
  // one assertion.
  engine::LogCapture capture;
  EXPECT_FALSE(read(1, 104, {}));
  EXPECT_FALSE(read(2, 103, {}));
  EXPECT_FALSE(read(3, 100, {}));
  EXPECT_EQ(capture.assertCount(), 3);
}

// One kind and two servers are new, which makes three inserts. Server 1 sent again with 9 players
// online is found by its id and makes one update, not a fourth insert.
TEST_F(LoginMissionTest, ListsAreWholeRecordsInsertedOrUpdatedByKey) {
  Bytes kind(sizeof(tagGameKind), 0);
  put16(kind, 6, 308);
  EXPECT_TRUE(read(2, 101, kind));
  EXPECT_TRUE(read(2, 104, concat({serverRecord(1, 308, 5), serverRecord(2, 308, 0)})));
  EXPECT_TRUE(read(2, 104, serverRecord(1, 308, 9)));
  EXPECT_EQ(listSink.inserts, 3);
  EXPECT_EQ(listSink.updates, 1);
  CServerListData* list = CServerListData::shared();
  EXPECT_EQ(value(list->SearchGameServer(1)->m_GameServer.dwOnLineCount), 9u);
  // The kind was read before its servers, so each server record could be linked to the kind item
  // with id 308.
  EXPECT_EQ(list->SearchGameServer(2)->m_pGameKindItem, list->SearchGameKind(308));
  engine::LogCapture capture;
  // These sizes are not whole numbers of records. Such a list is refused as a whole rather than
  // read up to the last complete record, so the server count stays at 2.
  EXPECT_FALSE(read(2, 101, Bytes(81, 0)));
  EXPECT_FALSE(read(2, 104, Bytes(109, 0)));
  EXPECT_FALSE(read(2, 105, Bytes(100, 0)));
  EXPECT_EQ(list->GetGameServerCount(), 2u);
  EXPECT_TRUE(read(2, 200, {}));
  EXPECT_EQ(listSink.finishes, 1);
}

// Server 7 isn't in the list, but the reader must still step over its record, or the next ones
// would be read from the wrong offset. Servers 2 and 1 come in reverse order to show that matching
// goes by id, not by position.
TEST_F(LoginMissionTest, MatchRecordForAnUnknownServerIsSkippedAndTheNextReadInPlace) {
  read(2, 104, concat({serverRecord(1, 308, 0), serverRecord(2, 308, 0)}));
  EXPECT_TRUE(read(2, 105, concat({matchRecord(7, 70), matchRecord(2, 20), matchRecord(1, 10)})));
  CServerListData* list = CServerListData::shared();
  EXPECT_EQ(value(list->SearchGameServer(1)->m_GameMatch.dwMatchID), 10u);
  EXPECT_EQ(value(list->SearchGameServer(2)->m_GameMatch.dwMatchID), 20u);
}

TEST_F(LoginMissionTest, SignUpListMarksServersWhoseMatchIdMatches) {
  read(2, 104, concat({serverRecord(1, 308, 0), serverRecord(2, 308, 0), serverRecord(3, 308, 0)}));
  read(2, 105, concat({matchRecord(1, 10), matchRecord(2, 20)}));
  // 32 bytes hold three ten-byte records, and the last two bytes are ignored. This differs from
  // the server and match lists, which refuse a partial record.
  Bytes signups(10 * 3 + 2, 0);  // three whole records and a partial tail
  put16(signups, 0, 1), put32(signups, 2, 10);
  // Server 1 is signed up for match 10, which is its own, and gets marked. Server 2's entry names
  // match 99 while its match is 20, so it stays unmarked. Server 9 doesn't exist and is passed
  // over.
  put16(signups, 10, 2), put32(signups, 12, 99);
  put16(signups, 20, 9), put32(signups, 22, 0);
  EXPECT_TRUE(read(1, 106, signups));
  CServerListData* list = CServerListData::shared();
  EXPECT_EQ(list->SearchGameServer(1)->m_bSignuped, 1);
  EXPECT_EQ(list->SearchGameServer(2)->m_bSignuped, 0);
  EXPECT_EQ(list->SearchGameServer(3)->m_bSignuped, 0);
}

// A request is only remembered when it is made; the link event sends it and stores its password in
// the player record. The pending kind decides which of the two packets goes out.
TEST_F(LoginMissionTest, LinkSendsThePendingRequestAndKeepsItsPassword) {
  CMD_GP_LogonAccounts r;
  std::memset(&r, 0, sizeof r);
  // The field is full of 'p' with no zero in it, so the copy has to stop by length. 32 characters
  // are kept, which leaves room for a terminator in the 33 bytes the layout test shows.
  std::memset(r.szPassword, 'p', sizeof r.szPassword);  // no terminator inside the field
  engine::LogCapture capture;
  mission->loginAccount(r);
  EXPECT_EQ(mission->getPendingKind(), CGPLoginMission::kLoginAccount);
  mission->onEventTCPSocketLink();
  // No server receives the packet here, so the log line naming the send method is the evidence of
  // which request was sent.
  EXPECT_TRUE(capture.contains("CGPLoginMission::sendLoginAccount"));
  EXPECT_EQ(std::string(CGlobalUserInfo::GetInstance()->getPassword()), std::string(32, 'p'));
  CMD_GP_RegisterAccounts reg;
  std::memset(&reg, 0, sizeof reg);
  std::memcpy(reg.szPassword, "secret", 7);
  mission->registerServer(reg);
  EXPECT_EQ(mission->getPendingKind(), CGPLoginMission::kRegister);
  mission->onEventTCPSocketLink();
  EXPECT_TRUE(capture.contains("CGPLoginMission::sendRegisterPacket"));
  EXPECT_STREQ(CGlobalUserInfo::GetInstance()->getPassword(), "secret");
}

// The logon scene's side of the flow: register on result code 1 or 3.
struct LogonSceneStandIn : RecordingLoginSink {
  // Must be set before logon(), and the mission must live as long as the scene calls it, since the
  // failure handler uses it too.
  CGPLoginMission* mission = nullptr;
  std::string account, password, nickname;
  bool completed = false;
  bool failed = false;

  static CMD_GP_LogonAccounts logonRecord(const std::string& account, const std::string& password) {
    CMD_GP_LogonAccounts r;
    std::memset(&r, 0, sizeof r);
    r.dwPlazaVersion = 2000;
    // Copying at most size - 1 characters into a zeroed record keeps the last byte zero, so an
    // overlong text is cut but stays terminated.
    std::strncpy(r.szPassword, password.c_str(), sizeof r.szPassword - 1);
    std::strncpy(r.szAccounts, account.c_str(), sizeof r.szAccounts - 1);
    r.wLogonKind = 3;
    return r;
  }
  void logon() { mission->loginAccount(logonRecord(account, password)); }
  // The failure is recorded before the code is looked at, so a logon that recovers by registering
  // still shows "failure 1 ..." as its first event. The new request is made from inside the
  // mission's own callback, so the mission must accept one while it is handling a reply.
  void onGPLoginFailure(unsigned int code, const char* text) override {
    RecordingLoginSink::onGPLoginFailure(code, text);
    // Codes other than 1 and 3 end the conversation. The cast to void lets the assignment and the
    // return from a void method share one statement.
    if (code != 1 && code != 3) return void(failed = true);
    CMD_GP_RegisterAccounts r;
    std::memset(&r, 0, sizeof r);
    r.dwPlazaVersion = 2000;
    std::strncpy(r.szPassword, password.c_str(), sizeof r.szPassword - 1);
    std::strncpy(r.szAccounts, account.c_str(), sizeof r.szAccounts - 1);
    std::strncpy(r.szNickName, nickname.c_str(), sizeof r.szNickName - 1);
    r.cbRegisterKind = 3;
    mission->registerServer(r);
  }
  void onGPLoginComplete() override {
    RecordingLoginSink::onGPLoginComplete();
    completed = true;
  }
  void onGPError(int code) override {
    RecordingLoginSink::onGPError(code);
    failed = true;
  }
};

class LoginMissionServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    CServerListData::purge();
    CServerListData::shared()->SetServerListDataSink(&listSink);
    CGlobalUserInfo::GetInstance()->ResetUserInfoData();
    // A fatal failure in SetUp keeps the test body from running, so no test talks to a server that
    // didn't start.
    ASSERT_TRUE(server.start());
  }
  void TearDown() override {
    server.stop();
    CServerListData::purge();
  }

  // One conversation on a fresh mission; true when it completed.
  bool converse(LogonSceneStandIn& scene) {
    CGPLoginMission mission("127.0.0.1", server.loginPort());
    mission.setMissionSink(&scene);
    // Points at a local of this call, so the scene can't use its mission after converse() returns.
    scene.mission = &mission;
    scene.logon();
    bool ended = plazatest::stepUntil([&] { return scene.completed || scene.failed; });
    // Three more frames let events queued behind the completion arrive before the result and the
    // mission's state are read.
    plazatest::stepFrames(3);
    return ended && scene.completed && !mission.isAlive();
  }

  plazatest::PlazaServer server;
  CountingListSink listSink;
};

TEST_F(LoginMissionServerTest, FirstLogonRegistersSecondLogsOnAndTheListIsUpdated) {
  LogonSceneStandIn first;
  first.account = "WeiXinplazatestunion";
  first.password = "KivmjWeiXinPwd";
  first.nickname = "玩家一";
  ASSERT_TRUE(converse(first));
  ASSERT_GE(first.events.size(), 3u);
  // rfind with position 0 looks only at the start of the string, so this is a starts-with test;
  // the server's wording after the code is left open.
  EXPECT_EQ(first.events[0].rfind("failure 1 ", 0), 0u) << first.events[0];
  EXPECT_EQ(first.events[1], "success");
  EXPECT_EQ(first.events.back(), "complete");
  CGlobalUserInfo* info = CGlobalUserInfo::GetInstance();
  dword userId = info->getUserID();
  EXPECT_NE(userId, 0u);
  EXPECT_STREQ(info->getAccounts(), "WeiXinplazatestunion");
  EXPECT_STREQ(info->getNickName(), "玩家一");
  EXPECT_STREQ(info->getPassword(), "KivmjWeiXinPwd");
  CServerListData* list = CServerListData::shared();
  EXPECT_EQ(list->GetGameKindCount(), 1u);
  EXPECT_EQ(list->GetGameServerCount(), 2u);
  CGameServerItem* privateRoom = list->getGameServerByKind(308, 8);
  ASSERT_NE(privateRoom, nullptr);
  EXPECT_TRUE(privateRoom->IsPrivateRoom());
  EXPECT_STREQ(privateRoom->m_GameServer.szServerAddr, "127.0.0.1");
  EXPECT_NE(privateRoom->m_pGameKindItem, nullptr);
  // One kind and two servers, all new to an empty list.
  EXPECT_EQ(listSink.inserts, 3);
  EXPECT_EQ(listSink.updates, 0);
  EXPECT_EQ(listSink.finishes, 1);

  // The player record is cleared but the list is kept. The id and nickname checked below must
  // therefore come from the second reply, and the same three records now arrive as updates.
  info->ResetUserInfoData();
  LogonSceneStandIn second;
  second.account = first.account;
  second.password = first.password;
  ASSERT_TRUE(converse(second));
  // The whole list is compared: with no failure in front, the account was found and no
  // registration took place.
  EXPECT_EQ(second.events, (std::vector<std::string>{"success", "complete"}));
  EXPECT_EQ(info->getUserID(), userId);
  EXPECT_STREQ(info->getNickName(), "玩家一");
  EXPECT_EQ(list->GetGameServerCount(), 2u);
  EXPECT_EQ(listSink.inserts, 3);
  EXPECT_EQ(listSink.updates, 3);
  EXPECT_EQ(listSink.finishes, 2);
}

TEST_F(LoginMissionServerTest, WrongPasswordIsReportedWithTheServersText) {
  LogonSceneStandIn first;
  first.account = "WeiXinpasswordcheck";
  first.password = "KivmjWeiXinPwd";
  ASSERT_TRUE(converse(first));
  LogonSceneStandIn wrong;
  wrong.account = first.account;
  wrong.password = "other";
  // The mission is driven directly because converse() reports success only for a completed logon.
  // Code 2 is not one that leads to registration, so the scene stops there.
  CGPLoginMission mission("127.0.0.1", server.loginPort());
  mission.setMissionSink(&wrong);
  wrong.mission = &mission;
  wrong.logon();
  ASSERT_TRUE(plazatest::stepUntil([&] { return wrong.failed; }));
  EXPECT_EQ(wrong.events[0].rfind("failure 2 ", 0), 0u) << wrong.events[0];
  EXPECT_GT(wrong.events[0].size(), std::string("failure 2 ").size());
}

TEST_F(LoginMissionServerTest, ConnectFailureIsReportedOnce) {
  // The port is read while the server runs; after stop() nothing listens on it and the connection
  // is refused.
  int port = server.loginPort();
  server.stop();
  LogonSceneStandIn scene;
  scene.account = "WeiXinnobody";
  scene.password = "x";
  CGPLoginMission mission("127.0.0.1", port);
  mission.setMissionSink(&scene);
  scene.mission = &mission;
  scene.logon();
  ASSERT_TRUE(plazatest::stepUntil([&] { return scene.failed; }));
  // stepUntil() returns at the first report, so twenty further frames give a repeated report the
  // time to show up.
  plazatest::stepFrames(20);
  ASSERT_EQ(scene.events.size(), 1u);
  EXPECT_EQ(scene.events[0].rfind("error ", 0), 0u);
}

}  // namespace
