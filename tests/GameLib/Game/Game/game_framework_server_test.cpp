// The game framework against kivmj-server's game servers over loopback, the director
// stepped frame by frame: a test scene on the private-room base creates a room, three
// raw wire players join it, the game scene seats everyone (the local player first,
// the others in chair order) and a deal is played, table talk of every kind travels both ways (a voice clip decoded to WAV on
// the receiver), and a connection without heart ticks for more than 15 s is dropped
// and the player returns to its table on the server that holds the room.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "GameLib/Game/Game/AmrClip.h"
#include "GameLib/Game/Game/GameBase.h"
#include "GameLib/Game/Game/GameManagerBase.h"
#include "GameLib/Game/Game/KivPrivateScenceBase.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Game/WavFile.h"
#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "popup_fixture.h"
#include "tests/server/game/RoomPlayer.h"
#include "tests/support/temp_dir.h"
#include "voice_fixture.h"

using namespace servertest;

namespace {

constexpr word kKind = 308;
constexpr word kPrivateServer = 1;
constexpr int kDealStart = 100;  // the mahjong game's first message of a deal

struct TalkSeat : GamePlayer {
  TalkSeat(IClientUserItem* user, std::vector<CMD_GR_C_TableTalk>& log) : GamePlayer(user), talks(log) {}
  void showTalkState(CMD_GR_C_TableTalk* talk) override { talks.push_back(*talk); }
  std::vector<CMD_GR_C_TableTalk>& talks;
};

struct ServerScene : GameBase {
  ServerScene() : GameBase(2, 0) {
    init();
    addNetCB(kDealStart, this, [this](void*, int) { ++dealStarts; }, "deal start");
  }
  int dealStarts = 0;
  bool IsInGame() override { return true; }
  GamePlayer* CreatePlayer(IClientUserItem* user) override {
    if (poolSize() == 0) return new TalkSeat(user, talks);
    return GameBase::CreatePlayer(user);
  }
  bool OnEventSceneMessage(unsigned char status, bool, void*, int) override {
    sceneStatus.push_back(status);
    return true;
  }
  std::vector<int> sceneStatus;
  std::vector<CMD_GR_C_TableTalk> talks;
};

struct ServerManager : GameManagerBase {
  IClientKernelSink* CreateGame(word kind) override { return kind == kKind ? scene : nullptr; }
  void loadGameBaseData(word) override {}
  IClientKernelSink* scene = nullptr;
};

class GameFrameworkServerTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    ASSERT_TRUE(loadNetCipherFile("config/cipher.json"));
    server::ServerConfig config = testConfig();
    ASSERT_TRUE(server.start(config, ":memory:", true));
    RoomPlayer me;
    ASSERT_TRUE(me.account(server, "WeiXinfixture1", config.seedPassword));
    CGlobalUserInfo::GetInstance()->ResetUserInfoData();
    tagGlobalUserData* user = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    user->dwUserID = me.userId;
    wire::copyTextField(user->szPassword, me.password, wire::TextEncoding::Utf8);
    userId = me.userId;
    ScriptDataManager::setValue<std::string>("address", "127.0.0.1");
    ScriptDataManager::setValue<int>("Port", server.loginPort());
    engine::UserDefault::getInstance()->setIntegerForKey(UserInfo::kInGameServerKey, -1);
    delete UserInfo::pInstance();
    new UserInfo();
    listServer(kPrivateServer, 8);
    manager = new ServerManager();
    scene = new ServerScene();
    manager->scene = scene;
    privateScene = new KivPrivateScenceBase();
  }
  void TearDown() override {
    if (privateScene) privateScene->release();
    if (manager) manager->release();
    if (scene) scene->release();
    delete UserInfo::pInstance();
    CServerListData::purge();
    server.stop();
    PopupFixture::TearDown();
  }
  void listServer(int id, int type) {
    tagGameServer record = {};
    record.wKindID = kKind;
    record.wServerID = static_cast<word>(id);
    record.wServerType = static_cast<word>(type);
    record.wServerPort = static_cast<word>(server.gamePort(id));
    wire::copyTextField(record.szServerAddr, std::string("127.0.0.1"), wire::TextEncoding::Utf8);
    CServerListData::shared()->InsertGameServer(&record);
  }
  // Frames of 1/60 s until the condition holds (bounded); the server runs on its own
  // thread, so the loop yields between frames.
  bool stepUntil(const std::function<bool()>& done, int frames = 200000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      step(0.0f);
      std::this_thread::yield();
    }
    return done();
  }
  std::vector<dword> seatUsers() {
    std::vector<dword> ids;
    for (GamePlayer* seat : scene->getPlayers()) ids.push_back(seat->GetUserID());
    return ids;
  }
  // A deal began: its first game message reached the handler registered for it, or
  // (a table module without game messages) the room counts a deal played.
  bool dealStarted() { return scene->dealStarts > 0 || privateScene->getRoomInfo().dwPlayCout > 0; }
  // Creates a room through the private-room base and has three raw players join it.
  void roomOfFour() {
    CMD_GR_Create_Private request = {};
    request.bGameRuleIdex = 0x02;
    privateScene->ConnectAndCreatePrivateByKindID(kKind, request);
    ASSERT_TRUE(stepUntil([&] { return privateScene->getRoomInfo().dwRoomNum != 0 && scene->getSelfGamePlayer(); }));
    const dword number = privateScene->getRoomInfo().dwRoomNum;
    EXPECT_EQ(KivPrivateScenceBase::serverIDOfRoom(static_cast<int>(number)), kPrivateServer);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(guests[i].account(server, "WeiXinguest" + std::to_string(i)));
      ASSERT_TRUE(guests[i].enter(server.gamePort(kPrivateServer), true));
      ASSERT_TRUE(guests[i].joinRoom(number));
      ASSERT_TRUE(stepUntil([&] { return scene->getPlayers().size() == static_cast<size_t>(i + 2); }));
    }
  }

  engine::LogCapture capture;  // keeps the kernel's lines off the output
  RunningServer server;
  uint32_t userId = 0;
  ServerManager* manager = nullptr;
  ServerScene* scene = nullptr;
  KivPrivateScenceBase* privateScene = nullptr;
  RoomPlayer guests[3];
  engine::testing_support::TempDir dir;
};

TEST_F(GameFrameworkServerTest, ARoomOfFourSeatsEveryoneLocalFirstAndPlaysADeal) {
  roomOfFour();
  std::vector<dword> expected = {userId, guests[0].userId, guests[1].userId, guests[2].userId};
  EXPECT_EQ(seatUsers(), expected);
  for (word chair = 0; chair < 4; ++chair) {
    ASSERT_NE(scene->getBasePlayerByChairID(chair), nullptr) << chair;
    EXPECT_EQ(scene->getBasePlayerByChairID(chair)->GetUserID(), expected[chair]);
  }
  EXPECT_EQ(scene->getSelfChairID(), 0);
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(UserInfo::kInGameServerKey, 0), kPrivateServer);
  for (RoomPlayer& g : guests) {
    ASSERT_TRUE(g.gameOption());
    ASSERT_TRUE(g.ready());
  }
  ASSERT_TRUE(stepUntil([&] { return dealStarted(); }));
  EXPECT_EQ(seatUsers(), expected);
  EXPECT_FALSE(scene->sceneStatus.empty());
  EXPECT_TRUE(manager->getServerItem()->IsService());
}

TEST_F(GameFrameworkServerTest, TableTalkOfEveryKindReachesTheOthers) {
  roomOfFour();
  // From a guest to the local player: each kind shown by that guest's seat.
  auto talkFrom = [&](RoomPlayer& g, BYTE type, const std::string& text, const std::vector<uint8_t>& clip) {
    std::vector<uint8_t> message(sizeof(CMD_GR_C_TableTalk) + clip.size());
    CMD_GR_C_TableTalk head = {};
    head.cbType = type;
    wire::copyTextField(head.strString, text, wire::TextEncoding::Utf8);
    head.iTalkSize = static_cast<dword>(clip.size());
    wire::writeRecord(head, message.data(), message.size());
    std::copy(clip.begin(), clip.end(), message.begin() + sizeof head);
    return g.send(MDM_GF_FRAME, SUB_GF_TABLE_TALK, message.data(), message.size());
  };
  ASSERT_TRUE(talkFrom(guests[0], 2, "Talk/3", {}));
  ASSERT_TRUE(talkFrom(guests[1], 3, "Face/7", {}));
  ASSERT_TRUE(talkFrom(guests[2], 1, "你好", {}));
  std::vector<int16_t> speech = voicetest::speechLike(160 * 100);  // two seconds
  std::vector<uint8_t> clip = amr_clip::encode(speech.data(), speech.size());
  ASSERT_TRUE(talkFrom(guests[0], 0, "", clip));
  ASSERT_TRUE(stepUntil([&] { return scene->talks.size() == 4; }));
  struct Shown {
    BYTE type, chair;
    const char* text;
  } shown[] = {{2, 1, "Talk/3"}, {3, 2, "Face/7"}, {1, 3, "你好"}, {0, 1, ""}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(scene->talks[i].cbType, shown[i].type) << i;
    EXPECT_EQ(scene->talks[i].cbChairID, shown[i].chair) << i;
    EXPECT_STREQ(scene->talks[i].strString, shown[i].text) << i;
  }
  EXPECT_EQ(scene->talks[3].iTalkSize, clip.size());

  // The clip as the receiver decoded it: the same frames, audio close to the recording.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string wav;
  for (int n = 1; n < 1000 && wav.empty(); ++n) {
    std::string base = files->getWritablePath() + "TableTalk" + std::to_string(n);
    if (files->isFileExist(base + ".wav") && files->getDataFromFile(base + ".arm") == clip) wav = base + ".wav";
  }
  ASSERT_FALSE(wav.empty());
  std::vector<uint8_t> bytes = files->getDataFromFile(wav);
  wav_file::WavInfo info;
  ASSERT_EQ(wav_file::readHeader(bytes.data(), bytes.size(), info), wav_file::ReadResult::Ok);
  EXPECT_EQ(info.dataBytes / 320, speech.size() / 160);
  EXPECT_GT(voicetest::bestCorrelation(speech, wav_file::firstChannel(bytes.data(), bytes.size(), info), 400), 0.6);

  // From the local player to the guests: every kind arrives as sent, with chair 0.
  scene->sendTalkString(0, "出牌");
  scene->sendTalkDefine(0, "Talk/1");
  scene->sendTalkBiaoQing(0, "Face/2");
  std::string file = dir.write("mine.arm", std::string(clip.begin(), clip.end()));
  scene->sendTalkFile(0, file);
  std::vector<ReceivedPacket> got;
  ASSERT_TRUE(stepUntil([&] {
    ReceivedPacket p;
    while (got.size() < 4 && guests[1].waitFor(MDM_GF_FRAME, SUB_GF_TABLE_TALK, p, 1)) {
      if (p.payload.size() > 1 && p.payload[1] == 0) got.push_back(p);  // the guests' own talk came back too
    }
    return got.size() == 4;
  }, 20000));
  struct Heard {
    BYTE type;
    const char* text;
    size_t size;
  } heard[] = {{1, "出牌", 134}, {2, "Talk/1", 134}, {3, "Face/2", 134}, {0, "", 134 + clip.size()}};
  for (size_t i = 0; i < 4; ++i) {
    CMD_GR_C_TableTalk head;
    ASSERT_EQ(got[i].payload.size(), heard[i].size) << i;
    ASSERT_TRUE(wire::readRecord(got[i].payload.data(), long(got[i].payload.size()), head, wire::RecordSize::AtLeast));
    EXPECT_EQ(head.cbType, heard[i].type) << i;
    EXPECT_EQ(head.cbChairID, 0) << i;
    EXPECT_STREQ(head.strString, heard[i].text) << i;
  }
  EXPECT_EQ(std::vector<uint8_t>(got[3].payload.begin() + 134, got[3].payload.end()), clip);
}

TEST_F(GameFrameworkServerTest, NoHeartTickForFifteenSecondsReconnectsToTheRoom) {
  roomOfFour();
  for (RoomPlayer& g : guests) {
    ASSERT_TRUE(g.gameOption());
    ASSERT_TRUE(g.ready());
  }
  ASSERT_TRUE(stepUntil([&] { return dealStarted(); }));
  const size_t scenesBefore = scene->sceneStatus.size();
  // The server's heart ticks come every minute of its own clock; the client's clock
  // runs 15.5 s ahead without one.
  for (int i = 0; i < 31; ++i) step(0.5f);
  EXPECT_EQ(WidgetFun::getText(notice, "NoticeMsg1"), utility::getScriptString("NetReconnectError"));
  // The stored game server takes the player back at once (the new connection resets
  // the watchdog): still seated, so the scene is made again at once and the server
  // sends the table's state.
  EXPECT_EQ(manager->getServerItem()->GetServiceStatus(), ServiceStatus_Entering);
  ASSERT_TRUE(stepUntil([&] { return manager->getServerItem()->IsService() && scene->getPlayers().size() == 4; }));
  EXPECT_FALSE(manager->isReconnectGivenUp());
  EXPECT_EQ(scene->getSelfGamePlayer()->GetUserID(), userId);
  ASSERT_TRUE(stepUntil([&] { return scene->sceneStatus.size() > scenesBefore; }));
}

}  // namespace
