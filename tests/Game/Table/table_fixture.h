// Test helper of the mahjong table: the table scene built from the small test scene in
// tests/fixtures/table (every node name the table uses), inside a running engine scene,
// talking to a room client (the process's server item) that has a fake socket engine.
// The local user sits at a chosen chair of table 0 with three others; game messages go
// through the room client as the server would send them, and what the table sends is
// read back from the fake engine. Every card image name the test scene uses is a small
// texture registered under that name, so a sprite's texture path tells the card shown.
// Sounds go to a recording audio back end. Frames are stepped by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/Logic/CGameLogic.h"
#include "Game/Protocol/CMD_Zelmo.h"
#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoSoundFun.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/texture2d.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/sprite.h"
#include "tests/GameLib/Kernel/kernel/room_test_support.h"

namespace tabletest {

using Bytes = std::vector<uint8_t>;

template <class T>
Bytes bytesOf(const T& record) {
  return wire::recordBytes(record);
}

class TableFixture : public ::testing::Test {
 protected:
  static constexpr dword kMe = 100001;
  static dword userOf(int chair) { return 200000 + chair; }

  void SetUp() override { build(0); }
  void TearDown() override { teardown(); }

  // The table with the local user at `chair` and three others seated.
  void build(int chair) {
    engine::Director::resetForTests();
    TimeManager::Instance()->attachToScheduler();
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    audio = backend.get();
    engine::AudioEngine::setBackend(std::move(backend));
    WidgetManager::Instance()->clearWidgetSkin();
    WidgetManager::s_kCBInfoListRelease.clear();
    WidgetManager::s_kCBInfoListBegin.clear();
    WidgetScenceXMLparse::setTest(true);
    ScriptDataManager::clear();
    if (realAssets) {
      engine::FileUtils::getInstance()->setSearchPaths({"assets/"});
      for (const char* file : {"Script/KivScriptValue.xml", "Script/KivScriptValueStr.xml",
                               "Script/KivScriptValueSame.xml"}) {
        ScriptXMLparse reader(file);
      }
      WidgetSkinXMLparse skins("Script/KivWidgetSkin.xml");
    } else {
      engine::FileUtils::getInstance()->setSearchPaths({"tests/fixtures/table/", "assets/"});
      registerImages();
    }
    ZelmoSoundFun::setPuTong(true);
    missiontest::logOnFixturePlayer(kMe);
    DF::shared()->init(302, 4, 0x01020304, "mj");
    kind.m_GameKind.wKindID = 302;
    server.m_GameServer.wKindID = 302;
    server.m_GameServer.wServerID = 7;
    server.m_GameServer.wServerPort = 9000;
    std::strcpy(server.m_GameServer.szServerAddr, "127.0.0.1");
    server.m_pGameKindItem = &kind;

    fake = new missiontest::FakeSocketEngine();
    item = static_cast<CServerItem*>(IServerItem::create(fake));
    item->SetServerItemSink(&sinks);
    item->SetStringMessageSink(&sinks);
    item->SetServerPrivateSink(&sinks);
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    table = new ZelmoGameScence(3, 0xC0010);
    scene->addChild(table);
    table->release();
    item->SetClientKernelSink(table);
    table->EnterScence();
    ASSERT_TRUE(item->ConnectServer(&server, 0, 0));
    item->onEventTCPSocketLink();
    ASSERT_TRUE(read(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, Bytes(8, 0)));
    ASSERT_TRUE(read(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, roomtest::configServer(4, 4)));

    localChair = chair;
    // The room announces the local user first, then the others at its table.
    ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_ENTER,
                     roomtest::userEnter(kMe, 0, static_cast<word>(chair), US_READY, {{10, "me"}})));
    ASSERT_TRUE(read(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, {}));
    for (int c = 0; c < 4; c++) {
      if (c == chair) continue;
      ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_ENTER,
                       roomtest::userEnter(userOf(c), 0, static_cast<word>(c), US_READY, {{10, "p" + std::to_string(c)}})));
    }
    step();
    fake->sent.clear();
    audio->clear();
  }

  void teardown() {
    if (item) item->SetClientKernelSink(nullptr);
    engine::Director::resetForTests();
    IServerItem::destory();
    item = nullptr;
    WidgetManager::s_kCBInfoListRelease.clear();
    WidgetManager::s_kCBInfoListBegin.clear();
    WidgetManager::Instance()->clearWidgetSkin();
    engine::AudioEngine::setBackend(nullptr);
    engine::FileUtils::getInstance()->resetForTests();
    engine::TextureCache::getInstance()->removeAllTextures();
  }

  // Every image name of the test scene: prefixes with each card code, and plain files.
  static void registerImages() {
    std::vector<std::string> names;
    const char* prefixes[] = {"t/h0_", "t/h1_", "t/h2_", "t/h3_", "t/m_", "t/w0_", "t/w1_", "t/w2_", "t/w3_",
                              "t/o0_", "t/o1_", "t/o2_", "t/o3_", "t/big_", "t/magic_", "t/btn_",
                              "GameZelmo/2/mingmah_", "GameZelmo/2/handmah_", "t/dice_"};
    for (const char* prefix : prefixes) {
      names.push_back(std::string(prefix) + "00.png");
      for (int colour = 1; colour <= 5; colour++) {
        for (int value = 1; value <= 9; value++) {
          names.push_back(prefix + std::to_string(colour) + std::to_string(value) + ".png");
        }
      }
      for (int dice = 1; dice <= 6; dice++) names.push_back(prefix + std::to_string(dice) + ".png");
    }
    for (const char* name : {"t/error.png", "t/back0.png", "t/back1.png", "t/back2.png", "t/back3.png", "t/jing.png",
                             "t/ani.png", "t/peng.png", "t/chi.png", "t/gang.png", "t/hu.png", "t/guo.png",
                             "t/btn.png", "t/img.png", "t/ready.png", "t/zimo.png", "t/liuju.png", "t/win.png",
                             "t/lose.png", "t/smile.png", "t/cry.png"}) {
      names.push_back(name);
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& name : names) {
      engine::Texture2D* texture = engine::Texture2D::createFromPixels(40, 56, std::vector<uint8_t>(40 * 56 * 4, 200));
      texture->setPath(name);
      cache->addTexture(name, texture);
    }
  }

  bool read(int main, int sub, const Bytes& bytes) {
    Bytes copy = bytes;
    return item->onEventTCPSocketRead(main, sub, copy.empty() ? nullptr : copy.data(), static_cast<int>(copy.size()));
  }
  // A game message (main 200) as the server sends it.
  bool game(int sub, const Bytes& bytes) { return read(MDM_GF_GAME, sub, bytes); }
  template <class T>
  bool game(int sub, const T& record) {
    return game(sub, bytesOf(record));
  }
  // A scene snapshot: the game status, then the scene bytes.
  void sceneMessage(BYTE status, const Bytes& bytes) {
    CMD_GF_GameStatus gameStatus{};
    gameStatus.cbGameStatus = status;
    ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_GAME_STATUS, bytesOf(gameStatus)));
    ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_GAME_SCENE, bytes));
  }

  void step(float dt = 1.0f / 60) { engine::Director::getInstance()->step(dt); }
  void run(float seconds) {
    int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) step();
  }
  void touchBegan(engine::Vec2 p) { engine::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(0, p); }
  void touchMoved(engine::Vec2 p) { engine::Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(0, p); }
  void touchEnded(engine::Vec2 p) { engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(0, p); }
  void tap(engine::Vec2 p) {
    touchBegan(p);
    touchEnded(p);
  }
  void press(const std::string& button) {
    engine::Node* node = w(button);
    WidgetManager::callButtonCB(button, node, node ? WidgetFun::getUserInfo(node) : nullptr);
  }

  engine::Node* w(const std::string& name) { return WidgetFun::getChildWidget(table, name); }
  bool shown(const std::string& name) {
    engine::Node* node = w(name);
    return node && node->isVisible();
  }
  std::string text(const std::string& name) { return WidgetFun::getText(table, name); }
  ZelmoPlayer* seat(int view) { return table->getPlayerByView(view); }
  static std::string image(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->path() : "";
  }
  // The images of a seat's hand widgets, in drawing order.
  std::vector<std::string> handImages(int view) {
    std::vector<std::string> images;
    for (engine::Node* node : seat(view)->handCardNodes()) images.push_back(image(node));
    return images;
  }
  // The packets the table sent on the game's main command.
  std::vector<missiontest::SentPacket> sentGame() const {
    std::vector<missiontest::SentPacket> out;
    for (const auto& packet : fake->sent) {
      if (packet.main == MDM_GF_GAME) out.push_back(packet);
    }
    return out;
  }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& call : audio->calls()) {
      if (call.name == "playEffect") out.push_back(call.args.at(0));
    }
    return out;
  }

  // A game start for the receiver: 13 cards in slot 0.
  static Zelmo::CMD_S_GameStart gameStart(word banker, const std::vector<BYTE>& hand, BYTE left = 55,
                                          BYTE xiaoHu = 0, BYTE pi = 0, BYTE magic = 0) {
    Zelmo::CMD_S_GameStart start{};
    start.wBankerUser = banker;
    start.wCurrentUser = banker;
    for (size_t i = 0; i < hand.size() && i < 14; i++) start.cbCardData[0][i] = hand[i];
    start.cbLeftCardCount = left;
    start.cbXiaoHuTag = xiaoHu;
    start.cbPiCard = pi;
    start.cbMagicCard = magic;
    return start;
  }

  engine::LogCapture capture;
  roomtest::RecordingSinks sinks;
  CGameKindItem kind;
  CGameServerItem server;
  missiontest::FakeSocketEngine* fake = nullptr;  // owned by the item
  CServerItem* item = nullptr;
  engine::RecordingAudioBackend* audio = nullptr;
  engine::Scene* scene = nullptr;
  ZelmoGameScence* table = nullptr;
  int localChair = 0;
  // Build from the shipped table files and images instead of the test scene.
  bool realAssets = false;
};

}  // namespace tabletest
