// Bad requests on one connection of a game room: each gets a clear refusal (a request
// failure with a text, or the connection closed) and the other players notice nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/server/game/RoomPlayer.h"

using namespace servertest;

namespace {

constexpr int kPrivateServer = 1;

class BadRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server::ServerConfig config = testConfig();
    config.privateRoom.cardCosts = {1, 2};
    ASSERT_TRUE(server.start(config, ":memory:", true));
    port = server.gamePort(kPrivateServer);
    ASSERT_TRUE(owner.account(server, "WeiXinfixture1", config.seedPassword));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(guests[i].account(server, "WeiXinbad" + std::to_string(i)));
    ASSERT_TRUE(owner.enter(port, true));
    ASSERT_TRUE(owner.createRoom(0, 0));
    ReceivedPacket p;
    ASSERT_TRUE(owner.waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, p));
    number = createdNumber(p);
    ASSERT_TRUE(owner.waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
    owner.clearSeen();
  }
  // The owner, a bystander, got nothing but the messages of other people's comings
  // and goings (user enter and status).
  void expectOwnerUndisturbed() {
    owner.drain(100);
    for (const ReceivedPacket& p : owner.seen)
      EXPECT_EQ(p.wMainCmdID, MDM_GR_USER) << p.wMainCmdID << "/" << p.wSubCmdID;
    EXPECT_FALSE(owner.sawAny(MDM_GR_USER, SUB_GR_REQUEST_FAILURE));
    owner.clearSeen();
    // And it is still served: its vote on its own room is answered.
    ASSERT_TRUE(owner.joinRoom(number));
    ReceivedPacket p;
    ASSERT_TRUE(owner.waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
    owner.clearSeen();
  }
  RunningServer server;
  int port = 0;
  uint32_t number = 0;
  RoomPlayer owner, guests[4];
};

struct Closing {
  const char* what;
  uint16_t mainCmd, subCmd;
  size_t size;
};

}  // namespace

TEST_F(BadRequestTest, MalformedOrUnknownRequestsCloseThatConnectionOnly) {
  const Closing cases[] = {
      {"short logon", MDM_GR_LOGON, SUB_GR_LOGON_USERID, 83},
      {"long create", MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE, 40},
      {"short join", MDM_GR_PRIVATE, SUB_GR_JOIN_PRIVATE, 3},
      {"vote of two bytes", MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, 2},
      {"short sit-down", MDM_GR_USER, SUB_GR_USER_SITDOWN, 36},
      {"game option of 8", MDM_GF_FRAME, SUB_GF_GAME_OPTION, 8},
      {"ready with a payload", MDM_GF_FRAME, SUB_GF_USER_READY, 1},
      {"unknown main command", 77, 1, 4},
      {"unknown private sub", MDM_GR_PRIVATE, 499, 0},
      {"short table talk", MDM_GF_FRAME, SUB_GF_TABLE_TALK, 133},
  };
  for (const Closing& c : cases) {
    RoomPlayer& bad = guests[0];
    ASSERT_TRUE(bad.enter(port, true)) << c.what;
    std::vector<uint8_t> payload(c.size, 0x01);
    ASSERT_TRUE(bad.send(c.mainCmd, c.subCmd, payload.data(), payload.size()));
    EXPECT_TRUE(bad.client.waitClosed(2000)) << c.what;
    bad.clearSeen();
    expectOwnerUndisturbed();
  }
}

TEST_F(BadRequestTest, GarbageBytesAndRequestsBeforeLogonCloseTheConnection) {
  TestClient garbage(testCipher());
  ASSERT_TRUE(garbage.connect(port));
  const uint8_t noise[] = {0x02, 0x00, 0x10, 0x00, 0xde, 0xad, 0xbe, 0xef, 1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(garbage.sendRaw(noise, sizeof(noise)));
  EXPECT_TRUE(garbage.waitClosed(2000));

  TestClient early(testCipher());  // a join before any logon
  ASSERT_TRUE(early.connect(port));
  CMD_GR_Join_Private join{number};
  ASSERT_TRUE(early.sendRecord(MDM_GR_PRIVATE, SUB_GR_JOIN_PRIVATE, join));
  ReceivedPacket p;
  ASSERT_TRUE(early.receive(p));
  EXPECT_EQ(p.wSubCmdID, SUB_GR_REQUEST_FAILURE);
  EXPECT_FALSE(replyText(p).empty());
  EXPECT_TRUE(early.waitClosed(2000));
  expectOwnerUndisturbed();
}

TEST_F(BadRequestTest, WrongRoomRequestsAreRefusedWithATextAndTheConnectionStays) {
  RoomPlayer& a = guests[0];
  ASSERT_TRUE(a.enter(port, true));
  ReceivedPacket p;
  ASSERT_TRUE(a.joinRoom(number % 10000 == 9999 ? number - 1 : number + 1));  // no such room
  ASSERT_TRUE(a.waitFor(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, p));
  EXPECT_EQ(replyText(p), "房间不存在");

  ASSERT_TRUE(a.createRoom(0, 0));  // no room cards
  ASSERT_TRUE(a.waitFor(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, p));
  EXPECT_EQ(replyText(p), "房卡不足");

  ASSERT_TRUE(a.createRoom(9, 0));  // no such play count
  ASSERT_TRUE(a.waitFor(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, p));

  ASSERT_TRUE(owner.createRoom(0, 0));  // a second room of the same player
  ASSERT_TRUE(owner.waitFor(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, p));
  EXPECT_EQ(replyText(p), "您已在房间中");
  owner.clearSeen();

  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(guests[i + 1].enter(port, true));
    ASSERT_TRUE(guests[i + 1].joinRoom(number));
    ASSERT_TRUE(guests[i + 1].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
  }
  ASSERT_TRUE(a.joinRoom(number));  // the fifth player
  ASSERT_TRUE(a.waitFor(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, p));
  EXPECT_EQ(replyText(p), "房间已满");
  ASSERT_TRUE(a.vote(true));  // a vote from outside any room
  ASSERT_TRUE(a.waitFor(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, p));

  a.clearSeen();
  a.drain(100);
  EXPECT_TRUE(a.seen.empty());  // still connected and nothing else came
  EXPECT_TRUE(a.joinRoom(number));
  EXPECT_TRUE(a.waitFor(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, p));
}
