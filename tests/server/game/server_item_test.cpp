// The client's own server item against kivmj-server's game servers over loopback,
// stepped frame by frame: logon, configuration and users, the quick sit-down that the
// game manager asks for, the game option once seated and the ready the room prompts;
// and a private room created through the private-room sink and joined by three raw
// players, with the room state reaching the client.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "engine/core/director.h"
#include "tests/server/game/RoomPlayer.h"

using namespace servertest;

namespace {

// The game manager's part: seat by quick sit-down after the logon, start the game once
// seated (kernel sink attached, game ready).
struct ManagerSink : IServerItemSink, IClientKernelSink, IServerPrivateSink {
  CServerItem* item = nullptr;
  bool logonFinished = false;
  int gameStarts = 0;
  bool sendCreate = false;
  std::vector<CMD_GF_Private_Room_Info> rooms;
  void OnGRLogonFinish() override {
    logonFinished = true;
    if (!item->GetMeUserItem() || item->GetMeUserItem()->GetUserStatus() <= US_FREE) item->PerformQuickSitDown();
  }
  bool StartGame() override {
    ++gameStarts;
    item->SetClientKernelSink(this);
    item->OnGFGameReady();
    return true;
  }
  void OnSocketSubPrivateInfo(CMD_GR_Private_Info*) override {
    if (!sendCreate) return;
    sendCreate = false;
    CMD_GR_Create_Private request;
    std::memset(&request, 0, sizeof(request));
    request.bGameRuleIdex = 0x02;
    item->SendSocketData(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE, &request, sizeof(request));
  }
  void OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info* info) override { rooms.push_back(*info); }
};

class ServerItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    server::ServerConfig config = testConfig();
    ASSERT_TRUE(server.start(config, ":memory:", true));
    RoomPlayer me;
    ASSERT_TRUE(me.account(server, "WeiXinfixture1", config.seedPassword));
    tagGlobalUserData* user = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    user->dwUserID = me.userId;
    wire::copyTextField(user->szPassword, me.password, wire::TextEncoding::Utf8);
    userId = me.userId;
    tagGameKind kind;
    std::memset(&kind, 0, sizeof(kind));
    kind.wKindID = 308;
    CServerListData::shared()->InsertGameKind(&kind);
    item = std::make_unique<CServerItem>();
    sink.item = item.get();
    item->SetServerItemSink(&sink);
    item->SetServerPrivateSink(&sink);
  }
  void TearDown() override {
    item.reset();
    CServerListData::purge();
    engine::Director::resetForTests();
  }
  CGameServerItem* listServer(int id, int type) {
    tagGameServer record;
    std::memset(&record, 0, sizeof(record));
    record.wKindID = 308;
    record.wServerID = static_cast<word>(id);
    record.wServerType = static_cast<word>(type);
    record.wServerPort = static_cast<word>(server.gamePort(id));
    wire::copyTextField(record.szServerAddr, std::string("127.0.0.1"), wire::TextEncoding::Utf8);
    CServerListData::shared()->InsertGameServer(&record);
    return CServerListData::shared()->SearchGameServer(static_cast<word>(id));
  }
  // Frames of the engine until the condition holds (bounded).
  bool stepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200000; ++i) {
      if (done()) return true;
      engine::Director::getInstance()->step(0.0f);
      std::this_thread::yield();
    }
    return done();
  }
  RunningServer server;
  std::unique_ptr<CServerItem> item;
  ManagerSink sink;
  uint32_t userId = 0;
};

}  // namespace

TEST_F(ServerItemTest, LogsOnSitsDownByQuickSitDownSendsTheGameOptionAndReadies) {
  ASSERT_TRUE(item->ConnectServer(listServer(2, 0), 0, 0));
  ASSERT_TRUE(stepUntil([&] { return sink.logonFinished; }));
  EXPECT_TRUE(item->IsService());
  EXPECT_EQ(item->GetTotalTableCount(), 16);
  ASSERT_NE(item->GetMeUserItem(), nullptr);
  EXPECT_EQ(item->GetMeUserItem()->GetUserID(), userId);
  ASSERT_TRUE(stepUntil([&] { return sink.gameStarts > 0 && item->GetMeUserItem()->GetUserStatus() == US_READY; }));
  EXPECT_TRUE(item->IsGameOptionSent());
  EXPECT_EQ(item->GetMeChairID(), 0);

  // A raw player arrives and sits beside: the client sees it at the same table.
  RoomPlayer other;
  ASSERT_TRUE(other.account(server, "WeiXinside"));
  ASSERT_TRUE(other.enter(server.gamePort(2), false));
  CMD_GR_UserSitDown request;
  std::memset(&request, 0, sizeof(request));
  request.wTableID = request.wChairID = 0xFFFF;
  ASSERT_TRUE(other.sendRecord(MDM_GR_USER, SUB_GR_USER_SITDOWN, request));
  ASSERT_TRUE(stepUntil([&] { return item->GetTableUserItem(1) != nullptr; }));
  EXPECT_EQ(item->GetTableUserItem(1)->GetUserID(), other.userId);
}

TEST_F(ServerItemTest, CreatesAPrivateRoomThatThreeRawPlayersJoin) {
  sink.sendCreate = true;
  ASSERT_TRUE(item->ConnectServer(listServer(1, 8), 0, 0));
  ASSERT_TRUE(stepUntil([&] { return !sink.rooms.empty(); }));
  uint32_t number = sink.rooms.back().dwRoomNum;
  EXPECT_EQ(int(number / 10000) - 10, 1);
  ASSERT_TRUE(stepUntil([&] { return sink.gameStarts > 0; }));  // seated by the creation
  RoomPlayer guests[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(guests[i].account(server, "WeiXinjoin" + std::to_string(i)));
    ASSERT_TRUE(guests[i].enter(server.gamePort(1), true));
    ASSERT_TRUE(guests[i].joinRoom(number));
    size_t before = sink.rooms.size();
    ASSERT_TRUE(stepUntil([&] { return sink.rooms.size() > before; }));  // the room after each join
  }
  ASSERT_TRUE(stepUntil([&] {
    for (word c = 0; c < 4; ++c)
      if (!item->GetTableUserItem(c)) return false;
    return true;
  }));
  EXPECT_EQ(sink.rooms.back().dwCreateUserID, userId);
  EXPECT_EQ(inGameServer(server, userId), 1u);
}
