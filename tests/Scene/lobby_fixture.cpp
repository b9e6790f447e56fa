/*
 * Runs the real lobby in the test process against a live test server on the loopback address. The
 * server is started once per suite, while the settings, stored values and singletons are put back
 * for each test. A test calls startLobby(), usually logs on with logonAs(), then presses widgets
 * by name and steps frames until the result shows. Network answers arrive on their own time, so
 * waiting goes through stepUntil(), and stopLobby() lets them finish before it takes the objects
 * apart.
 */
#include "tests/Scene/lobby_fixture.h"

#include <chrono>
#include <thread>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Game/GameScriptNet.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/GameNet/ImagicDownManager.h"
#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/MissionWeiXin.h"
#include "Scene/KivHomeScence.h"
#include "bridge/JniFun.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/desktop/DesktopHostCalls.h"
#include "engine/core/director.h"
#include "engine/net/http_client.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "engine/platform/user_default.h"

namespace lobbytest {

// Owned here and shared by the suite, so what one test changes on the server is still there for
// the next.
servertest::RunningServer* LobbyTest::server_ = nullptr;
server::ServerConfig LobbyTest::config_;

void LobbyTest::SetUpTestSuite() {
  config_ = servertest::testConfig();
  // Stored before start() is tried, so that TearDownTestSuite() frees it even after a failed
  // start.
  server_ = new servertest::RunningServer();
  ASSERT_TRUE(server_->start(config_, ":memory:", true));
}

void LobbyTest::TearDownTestSuite() {
  delete server_;
  server_ = nullptr;
}

void LobbyTest::SetUp() {
  ASSERT_NE(server_, nullptr);
  engine::Director::resetForTests();
  // A director reset drops the timers' frame hook; the one TimeManager of the process
  // hooks itself up again (a no-op in a fresh process).
  TimeManager::Instance()->attachToScheduler();
  engine::FileUtils::getInstance()->setSearchPaths({"assets/"});
  ScriptDataManager::clear();
  WidgetManager::Instance()->clearWidgetSkin();
  CCallMission::setLogonUrl("");
  CGlobalUserInfo::GetInstance()->ResetUserInfoData();
  engine::Settings& s = engine::Settings::instance();
  s.set("UITest", "");
  s.set("LoginHost", "127.0.0.1");
  // The ports are asked of the running server, not assumed.
  s.set("LoginPort", std::to_string(server_->loginPort()));
  std::string http = "http://127.0.0.1:" + std::to_string(server_->httpPort());
  s.set("WeiXinApiHost", http);
  s.set("WeiXinAuthorizePath", "");
  s.set("WeiXinAppId", config_.oauthAppId);
  s.set("WeiXinAppSecret", config_.oauthSecret);
  s.set("WeiXinPassword", config_.seedPassword);
  s.set("WeiXinNickname", "");
  s.set("ChannelApiHost", http);
  s.set("ChannelAppId", config_.channelAppId);
  s.set("ChannelAppKey", config_.channelAppKey);
  s.set("GpsPosition", "");
  engine::UserDefault* store = engine::UserDefault::getInstance();
  // These outlive a test in the user store; a leftover token or account would let the next one
  // begin as somebody else.
  for (const char* key : {"access_token", "refresh_token", "openid", "unionid", "Accounts", "SetBar1", "SetBar2"})
    store->deleteValueForKey(key);
  ASSERT_TRUE(loadNetCipherFile("config/cipher.json"));
  // Must come before registerNativeCallbacks(), or the clearing would remove the receivers just
  // registered.
  bridge::NativeCallbacks::clearReceivers();
  bridge::JniFun::setHostCalls(std::make_unique<bridge::DesktopHostCalls>());
  MissionWeiXin::registerNativeCallbacks();
}

void LobbyTest::TearDown() {
  // First, because it still needs the HTTP client to deliver its answers.
  stopLobby();
  bridge::JniFun::setHostCalls(nullptr);
  bridge::NativeCallbacks::clearReceivers();
  engine::HttpClient::destroyInstance();
  engine::Director::resetForTests();
}

KivScenceManager* LobbyTest::startLobby() {
  engine::Scene* scene = KivGame::scene();
  if (!scene) return nullptr;
  engine::Director::getInstance()->runWithScene(scene);
  game_ = static_cast<KivGame*>(scene->getChildren().at(0));
  engine::Director::getInstance()->step(1.0f / 60);
  return KivScenceManager::pInstance();
}

void LobbyTest::stopLobby() {
  // HTTP answers under way (head images) are delivered first: a director reset drops
  // the main-thread queue, and an answer waiting there would never be freed.
  if (engine::HttpClient* http = engine::HttpClient::getInstance()) {
    // The result is ignored: after a timeout the teardown goes on regardless.
    stepUntil([http] { return http->requestsUnderWay() == 0; });
  }
  engine::Director::getInstance()->step(0);
  if (KivScenceManager* manager = KivScenceManager::pInstance()) manager->release();
  // The process-wide objects hold missions built with this lobby's login address.
  delete UserInfo::pInstance();
  if (GameScriptNet* config = GameScriptNet::pInstanceBase()) config->release();
  // Its frame hook goes with the director's reset; the next lobby makes a new one.
  delete ImagicDownManager::pInstance();
  engine::Director::resetForTests();
  game_ = nullptr;
}

engine::Node* LobbyTest::widget(const std::string& name) {
  KivScenceManager* manager = KivScenceManager::pInstance();
  if (!manager || !manager->getRootNode()) return nullptr;
  // The top-most screen first, so the table scene (added first) never shadows a lobby
  // widget of the same name.
  const auto& screens = manager->getRootNode()->getChildren();
  // Children added later are drawn on top, so the list is walked backwards.
  for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
    if (engine::Node* found = WidgetFun::getChildWidgetByName(*it, name)) return found;
  }
  return nullptr;
}

// Fires the action directly, without a touch, so it also works on a hidden or covered button and
// proves nothing about reach.
void LobbyTest::press(const std::string& name) {
  engine::Node* node = widget(name);
  ASSERT_NE(node, nullptr) << name;
  WidgetManager::Instance()->ButtonAction(node, WidgetFun::getUserInfo(node), true);
}

bool LobbyTest::visibleInTree(const std::string& name) {
  engine::Node* node = widget(name);
  return node && node->isVisibleInTree();
}

std::string LobbyTest::topNotice() {
  engine::Node* bar = widget("TopNoticeMsgBack");
  return bar && bar->isVisible() ? WidgetFun::getText(bar, "TopMsg") : "";
}

// Frames advance by zero seconds, so game time stands still while real time, up to 20 seconds,
// passes. The condition is tested first; if it already holds, no frame is run.
bool LobbyTest::stepUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::Director::getInstance()->step(0);
    std::this_thread::yield();
  }
  return true;
}

void LobbyTest::stepSeconds(float seconds) {
  // The slack absorbs rounding: for one second, 60 steps may sum to slightly under 1, and a 61st
  // frame would follow without it.
  for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) engine::Director::getInstance()->step(1.0f / 60);
}

bool LobbyTest::logonAs(const std::string& weiXinUser, const std::string& nickname) {
  engine::Settings::instance().set("WeiXinUser", weiXinUser);
  engine::Settings::instance().set("WeiXinNickname", nickname);
  press("Button_WeiXinLogon");
  KivHomeScence* home = KivHomeScence::pInstance();
  // The user ID is 0 until the logon answer has been taken in, so a visible home screen alone is
  // not enough.
  return home && stepUntil([&] { return home->isVisible() && UserInfo::Instance()->getUserID() != 0; });
}

}  // namespace lobbytest
