// Private rooms over loopback: created by one player (room cards charged), joined by
// number by three more with the room state after each join, deals counted to the end
// of the room with its totals and record, dismiss votes agreed, refused and timed
// out, a dropped player who finds the seat again, the login server's in-game-server
// answer, and who hears of whom (only the players at one table, of each other).
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameRecord.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "tests/server/game/RoomPlayer.h"

using namespace servertest;

namespace {

constexpr int kPrivateServer = 1;
constexpr int kVoteSeconds = 30;

class PrivateRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server::ServerConfig config = testConfig();
    config.privateRoom.playCounts = {2, 4};
    config.privateRoom.cardCosts = {1, 3};
    config.privateRoom.voteSeconds = kVoteSeconds;
    config.privateRoom.silenceAgrees = silenceAgrees;
    ASSERT_TRUE(server.start(config, ":memory:", true));
    port = server.gamePort(kPrivateServer);
    ASSERT_GT(port, 0);
    // The first fixture account holds room cards and opens the rooms.
    ASSERT_TRUE(players[0].account(server, "WeiXinfixture1", config.seedPassword));
    for (int i = 1; i < 5; ++i) ASSERT_TRUE(players[i].account(server, "WeiXinguest" + std::to_string(i)));
    for (RoomPlayer& p : players) ASSERT_TRUE(p.enter(port, true));
  }

  // Player 0 creates a room and players 1-3 join it; returns its number.
  uint32_t openFullRoom(uint8_t playIndex = 0) {
    EXPECT_TRUE(players[0].createRoom(playIndex, 0x06));
    ReceivedPacket p;
    EXPECT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, p));
    uint32_t number = createdNumber(p);
    for (int i = 1; i < 4; ++i) {
      EXPECT_TRUE(players[i].joinRoom(number));
      EXPECT_TRUE(players[i].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
    }
    return number;
  }
  // Every seated player readies; waits until each has the room state after the deal.
  void playDeal(int dealsPlayedAfter) {
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(players[i].ready());
    for (int i = 0; i < 4; ++i) {
      ReceivedPacket p;
      do ASSERT_TRUE(players[i].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
      while (roomInfo(p).dwPlayCout != uint32_t(dealsPlayedAfter));
    }
  }
  RunningServer server;
  int port = 0;
  RoomPlayer players[5];
  bool silenceAgrees = true;
};

class SilenceRefusesTest : public PrivateRoomTest {
 protected:
  void SetUp() override {
    silenceAgrees = false;
    PrivateRoomTest::SetUp();
  }
};

}  // namespace

TEST_F(PrivateRoomTest, CreateChargesCardsGivesANumberOfThisServerAndSeatsTheCreator) {
  ASSERT_TRUE(players[0].createRoom(1, 0x2A));
  ReceivedPacket p;
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, p));
  ASSERT_EQ(p.payload.size(), 12u);
  long long balance = 0;
  wire::readAt(p.payload.data(), 12, 0, balance);
  EXPECT_EQ(balance, players[0].roomCards - 3);
  uint32_t number = createdNumber(p);
  EXPECT_EQ(int(number / 10000) - 10, kPrivateServer);  // the number leads back here

  ASSERT_TRUE(players[0].waitFor(MDM_GR_USER, SUB_GR_USER_SCORE, p));  // the new balance as the insure value
  CMD_GR_UserScore score;
  ASSERT_TRUE(wire::readRecord(p.payload.data(), long(p.payload.size()), score, wire::RecordSize::Exact));
  EXPECT_EQ(wire::fieldValue(score.UserScore.lInsure), players[0].roomCards - 3);
  CMD_GR_UserStatus seated;
  ASSERT_TRUE(players[0].waitStatus(players[0].userId, seated));
  EXPECT_EQ(wire::fieldValue(seated.UserStatus.wChairID), 0);
  EXPECT_EQ(wire::fieldValue(seated.UserStatus.cbUserStatus), US_SIT);

  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
  CMD_GF_Private_Room_Info info = roomInfo(p);
  EXPECT_EQ(wire::fieldValue(info.dwRoomNum), number);
  EXPECT_EQ(wire::fieldValue(info.dwCreateUserID), wire::fieldValue(players[0].userId));
  EXPECT_EQ(wire::fieldValue(info.dwPlayTotal), 4u);
  EXPECT_EQ(wire::fieldValue(info.dwPlayCout), 0u);
  EXPECT_EQ(wire::fieldValue(info.bGameRuleIdex), 0x2Au);
  EXPECT_EQ(wire::fieldValue(info.bStartGame), 0);
  EXPECT_EQ(wire::fieldValue(info.kWinLoseScore), (std::vector<int>{0, 0, 0, 0}));

  // The account on the login server has paid too.
  RoomPlayer again;
  ASSERT_TRUE(again.account(server, "WeiXinfixture1", players[0].password));
  EXPECT_EQ(wire::fieldValue(again.roomCards), players[0].roomCards - 3);
  EXPECT_EQ(inGameServer(server, players[0].userId), uint32_t(kPrivateServer));
  EXPECT_EQ(inGameServer(server, players[1].userId), 0u);
}

TEST_F(PrivateRoomTest, JoinersAreSeatedInTurnAndTheTableGetsTheRoomAfterEachJoin) {
  ASSERT_TRUE(players[0].createRoom(0, 0));
  ReceivedPacket p;
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, p));
  uint32_t number = createdNumber(p);
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
  for (int i = 1; i < 4; ++i) {
    ASSERT_TRUE(players[i].joinRoom(number));
    CMD_GR_UserStatus seated;
    ASSERT_TRUE(players[i].waitStatus(players[i].userId, seated));
    EXPECT_EQ(wire::fieldValue(seated.UserStatus.wChairID), i);
    for (int j = 0; j <= i; ++j) {  // everyone at the table hears the room again
      ASSERT_TRUE(players[j].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p)) << i << " " << j;
      EXPECT_EQ(roomInfo(p).dwRoomNum, number);
    }
  }
  EXPECT_FALSE(players[4].sawAny(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO));
}

// The users a player heard of, by user enter and user status (itself included).
std::set<uint32_t> heardOf(const RoomPlayer& player) {
  std::set<uint32_t> ids;
  for (const ReceivedPacket& p : player.seen) {
    if (p.wMainCmdID != MDM_GR_USER) continue;
    if (p.wSubCmdID == SUB_GR_USER_ENTER) {
      tagUserInfoHead head;
      if (wire::readRecord(p.payload.data(), static_cast<long long>(p.payload.size()), head, wire::RecordSize::AtLeast))
        ids.insert(wire::fieldValue(head.dwUserID));
    } else if (p.wSubCmdID == SUB_GR_USER_STATUS) {
      CMD_GR_UserStatus status;
      if (wire::readRecord(p.payload.data(), static_cast<long long>(p.payload.size()), status, wire::RecordSize::AtLeast))
        ids.insert(wire::fieldValue(status.dwUserID));
    }
  }
  return ids;
}

TEST_F(PrivateRoomTest, OnlyTheTableHearsOfItsPlayersAndANewcomerMeetsThoseSeatedBeforeIt) {
  for (RoomPlayer& p : players) p.clearSeen();
  openFullRoom(0);
  for (RoomPlayer& p : players) p.drain();
  const std::set<uint32_t> table = {players[0].userId, players[1].userId, players[2].userId, players[3].userId};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(heardOf(players[i]), table) << "player " << i;
  EXPECT_TRUE(heardOf(players[4]).empty());  // at no table: nothing of another room
  playDeal(1);                                // ready, playing and back: still the table only
  players[4].drain();
  EXPECT_TRUE(heardOf(players[4]).empty());
}

TEST_F(PrivateRoomTest, DealsAreCountedAndTheLastOneEndsTheRoomWithTotalsAndARecord) {
  uint32_t number = openFullRoom(0);  // two deals
  playDeal(1);
  ReceivedPacket p;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(players[i].gameOption());
  ASSERT_TRUE(players[1].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));  // the room again with the option
  EXPECT_EQ(roomInfo(p).bStartGame, 1);
  playDeal(2);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(players[i].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_END, p));
    CMD_GF_Private_End_Info end = endInfo(p);
    EXPECT_EQ(wire::fieldValue(end.lPlayerWinLose), (std::vector<long long>{0, 0, 0, 0}));
    EXPECT_EQ(end.lPlayerAction.size(), 32u);
    EXPECT_EQ(wire::fieldValue(end.kPlayTime.wYear), 2023);  // the test clock: November 2023
  }
  EXPECT_EQ(inGameServer(server, players[2].userId), 0u);
  // The login server lists the room among the player's records, with its four players.
  TestClient login(testCipher());
  ASSERT_TRUE(login.connect(server.loginPort()));
  CMD_GP_GetGameRecordList query{players[2].userId};
  ASSERT_TRUE(login.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_LIST, query));
  ASSERT_TRUE(login.receive(p));
  tagPrivateRandTotalRecordList records = readStream<tagPrivateRandTotalRecordList>(p);
  ASSERT_EQ(records.kList.size(), 1u);
  EXPECT_EQ(uint32_t(records.kList[0].iRoomNum), number);
  std::vector<int> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(int(players[i].userId));
  EXPECT_EQ(wire::fieldValue(records.kList[0].kUserID), ids);
  // The number is free again.
  ASSERT_TRUE(players[4].joinRoom(number));
  ASSERT_TRUE(players[4].waitFor(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, p));
}

TEST_F(PrivateRoomTest, ADismissVoteAgreedByAllEndsTheRoom) {
  openFullRoom(1);
  playDeal(1);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(players[i].vote(true));
  ReceivedPacket p;
  for (int i = 0; i < 4; ++i) {
    CMD_GF_Private_Dismiss_Info last{};
    do {
      ASSERT_TRUE(players[i].waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, p));
      ASSERT_EQ(p.payload.size(), 808u);
      last = dismissInfo(p);
    } while (last.dwDissUserCout < 4);
    EXPECT_EQ(wire::fieldValue(last.dwNotAgreeUserCout), 0u);
    ASSERT_TRUE(players[i].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_END, p));
  }
}

TEST_F(PrivateRoomTest, OneRefusalEndsTheVoteAndTheRoomGoesOn) {
  openFullRoom(1);
  playDeal(1);
  ASSERT_TRUE(players[0].vote(true));
  ReceivedPacket p;
  ASSERT_TRUE(players[2].waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, p));
  CMD_GF_Private_Dismiss_Info first = dismissInfo(p);
  EXPECT_EQ(wire::fieldValue(first.dwDissUserCout), 1u);
  EXPECT_EQ(wire::fieldValue(first.dwDissChairID[0]), 0u);
  ASSERT_TRUE(players[2].vote(false));
  ASSERT_TRUE(players[1].waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, p));  // the first
  ASSERT_TRUE(players[1].waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, p));
  CMD_GF_Private_Dismiss_Info refused = dismissInfo(p);
  EXPECT_EQ(wire::fieldValue(refused.dwDissUserCout), 1u);
  EXPECT_EQ(wire::fieldValue(refused.dwNotAgreeUserCout), 1u);
  EXPECT_EQ(wire::fieldValue(refused.dwNotAgreeChairID[0]), 2u);
  ASSERT_TRUE(players[1].waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, p));
  CMD_GF_Private_Dismiss_Info cleared = dismissInfo(p);
  EXPECT_EQ(wire::fieldValue(cleared.dwDissUserCout), 0u);
  EXPECT_EQ(wire::fieldValue(cleared.dwNotAgreeUserCout), 0u);
  playDeal(2);  // the room plays on
  EXPECT_FALSE(players[1].sawAny(MDM_GR_PRIVATE, SUB_GF_PRIVATE_END));
}

TEST_F(PrivateRoomTest, AVoteThatTimesOutCountsSilenceAsAgreement) {
  openFullRoom(1);
  playDeal(1);
  ASSERT_TRUE(players[3].vote(true));
  ReceivedPacket p;
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, p));
  players[0].drain(150);  // the room ticks meanwhile, and nothing ends before the time
  EXPECT_FALSE(players[0].sawAny(MDM_GR_PRIVATE, SUB_GF_PRIVATE_END));
  server.clockSeconds += kVoteSeconds;
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, p));
  EXPECT_EQ(dismissInfo(p).dwDissUserCout, 4u);
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_END, p));
}

TEST_F(PrivateRoomTest, ADroppedPlayerKeepsTheSeatAndFindsItOnLoggingOnAgain) {
  openFullRoom(1);
  playDeal(1);
  uint32_t dropped = players[2].userId;
  players[2].client.disconnect();
  CMD_GR_UserStatus status;
  ASSERT_TRUE(players[0].waitStatus(dropped, status));
  EXPECT_EQ(wire::fieldValue(status.UserStatus.cbUserStatus), US_OFFLINE);
  EXPECT_EQ(wire::fieldValue(status.UserStatus.wChairID), 2);
  EXPECT_EQ(inGameServer(server, dropped), uint32_t(kPrivateServer));  // where the unfinished room is

  RoomPlayer back;
  back.userId = dropped;
  back.password = players[2].password;
  ASSERT_TRUE(back.enter(port, true));
  ReceivedPacket own;
  for (const ReceivedPacket& p : back.seen)
    if (p.wMainCmdID == MDM_GR_USER && p.wSubCmdID == SUB_GR_USER_ENTER) {
      own = p;
      break;
    }
  tagUserInfoHead head;
  ASSERT_TRUE(wire::readRecord(own.payload.data(), long(own.payload.size()), head, wire::RecordSize::AtLeast));
  EXPECT_EQ(wire::fieldValue(head.dwUserID), dropped);
  EXPECT_EQ(wire::fieldValue(head.wChairID), 2);
  EXPECT_EQ(wire::fieldValue(head.cbUserStatus), US_SIT);
  ASSERT_TRUE(players[0].waitStatus(dropped, status));
  EXPECT_EQ(wire::fieldValue(status.UserStatus.cbUserStatus), US_SIT);
  ASSERT_TRUE(back.gameOption());  // the scene and the room state come back
  ReceivedPacket p;
  ASSERT_TRUE(back.waitFor(MDM_GF_FRAME, SUB_GF_GAME_SCENE, p));
  ASSERT_TRUE(back.waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
  EXPECT_EQ(roomInfo(p).dwPlayCout, 1u);
}

TEST_F(PrivateRoomTest, TheOwnerEndsARoomThatHasNotStartedWithTheCardsBackAndPlayAgainOpensANewOne) {
  ASSERT_TRUE(players[0].createRoom(0, 0x04));
  ReceivedPacket p;
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, p));
  uint32_t first = createdNumber(p);
  ASSERT_TRUE(players[1].joinRoom(first));
  ASSERT_TRUE(players[1].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
  ASSERT_TRUE(players[1].vote(true));  // not the owner: refused
  ASSERT_TRUE(players[1].waitFor(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, p));
  ASSERT_TRUE(players[0].vote(true));
  ASSERT_TRUE(players[1].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_END, p));
  // No deal was played: the owner has the room cards back.
  CMD_GR_UserScore score{};
  do {
    ASSERT_TRUE(players[0].waitFor(MDM_GR_USER, SUB_GR_USER_SCORE, p));
    ASSERT_TRUE(wire::readRecord(p.payload.data(), long(p.payload.size()), score, wire::RecordSize::Exact));
  } while (score.UserScore.lInsure != players[0].roomCards);
  RoomPlayer account;
  ASSERT_TRUE(account.account(server, "WeiXinfixture1", players[0].password));
  EXPECT_EQ(wire::fieldValue(account.roomCards), wire::fieldValue(players[0].roomCards));

  CMD_GR_Again_Private again;
  std::memset(&again, 0, sizeof(again));
  ASSERT_TRUE(players[0].sendRecord(MDM_GR_PRIVATE, SUB_GR_PRIVATE_AGAIN, again));
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, p));
  EXPECT_NE(createdNumber(p), first);
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
  EXPECT_EQ(roomInfo(p).bGameRuleIdex, 0x04u);  // the rules of the room before
}

TEST_F(SilenceRefusesTest, AVoteThatTimesOutCountsSilenceAsRefusalWhenTheSettingsSaySo) {
  openFullRoom(1);
  playDeal(1);
  ASSERT_TRUE(players[3].vote(true));
  ReceivedPacket p;
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, p));
  server.clockSeconds += kVoteSeconds;
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, p));
  CMD_GF_Private_Dismiss_Info counted = dismissInfo(p);
  EXPECT_EQ(wire::fieldValue(counted.dwDissUserCout), 1u);
  EXPECT_EQ(wire::fieldValue(counted.dwNotAgreeUserCout), 3u);
  ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, p));
  EXPECT_EQ(dismissInfo(p).dwDissUserCout, 0u);  // the vote is over
  playDeal(2);  // the room played on to its last deal
}
