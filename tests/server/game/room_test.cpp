// The room conversation over loopback against kivmj-server's game servers: logon with
// the login server's accounts, the configuration, the users, quick sit-down, the game
// option, a deal at a full table, table talk, and the logon of a second connection of
// the same player.
#include <gtest/gtest.h>

#include <cstring>

#include "GameLib/Platform/PFDefine/PacketHelper.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "GameLib/Platform/PFDefine/msg/CMD_ServerList.h"
#include "server/game/TableTalk.h"
#include "tests/server/game/RoomPlayer.h"

using namespace servertest;

namespace {

// Drives players over real connections against a server that each test's fixture starts afresh,
// and checks the packets that come back. A player first gets an account from the login server,
// then logs on to the gold server's port, and may then sit down, send the game option and go
// ready, in that order. What a player receives stays in its seen list, so a test can wait for one
// packet and later examine the whole history. The helpers outside the fixture decode a user
// packet, which is a fixed head followed by described items of varying length.
constexpr int kGoldServer = 2;

class RoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so tests may rely on a started
    // server and a port above zero.
    ASSERT_TRUE(server.start(testConfig()));
    port = server.gamePort(kGoldServer);
    ASSERT_GT(port, 0);
  }
  // Registers the account before the room logon, because the room checks the id and password that
  // account() obtained. A failed ASSERT here returns from this helper alone; the calling test
  // records the failure and continues.
  void enter(RoomPlayer& p, const std::string& name) {
    ASSERT_TRUE(p.account(server, name));
    ASSERT_TRUE(p.enter(port, false));
  }
  void sitDown(RoomPlayer& p) {
    CMD_GR_UserSitDown request;
    std::memset(&request, 0, sizeof(request));
    // 0xFFFF in both fields names no table or chair and leaves the choice to the server: the first
    // player to ask gets table 0 chair 0, the second table 0 chair 1.
    request.wTableID = 0xFFFF;
    request.wChairID = 0xFFFF;
    ASSERT_TRUE(p.sendRecord(MDM_GR_USER, SUB_GR_USER_SITDOWN, request));
  }
  RunningServer server;
  int port = 0;
};

tagUserInfoHead userHead(const ReceivedPacket& p) {
  tagUserInfoHead head;
  std::memset(&head, 0, sizeof(head));
  // AtLeast accepts a payload longer than the head, which is normal here because the items read by
  // nicknameOf follow it.
  wire::readRecord(p.payload.data(), long(p.payload.size()), head, wire::RecordSize::AtLeast);
  return head;
}

std::string nicknameOf(const ReceivedPacket& p) {
  // Besides covering a packet without items, this keeps the unsigned subtraction below from
  // wrapping round to a huge length.
  if (p.payload.size() <= sizeof(tagUserInfoHead)) return "";
  CRecvPacketHelper items(p.payload.data() + sizeof(tagUserInfoHead), word(p.payload.size() - sizeof(tagUserInfoHead)));
  tagDataDescribe describe;
  while (const void* data = items.GetData(describe)) {
    // The length comes from the item's descriptor, not from a terminating zero. The caller
    // compares with an 11-character name, so a terminator counted in the item would make the test
    // fail.
    if (describe.wDataType == DTP_GR_NICK_NAME) return std::string(static_cast<const char*>(data), describe.wDataSize);
  }
  return "";
}

}  // namespace

TEST_F(RoomTest, LogonSendsSuccessConfigurationOwnUserFirstAndFinish) {
  RoomPlayer a;
  enter(a, "WeiXinroom1");
  std::vector<std::pair<int, int>> order;
  for (const ReceivedPacket& p : a.seen) order.push_back({p.wMainCmdID, p.wSubCmdID});
  // Pairs of main and sub command. The order matters beyond this comparison: the checks below pick
  // the logon success at index 0, the configuration at index 2 and the own user at index 6. Note
  // that 104 precedes 103.
  const std::vector<std::pair<int, int>> expected = {{1, 100}, {2, 100}, {2, 101}, {2, 102}, {2, 104}, {2, 103},
                                                     {3, 100}, {1, 102}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(a.seen[0].payload.size(), 8u);
  // The words are little-endian: 16, 0 reads as 16 and 4, 0 as 4; the remaining six bytes must be
  // zero.
  const std::vector<uint8_t> config = {16, 0, 4, 0, 0, 0, 0, 0, 0, 0};  // 16 tables of 4 chairs
  EXPECT_EQ(a.seen[2].payload, config);
  tagUserInfoHead own = userHead(a.seen[6]);
  EXPECT_EQ(wire::fieldValue(own.dwUserID), a.userId);
  EXPECT_EQ(wire::fieldValue(own.wTableID), 0xFFFF);
  EXPECT_EQ(wire::fieldValue(own.cbUserStatus), US_FREE);
  EXPECT_EQ(nicknameOf(a.seen[6]), "WeiXinroom1");
}

TEST_F(RoomTest, EveryoneSeesNewcomersAndANewcomerSeesEveryone) {
  RoomPlayer a, b;
  enter(a, "WeiXinroom1");
  enter(b, "WeiXinroom2");
  ReceivedPacket p;
  // The record of a itself came during its logon, so the next user packet it waits for is the
  // newcomer's.
  ASSERT_TRUE(a.waitFor(MDM_GR_USER, SUB_GR_USER_ENTER, p));
  EXPECT_EQ(userHead(p).dwUserID, b.userId);
  std::vector<uint32_t> users;
  // There is no wait before this loop: the users already in the room must have been sent by the
  // time the logon finishes.
  for (const ReceivedPacket& q : b.seen)
    if (q.wMainCmdID == MDM_GR_USER && q.wSubCmdID == SUB_GR_USER_ENTER) users.push_back(userHead(q).dwUserID);
  EXPECT_EQ(users, (std::vector<uint32_t>{b.userId, a.userId}));  // the own user first

  b.client.disconnect();  // a free player who leaves is gone for everyone
  CMD_GR_UserStatus gone;
  ASSERT_TRUE(a.waitStatus(b.userId, gone));
  EXPECT_EQ(wire::fieldValue(gone.UserStatus.cbUserStatus), US_NULL);
}

TEST_F(RoomTest, WrongPasswordOrKindIsRefusedWithATextAndTheConnectionCloses) {
  RoomPlayer a;
  ASSERT_TRUE(a.account(server, "WeiXinroom1"));
  a.password = "not the password";
  EXPECT_FALSE(a.enter(port, false));
  ASSERT_FALSE(a.seen.empty());
  // The refusal has to be the very first packet, so no configuration or user goes out before the
  // password is checked.
  EXPECT_EQ(a.seen[0].wSubCmdID, SUB_GR_LOGON_FAILURE);
  EXPECT_EQ(replyCode(a.seen[0]), 2u);
  EXPECT_FALSE(replyText(a.seen[0]).empty());
  EXPECT_TRUE(a.client.waitClosed(2000));

  RoomPlayer unknown;  // a user id that has no account
  unknown.userId = 999999;
  unknown.password = "pw";
  EXPECT_FALSE(unknown.enter(port, false));
  ASSERT_FALSE(unknown.seen.empty());
  EXPECT_EQ(unknown.seen[0].wSubCmdID, SUB_GR_LOGON_FAILURE);
}

// A player logs on to the lobby, then to a room with the same password: the room's
// check is answered from the credential the lobby's full check left, and a wrong room
// password still pays the full check (and drops it).
TEST_F(RoomTest, TheRoomLogonAfterTheLobbysSkipsTheFullCheckButAWrongPasswordDoesNot) {
  RoomPlayer a;
  ASSERT_TRUE(a.account(server, "WeiXinroom1"));
  // The first call registers the account; this one logs on to it, and that full check leaves the
  // credential the room uses.
  ASSERT_TRUE(a.account(server, "WeiXinroom1"));  // a logon of the registered account
  server::PasswordChecks::Counts before, after;
  // The counters are read on the server's loop. The lambda writes to locals by reference, and
  // their values are used right after the call.
  server.onLoop([&](server::ServerApp& app) { before = app.context().passwordChecks.counts(); });
  ASSERT_TRUE(a.enter(port, false));
  server.onLoop([&](server::ServerApp& app) { after = app.context().passwordChecks.counts(); });
  EXPECT_EQ(after.full, before.full);
  EXPECT_EQ(after.remembered, before.remembered + 1);

  RoomPlayer guess;
  guess.userId = a.userId;
  guess.password = "guess";
  EXPECT_FALSE(guess.enter(port, false));
  RoomPlayer again;
  again.userId = a.userId;
  again.password = a.password;
  EXPECT_TRUE(again.enter(port, false));
  server.onLoop([&](server::ServerApp& app) { after = app.context().passwordChecks.counts(); });
  // The two are the wrong guess and the correct logon after it, which pays again because the guess
  // dropped the credential. The first room logon added none.
  EXPECT_EQ(after.full, before.full + 2);
}

TEST_F(RoomTest, RepeatedWrongPasswordsLockTheAccountForThatAddressAsOnTheLoginServer) {
  // The fixture's server runs with the default test settings, so it is stopped and a second one
  // with a low lock limit takes its place.
  server.stop();
  RunningServer strict;
  server::ServerConfig config = testConfig();
  config.throttle.slowAfter = 100;  // answered at once
  config.throttle.lockAfter = 3;
  ASSERT_TRUE(strict.start(config));
  RoomPlayer a;
  ASSERT_TRUE(a.account(strict, "WeiXinroom1"));
  std::string right = a.password;
  // With lockAfter at 3, all three guesses still get the wrong-password code 2. The lock shows on
  // the fourth attempt, which gets code 4 even though its password is right.
  for (int i = 0; i < 3; ++i) {
    RoomPlayer guess;
    guess.userId = a.userId;
    guess.password = "guess" + std::to_string(i);
    EXPECT_FALSE(guess.enter(strict.gamePort(kGoldServer), false));
    ASSERT_FALSE(guess.seen.empty());
    EXPECT_EQ(replyCode(guess.seen[0]), 2u);
  }
  RoomPlayer locked;
  locked.userId = a.userId;
  locked.password = right;
  EXPECT_FALSE(locked.enter(strict.gamePort(kGoldServer), false));
  ASSERT_FALSE(locked.seen.empty());
  EXPECT_EQ(locked.seen[0].wSubCmdID, SUB_GR_LOGON_FAILURE);
  EXPECT_EQ(replyCode(locked.seen[0]), 4u);
  RoomPlayer elsewhere;  // the same account from another address is not locked out
  elsewhere.userId = a.userId;
  elsewhere.password = right;
  EXPECT_TRUE(elsewhere.enter(strict.gamePort(kGoldServer), false, "127.0.0.2"));
}

TEST_F(RoomTest, QuickSitDownSeatsThePlayerAndTheGameOptionBringsStatusSceneAndReadyPrompt) {
  RoomPlayer a, b;
  enter(a, "WeiXinroom1");
  enter(b, "WeiXinroom2");
  sitDown(a);
  CMD_GR_UserStatus status;
  ASSERT_TRUE(a.waitStatus(a.userId, status));
  EXPECT_EQ(wire::fieldValue(status.UserStatus.wTableID), 0);
  EXPECT_EQ(wire::fieldValue(status.UserStatus.wChairID), 0);
  EXPECT_EQ(wire::fieldValue(status.UserStatus.cbUserStatus), US_SIT);
  ASSERT_TRUE(b.waitStatus(a.userId, status));  // the whole room hears of it

  sitDown(b);  // the table where someone sits comes first
  ASSERT_TRUE(b.waitStatus(b.userId, status));
  EXPECT_EQ(wire::fieldValue(status.UserStatus.wTableID), 0);
  EXPECT_EQ(wire::fieldValue(status.UserStatus.wChairID), 1);

  ASSERT_TRUE(a.gameOption());
  ReceivedPacket p;
  ASSERT_TRUE(a.waitFor(MDM_GF_FRAME, SUB_GF_GAME_STATUS, p));
  EXPECT_EQ(p.payload, (std::vector<uint8_t>{0, 0}));
  ASSERT_TRUE(a.waitFor(MDM_GF_FRAME, SUB_GF_GAME_SCENE, p));
  ASSERT_TRUE(a.waitFor(MDM_GF_FRAME, SUB_GF_USER_READY, p));
}

TEST_F(RoomTest, FourReadyPlayersPlayADealAndSitAgainAfterIt) {
  RoomPlayer players[4];
  for (int i = 0; i < 4; ++i) {
    enter(players[i], "WeiXinroom" + std::to_string(i));
    sitDown(players[i]);
  }
  for (RoomPlayer& p : players) ASSERT_TRUE(p.ready());
  // The last of it: the fourth chair back to sitting once the deal ended at once.
  CMD_GR_UserStatus status;
  // The fourth player's earlier sit-down also reports US_SIT. Without this flag the loop could
  // stop there, before the deal: the expected run is sit, ready, playing, sit, and the last one
  // ends it.
  bool played = false;
  while (players[0].waitStatus(players[3].userId, status)) {
    played = played || status.UserStatus.cbUserStatus == US_PLAYING;
    if (played && status.UserStatus.cbUserStatus == US_SIT) break;
  }
  ASSERT_TRUE(played);
  for (RoomPlayer& p : players) {  // every chair went ready, playing, then sitting
    std::vector<int> path;
    for (const ReceivedPacket& q : players[0].seen) {
      CMD_GR_UserStatus s;
      // The order of the conditions matters: s holds a usable user id only after the record has
      // been read at its exact size.
      if (q.wSubCmdID == SUB_GR_USER_STATUS &&
          wire::readRecord(q.payload.data(), long(q.payload.size()), s, wire::RecordSize::Exact) && s.dwUserID == p.userId)
        path.push_back(s.UserStatus.cbUserStatus);
    }
    ASSERT_GE(path.size(), 3u);
    // Just the last three states are compared, since the path starts with the sit-down before the
    // deal. The size check above keeps end() - 3 inside the vector.
    EXPECT_EQ(std::vector<int>(path.end() - 3, path.end()), (std::vector<int>{US_READY, US_PLAYING, US_SIT}));
  }
  EXPECT_EQ(inGameServer(server, players[1].userId), 0u);  // no unfinished game after the deal
}

TEST_F(RoomTest, TableTalkGoesToTheTableWithTheSpeakersChairAndTooLongClipsAreRefused) {
  RoomPlayer a, b, other;
  enter(a, "WeiXinroom1");
  enter(b, "WeiXinroom2");
  sitDown(a);
  sitDown(b);
  CMD_GR_UserStatus status;
  // Waits until b is seated, so that both share the table before a talks.
  ASSERT_TRUE(a.waitStatus(b.userId, status));

  std::vector<uint8_t> talk(sizeof(CMD_GR_C_TableTalk) + 3, 0);
  talk[0] = 0;  // voice
  talk[1] = 3;  // a chair that is not the speaker's
  // The clip length is a 32-bit value at offset 130, so the clip's own bytes start at 134.
  wire::writeU32(talk.data() + 130, 3);
  talk[134] = 0xA1, talk[135] = 0xA2, talk[136] = 0xA3;
  ASSERT_TRUE(a.send(MDM_GF_FRAME, SUB_GF_TABLE_TALK, talk.data(), talk.size()));
  ReceivedPacket p;
  ASSERT_TRUE(b.waitFor(MDM_GF_FRAME, SUB_GF_TABLE_TALK, p));
  std::vector<uint8_t> expected = talk;
  expected[1] = 0;  // the speaker's own chair
  EXPECT_EQ(p.payload, expected);

  // A clip whose length disagrees with the packet, or above the clip limit, is refused.
  std::vector<uint8_t> tooLong(sizeof(CMD_GR_C_TableTalk) + 20001, 0);
  // The stated length matches the bytes sent, so it is the limit that refuses this clip and not a
  // disagreement of lengths.
  wire::writeU32(tooLong.data() + 130, 20001);
  ASSERT_TRUE(a.send(MDM_GF_FRAME, SUB_GF_TABLE_TALK, tooLong.data(), tooLong.size()));
  EXPECT_TRUE(a.client.waitClosed(2000));
  // Gives a wrongly forwarded clip time to arrive; the count below must find the first clip alone.
  b.drain(200);
  int talks = 0;
  for (const ReceivedPacket& q : b.seen) talks += q.wMainCmdID == MDM_GF_FRAME && q.wSubCmdID == SUB_GF_TABLE_TALK;
  EXPECT_EQ(talks, 1);
}

TEST_F(RoomTest, ASecondLogonOfThePlayerTakesOverAndTheFirstConnectionIsToldAndClosed) {
  RoomPlayer first;
  enter(first, "WeiXinroom1");
  RoomPlayer second;
  second.userId = first.userId;
  second.password = first.password;
  ASSERT_TRUE(second.enter(port, false));
  ReceivedPacket p;
  ASSERT_TRUE(first.waitFor(MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, p));
  ASSERT_GE(p.payload.size(), 4u);
  uint16_t type = wire::readU16(p.payload.data());
  EXPECT_TRUE(type & SMT_CLOSE_ROOM);
  // The word at offset 2 counts the text after the two leading words, so a text of 20 bytes makes
  // a payload of 24.
  EXPECT_EQ(wire::readU16(p.payload.data() + 2) + 4u, p.payload.size());
  EXPECT_TRUE(first.client.waitClosed(2000));
}

TEST_F(RoomTest, TheLoginServersListNamesThePortsTheGameServersWereBoundTo) {
  TestClient login(testCipher());
  ASSERT_TRUE(login.connect(server.loginPort()));
  LoggedOn user;
  ASSERT_TRUE(logonOrRegister(login, "WeiXinlister", "pw", "l", user));  // registers the account
  // Connects anew so that the packets read below belong to the logon sent here and not to the
  // registration.
  ASSERT_TRUE(login.connect(server.loginPort()));
  CMD_GP_LogonAccounts logon;
  std::memset(&logon, 0, sizeof(logon));
  wire::copyTextField(logon.szAccounts, std::string("WeiXinlister"), wire::TextEncoding::Utf8);
  wire::copyTextField(logon.szPassword, std::string("pw"), wire::TextEncoding::Utf8);
  logon.wLogonKind = 3;
  ASSERT_TRUE(login.sendRecord(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, logon));
  std::vector<std::pair<int, int>> listed;  // server id, port
  ReceivedPacket p;
  while (login.receive(p) && !(p.wMainCmdID == MDM_GP_LOGON && p.wSubCmdID == SUB_GP_LOGON_FINISH)) {
    if (p.wMainCmdID != MDM_GP_SERVER_LIST || p.wSubCmdID != SUB_GP_LIST_SERVER) continue;
    // A packet may carry several records back to back; the bound stops before a record that would
    // run past the payload.
    for (size_t at = 0; at + sizeof(tagGameServer) <= p.payload.size(); at += sizeof(tagGameServer)) {
      tagGameServer record;
      ASSERT_TRUE(wire::readAt(p.payload.data(), long(p.payload.size()), at, record));
      listed.push_back({record.wServerID, record.wServerPort});
    }
  }
  // Ports are compared with those the running servers report, not with constants, and the list
  // must hold exactly these two servers in id order.
  EXPECT_EQ(listed, (std::vector<std::pair<int, int>>{{1, server.gamePort(1)}, {2, server.gamePort(2)}}));
}
