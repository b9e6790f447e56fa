// Test helper for the game framework: the services fixture (popups, notices, user info,
// a logged-on fixture player), a game manager whose server item talks through a fake
// socket engine, a game scene whose seats record their hooks, and room messages fed as
// byte arrays. Listed game servers: id 7 (kind 302, private-room type 8, port 9000).
#pragma once

#include <string>
#include <vector>

#include "GameLib/Game/Game/GameBase.h"
#include "GameLib/Game/Game/GameManagerBase.h"
#include "services_fixture.h"
#include "tests/GameLib/Kernel/kernel/room_test_support.h"

namespace frameworktest {

using roomtest::Bytes;
using roomtest::configServer;
using roomtest::userEnter;
using roomtest::userStatus;

// A seat that writes its hooks into the scene's event list.
struct RecordingSeat : GamePlayer {
  RecordingSeat(IClientUserItem* user, std::vector<std::string>& log) : GamePlayer(user), events(log) {}
  void PlayerEnter() override { events.push_back("PlayerEnter " + std::to_string(GetUserID())); }
  void PlayerLeave() override { events.push_back("PlayerLeave " + std::to_string(GetUserID())); }
  void upPlayerState() override { events.push_back("upPlayerState " + std::to_string(GetUserID())); }
  void showTalkState(CMD_GR_C_TableTalk* talk) override {
    events.push_back("showTalkState " + std::to_string(talk->cbType) + " " + std::to_string(talk->cbChairID) + " " +
                     talk->strString);
  }
  std::vector<std::string>& events;
};

struct TestScene : GameBase {
  TestScene() : GameBase(2, 0) { init(); }
  bool IsInGame() override { return inGame; }
  GamePlayer* CreatePlayer(IClientUserItem* user) override {
    ++created;
    if (poolSize() == 0) return new RecordingSeat(user, events);
    return GameBase::CreatePlayer(user);
  }
  void upSelfPlayerInfo() override { events.push_back("upSelfPlayerInfo"); }
  void OnGameServerItem(CGameServerItem* server) override {
    events.push_back("OnGameServerItem " + std::to_string(server ? server->m_GameServer.wServerID : 0));
  }
  void clearInfo() override {
    events.push_back("clearInfo");
    GameBase::clearInfo();
  }
  std::vector<std::string> seatUsers() const {
    std::vector<std::string> ids;
    for (GamePlayer* seat : getPlayers()) ids.push_back(std::to_string(seat->GetUserID()));
    return ids;
  }
  bool inGame = true;
  int created = 0;
  std::vector<std::string> events;
};

struct TestManager : GameManagerBase {
  explicit TestManager(ISocketEngine* engine) : GameManagerBase(engine) {}
  IClientKernelSink* CreateGame(word kind) override {
    kinds.push_back(kind);
    return scene;
  }
  void loadGameBaseData(word kind) override { loaded.push_back(kind); }
  IClientKernelSink* scene = nullptr;
  std::vector<word> kinds;
  std::vector<word> loaded;
};

class FrameworkTest : public servicestest::ServicesTest {
 protected:
  static constexpr dword kMe = missiontest::kFixture1;

  void SetUp() override {
    ServicesTest::SetUp();
    missiontest::logOnFixturePlayer(kMe);
    DF::shared()->init(302, 4, 0x01020304, "mj");
    freshUserInfo();
    engine = new missiontest::FakeSocketEngine();
    manager = new TestManager(engine);
    gameScene = new TestScene();
    manager->scene = gameScene;
    listRoom(7, 8);
  }
  void TearDown() override {
    manager->release();
    gameScene->release();
    for (word id : rooms) CServerListData::shared()->DeleteGameServer(id);
    ServicesTest::TearDown();
  }

  CGameServerItem* listRoom(word id, word type, dword online = 0, word port = 9000) {
    tagGameServer record = {};
    record.wKindID = 302;
    record.wServerID = id;
    record.wServerType = type;
    record.wServerPort = port;
    record.dwOnLineCount = online;
    record.lCellScore = 5;
    std::strcpy(record.szServerAddr, "127.0.0.1");
    CServerListData::shared()->InsertGameServer(&record);
    rooms.push_back(id);
    return CServerListData::shared()->SearchGameServer(id);
  }

  CServerItem* item() { return manager->getServerItem(); }
  bool read(int main, int sub, const Bytes& bytes) {
    Bytes copy = bytes;
    return item()->onEventTCPSocketRead(main, sub, copy.empty() ? nullptr : copy.data(),
                                        static_cast<int>(copy.size()));
  }
  // Connects the manager to server 7 and runs the room logon up to its finish, with
  // the local user at the given seat.
  void logOn(word table = INVALID_TABLE, word chair = INVALID_CHAIR, BYTE status = US_FREE) {
    ASSERT_TRUE(manager->connectGameServerByServerID(7));
    item()->onEventTCPSocketLink();
    ASSERT_TRUE(read(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, Bytes(8, 0)));
    ASSERT_TRUE(read(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, configServer(4, 4)));
    ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_ENTER, userEnter(kMe, table, chair, status, {{10, "me"}})));
    ASSERT_TRUE(read(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, {}));
  }
  // Another user enters the room at a seat.
  void enter(dword user, word table, word chair, BYTE status) {
    ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_ENTER, userEnter(user, table, chair, status)));
  }
  // The local user is placed at table 2 chair `chair` by the server (after a sit-down).
  void seatMe(word chair, BYTE status = US_SIT) {
    ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_STATUS, userStatus(kMe, 2, chair, status)));
  }
  int sentCount(int main, int sub) const {
    int n = 0;
    for (const auto& p : engine->sent) n += p.main == main && p.sub == sub;
    return n;
  }
  const missiontest::SentPacket* lastSent(int main, int sub) const {
    for (auto it = engine->sent.rbegin(); it != engine->sent.rend(); ++it)
      if (it->main == main && it->sub == sub) return &*it;
    return nullptr;
  }

  engine::LogCapture capture;
  missiontest::FakeSocketEngine* engine = nullptr;  // owned by the server item
  TestManager* manager = nullptr;
  TestScene* gameScene = nullptr;
  std::vector<word> rooms;
};

}  // namespace frameworktest
