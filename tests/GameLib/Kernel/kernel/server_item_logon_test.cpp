/*
 * Checks the life of a room connection from the first packet to its end: connecting, the logon
 * record, the replies that open or close the room, its configuration, system messages and socket
 * events. Messages are handed to the item by number through read(), with main command 1 for logon,
 * 2 for configuration, 3 for users and 1000 for system messages. The service status ties the tests
 * together: a connect is accepted from the unknown or network-down status and refused while the
 * room is connecting or open. The last test covers the shared instance and its reference count.
 */
#include "room_test_support.h"

namespace roomtest {
namespace {

using ServerItemLogon = RoomFixture;

TEST_F(ServerItemLogon, LinkSendsTheLogonRecordAsLiteralBytes) {
  connect();
  EXPECT_EQ(engine->lastAddress, "127.0.0.1");
  EXPECT_EQ(engine->lastPort, 9000);
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_Entering);
  EXPECT_EQ(item.GetGameStatus(), 4);
  ASSERT_EQ(engine->sent.size(), 1u);
  EXPECT_EQ(engine->sent[0].main, 1);
  EXPECT_EQ(engine->sent[0].sub, 1);
  // The record is 84 bytes, and whatever is not filled in below must be sent as zero.
  Bytes expected(84, 0);
  // Numbers are little-endian: bytes 8 to 11 are the 0x01020304 given to DF, and A1 86 01 00 is
  // 100001, the own user id.
  const Bytes head{0x03, 0x00, 0x0A, 0x06, 0, 0, 0, 0, 0x04, 0x03, 0x02, 0x01, 0xA1, 0x86, 0x01, 0x00};
  std::copy(head.begin(), head.end(), expected.begin());
  const std::string password = missiontest::kFixturePassword;
  // The password text starts at offset 16; the bytes between its end and offset 82 stay zero.
  std::copy(password.begin(), password.end(), expected.begin() + 16);
  expected[82] = 0x2E, expected[83] = 0x01;  // kind 302
  EXPECT_EQ(engine->sent[0].bytes, expected);
  EXPECT_TRUE(capture.contains("CServerItem::onEventTCPSocketLink"));
}

TEST_F(ServerItemLogon, ConnectIsRefusedWhileConnectingOrInService) {
  connect();
  EXPECT_FALSE(item.ConnectServer(&server, 0, 0));
  EXPECT_TRUE(capture.contains("CServerItem::System_Tips_1"));
  // The refused call never reached the engine, so the count still stands at the first connect.
  EXPECT_EQ(engine->connects, 1);
}

TEST_F(ServerItemLogon, ServerIdZeroIsRefusedWithAPrompt) {
  server.m_GameServer.wServerID = 0;
  EXPECT_FALSE(item.ConnectServer(&server, 0, 0));
  // The refusal comes before any change of state: the status is still the initial one and the
  // engine was not asked.
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_Unknow);
  EXPECT_TRUE(sinks.has("InsertPromptString System_Tips_2 1"));
  EXPECT_EQ(engine->connects, 0);
}

TEST_F(ServerItemLogon, AddressWordsPickTheHost) {
  const struct {
    const char* address;
    bool ok;
  } cases[] = {{"127.0.0.1", true}, {"telecom localhost", true}, {"a b c", false}, {"x  localhost", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    std::strcpy(server.m_GameServer.szServerAddr, c.address);
    // Needed between the cases: after an accepted connect the item would refuse the next one as
    // already connecting.
    item.SetServiceStatus(ServiceStatus_NetworkDown);
    engine->lastAddress.clear();
    EXPECT_EQ(item.ConnectServer(&server, 3, 4), c.ok);
    if (c.ok) {
      // The engine is given an address, not a name: "localhost" has been resolved by then.
      EXPECT_EQ(engine->lastAddress, "127.0.0.1");
    }
    EXPECT_TRUE(capture.contains(std::string("Connect ") + c.address));
  }
  // The two extra arguments of ConnectServer are kept with the server's attributes.
  EXPECT_EQ(item.GetServerAttribute().wConnectValue, 3);
  EXPECT_EQ(item.GetServerAttribute().dwConnectValue, 4u);
}

TEST_F(ServerItemLogon, RefusedEngineConnectLeavesTheStatus) {
  // The engine turns the connect down, so the item must not be left in the connecting status, from
  // which a new attempt would be refused.
  engine->refuseConnect = true;
  EXPECT_FALSE(item.ConnectServer(&server, 0, 0));
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_Unknow);
}

TEST_F(ServerItemLogon, SuccessThenFinishBringsTheRoomIntoService) {
  connect();
  // Non-zero bytes, so the comparison with lastPayload shows that the payload is passed on
  // unchanged.
  const Bytes success{1, 0, 0, 0, 2, 0, 0, 0};
  ASSERT_TRUE(read(1, 100, success));
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_Validate);
  EXPECT_EQ(sinks.lastPayload, success);
  // The own user enters before the finish message, and the user attributes checked below hold that
  // user's id and table.
  ASSERT_TRUE(read(3, 100, userEnter(kMe, INVALID_TABLE, INVALID_CHAIR, US_FREE)));
  ASSERT_TRUE(read(1, 102, {}));
  EXPECT_TRUE(item.IsService());
  EXPECT_EQ(item.GetUserAttribute().dwUserID, kMe);
  EXPECT_EQ(item.GetUserAttribute().wTableID, INVALID_TABLE);
  EXPECT_EQ(item.GetUserAttribute().dwUserRight, 0u);
  EXPECT_TRUE(sinks.has("OnGRLogonFinish"));
}

TEST_F(ServerItemLogon, FailureAndUpdateNoticeCloseTheRoom) {
  connect();
  // A failure is a four-byte code followed by the text to show.
  Bytes failure{5, 0, 0, 0};
  missiontest::putText(failure, "no entry");
  ASSERT_TRUE(read(1, 101, failure));
  EXPECT_TRUE(sinks.has("InsertSystemString no entry"));
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_NetworkDown);
  EXPECT_FALSE(engine->alive);

  ASSERT_TRUE(item.ConnectServer(&server, 0, 0));  // accepted again after a close
  // The text of an update notice starts after 15 bytes; they are zero here, hence the 0 in the
  // event.
  Bytes notice(15, 0);
  missiontest::putText(notice, "http://update");
  ASSERT_TRUE(read(1, 200, notice));
  EXPECT_TRUE(sinks.has("OnGRUpdateNotify 0 http://update"));
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_NetworkDown);
}

TEST_F(ServerItemLogon, ShortLogonRepliesAreRefused) {
  connect();
  // Three bytes cannot hold the code, and 14 are one short of the update notice's fixed part.
  EXPECT_FALSE(read(1, 101, {5, 0, 0}));
  EXPECT_FALSE(read(1, 200, Bytes(14, 0)));
  // Refusing a message only returns false; the handler itself leaves the status alone.
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_Entering);
}

TEST_F(ServerItemLogon, ConfigServerSetsUpTheTableFrame) {
  connect();
  ASSERT_TRUE(read(2, 101, configServer(5, 4)));
  EXPECT_EQ(item.GetTotalTableCount(), 5);
  EXPECT_EQ(item.GetServerAttribute().wChairCount, 4);
  EXPECT_TRUE(sinks.has("OnGRConfigServer"));
  // Too short for the configuration record, so it is refused before its counts are read.
  EXPECT_FALSE(read(2, 101, Bytes(9, 0)));
  // A chair count of 100 fits the seat arrays; 101 is refused and closes the room.
  ASSERT_TRUE(read(2, 101, configServer(2, 100)));
  EXPECT_EQ(item.GetTableFrame().GetChairCount(), 100);
  EXPECT_FALSE(read(2, 101, configServer(2, 101)));
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_NetworkDown);
  EXPECT_FALSE(sinks.events.empty());
}

TEST_F(ServerItemLogon, ConfigMessagesReachTheManager) {
  connect();
  // Sent in this order on purpose: the events must come in the order of the messages, not of their
  // numbers. The unknown 999 is accepted but adds no event.
  for (int sub : {100, 102, 104, 103, 999}) ASSERT_TRUE(read(2, sub, {}));
  EXPECT_EQ(sinks.events, (std::vector<std::string>{"OnGRConfigColumn", "OnGRConfigProperty", "OnGRConfigUserRight",
                                                     "OnGRConfigFinish"}));
  EXPECT_TRUE(capture.contains("CServerItem::OnSocketSubConfigMmber"));
}

TEST_F(ServerItemLogon, SystemMessagesByType) {
  const struct {
    word type;
    std::vector<std::string> events;
    bool closes;
  } cases[] = {
      {0x0001, {"InsertSystemString hi"}, false},
      {0x0002, {"InsertPromptString hi 0"}, false},
      {0x0200, {"InsertSystemString hi", "CloseGameClient"}, true},
      {0x0400, {"InsertSystemString hi", "CloseGameClient"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // One item serves all the cases. The first two leave the room open, and a connect would then
    // be refused, so the status is put back before each round.
    item.SetServiceStatus(ServiceStatus_NetworkDown);
    inService();
    // The closing types are recognised by CloseGameClient, which is recorded only with the kernel
    // attached.
    attachKernel();
    ASSERT_TRUE(read(1000, 1, systemMessage(c.type, "hi")));
    std::vector<std::string> shown;
    // Keeps the lines that begin with "Insert" (rfind at position 0 is a prefix test) and the
    // closing of the game; other events may come in between.
    for (const std::string& e : sinks.events)
      if (e.rfind("Insert", 0) == 0 || e == "CloseGameClient") shown.push_back(e);
    EXPECT_EQ(shown, c.events);
    EXPECT_EQ(item.IsService(), !c.closes);
  }
}

TEST_F(ServerItemLogon, MalformedSystemMessagesAreRefused) {
  inService();
  // "hi" with its zero is 3 bytes. Stated lengths of 4 and 2 are both refused, so the length must
  // match exactly, not merely fit.
  EXPECT_FALSE(read(1000, 1, systemMessage(1, "hi", 1)));
  EXPECT_FALSE(read(1000, 1, systemMessage(1, "hi", -1)));
  // A stated length of zero leaves no room even for the terminator.
  EXPECT_FALSE(read(1000, 1, {1, 0, 0, 0}));
  EXPECT_TRUE(read(1000, 2, {}));
  EXPECT_TRUE(sinks.events.empty());
  EXPECT_TRUE(item.IsService());
  EXPECT_TRUE(capture.contains("CGPLoginMission::OnSocketSubSystemMessage"));
}

TEST_F(ServerItemLogon, RequestFailureShowsItsText) {
  inService();
  // A bare code without any text is refused; with a text behind it the same code is accepted.
  EXPECT_FALSE(read(3, 103, {1, 0, 0, 0}));
  Bytes failure{1, 0, 0, 0};
  missiontest::putText(failure, "busy");
  EXPECT_TRUE(read(3, 103, failure));
  EXPECT_EQ(sinks.events, std::vector<std::string>{"InsertSystemString busy"});
}

TEST_F(ServerItemLogon, UnknownMainIsAcceptedWithAnAssertion) {
  // Sent without connecting first: the dispatch by main command does not depend on the status.
  EXPECT_TRUE(read(77, 1, {}));
  // Checked before the next read, so the assertion can only belong to the unknown main command.
  EXPECT_EQ(capture.assertCount(), 1);
  EXPECT_TRUE(read(4, 100, {}));
  EXPECT_TRUE(capture.contains("CServerItem::OnSocketSubStatusTableInfo(void* data, int dataSize)"));
}

TEST_F(ServerItemLogon, EngineEventsReachTheManager) {
  inService();
  item.onEventTCPHeartTick();
  item.onEventTCPSocketError(4);
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_NetworkDown);
  // The error has closed the room, so a new connection is needed for the shut event to have
  // something to end.
  ASSERT_TRUE(item.ConnectServer(&server, 0, 0));
  item.onEventTCPSocketShut();
  EXPECT_TRUE(sinks.has("HeartTick"));
  EXPECT_TRUE(sinks.has("onEventTCPSocketError 4"));
  EXPECT_TRUE(sinks.has("OnGFServerClose CServerItem::onEventTCPSocketShut()"));
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_NetworkDown);
  EXPECT_TRUE(capture.contains("CServerItem::onEventTCPSocketError err:4"));
}

TEST_F(ServerItemLogon, IntermitConnectOnlyFromAnOpenRoom) {
  // Nothing is connected yet, so there is nothing to break off.
  EXPECT_FALSE(item.IntermitConnect(true));
  inService();
  attachKernel();
  EXPECT_TRUE(item.IntermitConnect(true));
  EXPECT_TRUE(sinks.has("CloseGameClient"));
  // Breaking off clears the users too; pointers to the own user must be fetched again after the
  // next logon.
  EXPECT_EQ(item.GetMeUserItem(), nullptr);
  // The first call already closed the room, so a repeat is refused instead of reporting a second
  // close.
  EXPECT_FALSE(item.IntermitConnect(true));
  EXPECT_TRUE(capture.contains("CServerItem::IntermitConnect2"));
}

TEST(ServerItemLife, CreateCountsReferences) {
  engine::LogCapture capture;
  // The instance is shared by the whole process, so this holds only if earlier code gave back each
  // reference it took.
  EXPECT_EQ(IServerItem::get(), nullptr);
  IServerItem* a = IServerItem::create(new FakeSocketEngine());
  IServerItem* b = IServerItem::create(new FakeSocketEngine());  // kept engine; this one is destroyed
  EXPECT_EQ(a, b);
  EXPECT_TRUE(capture.contains("IServerItem::create ref:2"));
  // Each create needs its own destory: the first takes the count from 2 to 1 and leaves the
  // instance in place, the second deletes it.
  IServerItem::destory();
  EXPECT_EQ(IServerItem::get(), a);
  IServerItem::destory();
  EXPECT_EQ(IServerItem::get(), nullptr);
  EXPECT_TRUE(capture.contains("IServerItem::destory ref:0"));
}

}  // namespace
}  // namespace roomtest
