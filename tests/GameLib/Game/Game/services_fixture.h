// Test helper for the user info, remote configuration and payment objects: the popup
// fixture (the top notice is where results go), the fixture player logged on, a fresh
// UserInfo / PayMananger / GameScriptNet built against the login-server address in the
// script values (a closed port unless the test starts the reference server), a
// recording host for the bridge calls, and a stand-in game manager for reconnects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameLib/Game/Game/GameScriptNet.h"
#include "GameLib/Game/Game/PayMananger.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "bridge/JniFun.h"
#include "bridge/NativeCallbacks.h"
#include "engine/platform/settings.h"
#include "engine/platform/user_default.h"
#include "popup_fixture.h"
#include "tests/GameLib/Platform/PFKernel/mission_test_support.h"
#include "tests/GameLib/Platform/PFKernel/plaza_server.h"

namespace servicestest {

struct RecordingHost : bridge::HostCalls {
  bool callStatic(const std::string& name, const std::string&, const std::vector<bridge::HostArg>& args,
                  std::string*) override {
    calls->push_back(name + "(" + (args.empty() ? "" : args[0].text) + ")");
    return true;
  }
  std::vector<std::string>* calls = nullptr;
};

struct FakeGameManager : IInGameServerConnector {
  void connectGameServerByServerID(int iServerID) override { servers.push_back(iServerID); }
  std::vector<int> servers;
};

// A listed game server of the given id.
inline tagGameServer gameServer(word id) {
  tagGameServer server = {};
  server.wKindID = 302;
  server.wServerID = id;
  server.wServerPort = 9000;
  return server;
}

class ServicesTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    CCallMission::setLogonUrl("");
    CGlobalUserInfo::setSink(nullptr);
    missiontest::logOnFixturePlayer();
    engine::UserDefault::getInstance()->setIntegerForKey(UserInfo::kInGameServerKey, -1);
    useLoginServer(1);  // nothing listens there: requests stay queued
    auto host = std::make_unique<RecordingHost>();
    host->calls = &hostCalls;
    bridge::JniFun::setHostCalls(std::move(host));
    UserInfo::setInGameServerConnector(&gameManager);
    savedPassword = engine::Settings::instance().get("WeiXinPassword");
    engine::Settings::instance().set("WeiXinPassword", missiontest::kFixturePassword);
  }
  void TearDown() override {
    if (GameScriptNet* net = GameScriptNet::pInstanceBase()) net->release();
    if (PayMananger* pay = PayMananger::pInstance()) pay->release();
    delete UserInfo::pInstance();
    UserInfo::setInGameServerConnector(nullptr);
    bridge::JniFun::setHostCalls(nullptr);
    bridge::NativeCallbacks::clearReceivers();
    for (word id : listed) CServerListData::shared()->DeleteGameServer(id);
    CGPShopInfoMission::setResultHooks({});
    server.stop();
    engine::Settings::instance().set("WeiXinPassword", savedPassword);
    PopupFixture::TearDown();
  }

  void useLoginServer(int port) {
    ScriptDataManager::setValue<std::string>("address", "127.0.0.1");
    ScriptDataManager::setValue<int>("Port", port);
  }
  void startServer() {
    ASSERT_TRUE(server.start(true));
    useLoginServer(server.loginPort());
  }
  // Fresh objects of the process-wide kinds (the previous ones destroyed).
  UserInfo* freshUserInfo() {
    delete UserInfo::pInstance();
    return new UserInfo();
  }
  PayMananger* freshPay() {
    if (PayMananger* pay = PayMananger::pInstance()) pay->release();
    return new PayMananger();
  }
  GameScriptNet* freshScriptNet() {
    if (GameScriptNet* net = GameScriptNet::pInstanceBase()) net->release();
    return new GameScriptNet();
  }
  void listServer(word id) {
    tagGameServer server = gameServer(id);
    CServerListData::shared()->InsertGameServer(&server);
    listed.push_back(id);
  }
  int storedServer() { return engine::UserDefault::getInstance()->getIntegerForKey(UserInfo::kInGameServerKey, -7); }
  std::string topText() { return WidgetFun::getText(noticeWidget("TopNoticeMsgBack"), "TopMsg"); }

  plazatest::PlazaServer server;
  std::vector<std::string> hostCalls;
  FakeGameManager gameManager;
  std::vector<word> listed;
  std::string savedPassword;
};

}  // namespace servicestest
