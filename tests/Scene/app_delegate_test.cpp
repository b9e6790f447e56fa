// Start-up wiring: after launching, the host's payment results and GPS positions have
// their receivers, the shop's order results reach the top notice, and the remote
// configuration exists.
#include <gtest/gtest.h>

#include "GameLib/Game/Game/GameManagerBase.h"
#include "GameLib/Game/Game/GameScriptNet.h"
#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Platform/PFKernel/CGPShopInfoMission.h"
#include "Scene/AppDelegate.h"
#include "Scene/KivScenceManager.h"
#include "bridge/NativeCallbacks.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "tests/GameLib/Platform/PFKernel/mission_test_support.h"

namespace {

TEST(AppDelegateTest, LaunchingRegistersTheHostsAnswersAndTheShopResults) {
  // The director, settings, script data and receivers are shared by the whole process, so the test
  // puts them in a known state before launching.
  engine::Director::resetForTests();
  engine::FileUtils::getInstance()->setSearchPaths({"assets/"});
  ScriptDataManager::clear();
  WidgetManager::Instance()->clearWidgetSkin();
  engine::Settings::instance().set("LoginHost", "127.0.0.1");
  // With no receivers left over from before, the checks below can only be satisfied by what the
  // launch registers.
  bridge::NativeCallbacks::clearReceivers();
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  for (auto kind : {bridge::CallbackKind::WxPayResp, bridge::CallbackKind::HuiPayResp, bridge::CallbackKind::GPSGetPos,
                    bridge::CallbackKind::WxLoginGetAccessToken}) {
    EXPECT_TRUE(bridge::NativeCallbacks::hasReceiver(kind)) << bridge::NativeCallbacks::name(kind);
  }
  EXPECT_NE(GameScriptNet::pInstanceBase(), nullptr);

  bridge::NativeCallbacks::deliver(bridge::CallbackKind::GPSGetPos, "1:2:3");
  // The value is read only after a frame has run, so the test does not demand that deliver reaches
  // the receiver at once.
  engine::Director::getInstance()->step(1.0f / 60);
  EXPECT_EQ(UserInfo::Instance()->getPendingGps(), "1:2:3");

  // The shop reply is fed in by hand: the order is placed first, then the link is reported, then
  // the failing result with the text "no" arrives.
  missiontest::WithFakeEngine<CGPShopInfoMission> shop;
  shop.UpShopOder(CMD_GP_UpShopOder());
  shop.link();
  shop.reply(901, missiontest::operateResult(1, "no"));
  engine::Node* bar = WidgetFun::getChildWidget(NoticeMsg::Instance(), "TopNoticeMsgBack");
  EXPECT_EQ(WidgetFun::getText(bar, "TopMsg"), "no");

  bridge::NativeCallbacks::deliver(bridge::CallbackKind::WxPayResp, "-2");
  engine::Director::getInstance()->step(1.0f / 60);
  // The same label held "no" a moment ago, so finding "-2" shows that the payment result replaced
  // it, as the raw text the host delivered.
  EXPECT_EQ(WidgetFun::getText(bar, "TopMsg"), "-2");
  // Hooks and receivers are static and would outlive the local app object, so they are removed
  // before the test returns.
  CGPShopInfoMission::setResultHooks({});
  bridge::NativeCallbacks::clearReceivers();
  if (KivScenceManager* lobby = KivScenceManager::pInstance()) lobby->release();  // built by the first frame
  engine::Director::resetForTests();
}

}  // namespace

namespace {

// Background and foreground stop and restart the frame loop with the lobby's game
// manager present (the first frame built it).
TEST(AppDelegateTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
  engine::Director::resetForTests();
  engine::FileUtils::getInstance()->setSearchPaths({"assets/"});
  ScriptDataManager::clear();
  WidgetManager::Instance()->clearWidgetSkin();
  engine::Settings::instance().set("LoginHost", "127.0.0.1");
  bridge::NativeCallbacks::clearReceivers();
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  engine::Director::getInstance()->step(1.0f / 60);
  // Without this check the pause and resume below could pass merely because there was no game
  // manager to handle.
  ASSERT_NE(DuboSingletonBase<GameManagerBase>::pInstanceBase(), nullptr);
  app.applicationDidEnterBackground();
  EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
  app.applicationWillEnterForeground();
  EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
  // One more frame after the return shows that the restarted loop can still step and that the
  // round trip did not end the director.
  engine::Director::getInstance()->step(1.0f / 60);
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
  CGPShopInfoMission::setResultHooks({});
  bridge::NativeCallbacks::clearReceivers();
  if (KivScenceManager* lobby = KivScenceManager::pInstance()) lobby->release();  // built by the first frame
  engine::Director::resetForTests();
}

}  // namespace
