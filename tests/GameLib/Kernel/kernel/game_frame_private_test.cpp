/*
 * Feeds packets to a client-side room item and checks what it accepts, what it passes on and what
 * it sends back. Each test first brings the item into service, then hands read() a main id, a sub
 * id and the body bytes; a false result means the packet was refused. Callbacks that reach the
 * scenes are logged in order in sinks.events, and outgoing packets collect in engine->sent. Many
 * messages need attachKernel() first, since without a game scene they are dropped or refused.
 */
#include "room_test_support.h"

#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"

namespace roomtest {
namespace {

using GameFrame = RoomFixture;

TEST_F(GameFrame, GameReadySendsTheGameOptionAsLiteralBytes) {
  inService(4, 4, 1, 2, US_SIT);
  attachKernel();
  item.OnGFGameReady();
  EXPECT_TRUE(sinks.has("SetupGameClient"));
  EXPECT_TRUE(item.IsGameOptionSent());
  EXPECT_EQ(item.GetUserAttribute().wTableID, 1);
  EXPECT_EQ(item.GetUserAttribute().wChairID, 2);
  ASSERT_EQ(engine->sent.size(), 1u);
  EXPECT_EQ(engine->sent[0].main, 100);
  EXPECT_EQ(engine->sent[0].sub, 1);
  // Compared as literal bytes, so a change of field order, width or packing in the option record
  // fails here.
  EXPECT_EQ(engine->sent[0].bytes, (Bytes{0, 0x03, 0x00, 0x06, 0x06, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_TRUE(item.SendUserReady(nullptr, 0));
  EXPECT_EQ(engine->sent.back().sub, 2);
  EXPECT_TRUE(engine->sent.back().bytes.empty());
}

TEST_F(GameFrame, GameStatusMustBeTwoBytes) {
  inService();
  // The two bytes are one little-endian number, {6, 0} giving 6. The packets of other sizes are
  // refused and leave the stored status at 6.
  EXPECT_TRUE(read(100, 100, {6, 0}));
  EXPECT_EQ(item.GetGameStatus(), 6);
  EXPECT_FALSE(read(100, 100, {7, 0, 0}));
  EXPECT_FALSE(read(100, 100, {7}));
  EXPECT_EQ(item.GetGameStatus(), 6);
}

TEST_F(GameFrame, GameMessagesNeedAGameScene) {
  inService();
  EXPECT_FALSE(read(200, 3, {1, 2, 3}));
  EXPECT_EQ(capture.assertCount(), 1);
  attachKernel();
  EXPECT_TRUE(read(200, 3, {1, 2, 3}));
  // Once a scene is attached, its own result becomes the result of the read. The logged event
  // holds the sub id and the byte count, hence 4 0 for the empty message.
  sinks.gameMessageResult = false;
  EXPECT_FALSE(read(200, 4, {}));
  EXPECT_EQ(sinks.events, (std::vector<std::string>{"OnEventGameMessage 3 3", "OnEventGameMessage 4 0"}));
  sinks.gameMessageResult = true;
  // The sink would accept this one, so the refusal comes from the size limit: 32760 bytes pass,
  // one more does not.
  EXPECT_FALSE(read(200, 5, Bytes(32761, 0)));  // more than a packet can carry
  EXPECT_TRUE(read(200, 5, Bytes(32760, 0)));
}

TEST_F(GameFrame, SceneMessageWaitsForTheOwnUserAndTheScene) {
  connect();
  EXPECT_TRUE(read(100, 101, {1, 2}));  // no own user yet: dropped
  ASSERT_TRUE(read(3, 100, userEnter(kMe, 0, 0, US_LOOKON)));
  EXPECT_TRUE(read(100, 101, {1, 2}));  // no scene: dropped
  attachKernel();
  ASSERT_TRUE(read(100, 100, {9, 0}));
  EXPECT_TRUE(read(100, 101, {1, 2}));
  // A single event shows that the two early messages were dropped for good and not kept until a
  // scene came. It carries the status 9 set just before, then the message bytes.
  EXPECT_EQ(sinks.events, std::vector<std::string>{"OnEventSceneMessage 9 1 2"});
}

TEST_F(GameFrame, FrameReadyAsksOnlyAnUnreadyUser) {
  inService(4, 4, 1, 1, US_READY);
  attachKernel();
  EXPECT_TRUE(read(100, 2, {}));
  EXPECT_TRUE(engine->sent.empty());
  // Takes the connection down so that the same item can go into service again, now with a user who
  // is seated but not ready.
  item.SetServiceStatus(ServiceStatus_NetworkDown);
  inService(4, 4, 1, 1, US_SIT);
  attachKernel();
  EXPECT_TRUE(read(100, 2, {}));
  ASSERT_EQ(engine->sent.size(), 1u);
  EXPECT_EQ(engine->sent[0].sub, 2);
  EXPECT_TRUE(sinks.has("OnGFMatchWaitTips null"));
}

TEST_F(GameFrame, OtherFrameSubs) {
  inService();
  EXPECT_TRUE(read(100, 12, {1, 2, 3}));  // table talk without a scene
  attachKernel();
  for (int sub : {10, 11, 102, 201, 999}) EXPECT_TRUE(read(100, sub, {1}));
  EXPECT_TRUE(read(100, 12, {1, 2, 3}));
  EXPECT_TRUE(read(100, 404, {}));
  EXPECT_TRUE(read(100, 404, {1}));
  EXPECT_TRUE(read(100, 200, systemMessage(1, "frame")));
  // Nothing stands ahead of RevTalk, so the talk read before the scene existed and the five subs
  // of the loop reached no sink. The two 404 reads leave one event between them.
  EXPECT_EQ(sinks.events, (std::vector<std::string>{"RevTalk 3", "OnGFMatchWaitTips null", "InsertSystemString frame"}));
  EXPECT_TRUE(capture.contains("flow->CClientKernel::OnSocketSubLookonStatus"));
}

TEST_F(GameFrame, PrivateFixedMessagesCheckTheirSize) {
  inService();
  attachKernel();
  EXPECT_FALSE(read(10, 403, Bytes(11, 0)));
  EXPECT_TRUE(read(10, 403, Bytes(12, 0)));
  EXPECT_FALSE(read(10, 406, Bytes(807, 0)));
  Bytes dismiss(808, 0);
  dismiss[0] = 2;
  // The size is exact: 807 bytes were refused and left no event. The accepted message goes to the
  // private sink first and the kernel sink second.
  EXPECT_TRUE(read(10, 406, dismiss));
  EXPECT_EQ(sinks.dismissAgreed, 2u);
  EXPECT_EQ(sinks.events, (std::vector<std::string>{"OnSocketSubPrivateCreateSuceess",
                                                     "private OnSocketSubPrivateDismissInfo",
                                                     "kernel OnSocketSubPrivateDismissInfo"}));
}

TEST_F(GameFrame, PrivateInfoOfAnySizeReachesTheSinkAsAWholeRecord) {
  inService();
  // Short input is accepted: 7 and 8 start the record and index 45 reads 0. No game scene is
  // attached, so this sink does not depend on one.
  EXPECT_TRUE(read(10, 401, {7, 8}));
  EXPECT_EQ(sinks.privateInfo.cbPrivateInfo[0], 7);
  EXPECT_EQ(sinks.privateInfo.cbPrivateInfo[45], 0);
  EXPECT_TRUE(read(10, 401, {}));
  EXPECT_TRUE(sinks.has("OnSocketSubPrivateInfo"));
}

TEST_F(GameFrame, PrivateStreamMessagesReachBothScenes) {
  inService();
  attachKernel();
  CMD_GF_Private_Room_Info room;
  room.dwRoomNum = 654321;
  room.dwCreateUserID = kMe;
  room.kWinLoseScore = {3, -3};
  room.cbRoomType = 1;
  datastream stream;
  // With true, StreamValue writes the record into the stream, so the vector and the fields around
  // it have to survive a full round trip.
  room.StreamValue(stream, true);
  EXPECT_TRUE(read(10, 405, Bytes(stream.data(), stream.data() + stream.size())));
  EXPECT_EQ(sinks.roomInfo.dwRoomNum, 654321u);
  EXPECT_EQ(sinks.roomInfo.kWinLoseScore, (std::vector<int>{3, -3}));
  EXPECT_EQ(sinks.roomInfo.cbRoomType, 1);

  CMD_GF_Private_End_Info end;
  end.lPlayerWinLose = {10, -10, 0, 0};
  end.lPlayerAction = {1, 0, 0, 0};
  end.kPlayTime.wYear = 2026;
  datastream endStream;
  end.StreamValue(endStream, true);
  EXPECT_TRUE(read(10, 407, Bytes(endStream.data(), endStream.data() + endStream.size())));
  EXPECT_EQ(sinks.endInfo.lPlayerWinLose, end.lPlayerWinLose);
  EXPECT_EQ(sinks.endInfo.kPlayTime.wYear, 2026);
  EXPECT_EQ(sinks.events,
            (std::vector<std::string>{"private OnSocketSubPrivateRoomInfo", "kernel OnSocketSubPrivateRoomInfo",
                                      "private OnSocketSubPrivateEnd", "kernel OnSocketSubPrivateEnd"}));
  EXPECT_TRUE(read(10, 407, {1, 2, 3}));  // a truncated stream decodes to what is there
}

TEST_F(GameFrame, PrivateRequestsGoOutAsLiteralBytes) {
  inService();
  CMD_GR_Join_Private join{123456};
  ASSERT_TRUE(item.SendSocketData(10, 404, &join, sizeof join));
  CMD_GR_Dismiss_Private vote{1};
  ASSERT_TRUE(item.SendSocketData(10, 406, &vote, sizeof vote));
  CMD_GR_Again_Private again{};
  std::strcpy(again.stHttpChannel, "ch1");
  ASSERT_TRUE(item.SendSocketData(10, 408, &again, sizeof again));
  CMD_GR_Create_Private create{};
  create.bPlayCoutIdex = 1;
  create.bGameRuleIdex = 0x21;
  ASSERT_TRUE(item.SendSocketData(10, 402, &create, sizeof create));
  ASSERT_EQ(engine->sent.size(), 4u);
  // 123456 is 0x0001E240, sent lowest byte first.
  EXPECT_EQ(engine->sent[0].bytes, (Bytes{0x40, 0xE2, 0x01, 0x00}));
  EXPECT_EQ(engine->sent[1].bytes, Bytes{1});
  Bytes channel{'c', 'h', '1'};
  channel.resize(32, 0);
  EXPECT_EQ(engine->sent[2].bytes, channel);
  // The record is 39 bytes, with bPlayCoutIdex at offset 1 and bGameRuleIdex starting at offset 3;
  // the rest is 0 because create was value-initialised.
  Bytes created(39, 0);
  created[1] = 1, created[3] = 0x21;
  EXPECT_EQ(engine->sent[3].bytes, created);
}

TEST_F(GameFrame, MatchMessagesCheckSizesAndUpdateGold) {
  inService();
  // Exact sizes are tried at their edge: 401 takes 8 bytes but not 7, and 404 takes an empty body
  // or 52 bytes but not 51. Sub 400 passes with 136 bytes and with 3.
  const struct {
    int sub;
    int size;
    bool ok;
  } cases[] = {{401, 8, true},   {401, 7, false}, {403, 260, true}, {403, 259, false}, {404, 0, true},
               {404, 52, true},  {404, 51, false}, {405, 272, true}, {405, 273, false}, {406, 1, true},
               {406, 2, false},  {411, 2, true},  {411, 3, false},  {400, 136, true},  {400, 3, true},
               {409, 19, true},  {420, 5, true}};
  for (const auto& c : cases) EXPECT_EQ(read(9, c.sub, Bytes(static_cast<size_t>(c.size), 1)), c.ok) << c.sub << " " << c.size;
  EXPECT_EQ(item.GetMatchFee().cbFeeInfo[0], 1);
  CMD_GR_MatchGoldUpdate gold{};
  gold.lCurrGold = 8888;
  // Sent after the table, which has a 409 row of its own, so the 8888 read back has to come from
  // this message.
  EXPECT_TRUE(read(9, 409, wire::recordBytes(gold)));
  EXPECT_EQ(CGlobalUserInfo::GetInstance()->getUserScore(), 8888);
}

TEST_F(GameFrame, KernelSinkSwapClearsTheOldSceneAndCloseForgetsIt) {
  inService();
  attachKernel();
  EXPECT_FALSE(item.IsInGame());
  EXPECT_FALSE(item.BackKey());
  item.SetClientKernelSink(&kernel);
  EXPECT_TRUE(sinks.has("clearInfo"));
  item.OnGFGameClose(0);
  EXPECT_TRUE(sinks.has("CloseGameClient"));
  // Cleared so that the check below sees the second close alone, which finds no scene left to
  // close.
  sinks.events.clear();
  item.OnGFGameClose(0);
  EXPECT_FALSE(sinks.has("CloseGameClient"));
}

}  // namespace
}  // namespace roomtest
