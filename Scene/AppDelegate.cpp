#include "Scene/AppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "GameLib/Game/Game/GameManagerBase.h"
#include "GameLib/Game/Game/GameScriptNet.h"
#include "GameLib/Game/Game/PayMananger.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/GameNet/ImagicDownManager.h"
#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Platform/PFKernel/MissionWeiXin.h"
#include "Scene/KivGame.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"

AppDelegate::AppDelegate() { engine::logDebug("main", "application object created"); }

bool AppDelegate::applicationDidFinishLaunching() {
  // Without the cipher constants no server can be reached: a clear start-up error.
  if (!loadNetCipher()) return false;
  // The host's WeChat answers need their receiver before the first logon.
  MissionWeiXin::registerNativeCallbacks();
  // So do its payment results and GPS positions; the shop's order results go to the
  // top notice and refresh the account.
  PayMananger::registerNativeCallbacks();
  UserInfo::registerNativeCallbacks();
  PayMananger::installShopResultHooks();
  // Downloaded head images are shown the way every widget image is.
  ImagicDownManager::setShowImage([](engine::Sprite* sprite, const std::string& path, bool keepSize) {
    WidgetFun::setImagic(sprite, path, keepSize ? 1 : 0);
  });
  engine::Director* director = engine::Director::getInstance();
  director->setAnimationInterval(1.0 / 60);
  engine::Scene* scene = KivGame::scene();
  // Every random choice of the system draws from this generator; draws made while the
  // first scene was built happened before the seed.
  srand48(static_cast<long>(std::time(nullptr)));
  if (!scene) return false;
  // The remote configuration listens for every logon from the first one on (the root
  // layer has published the login server's address by now).
  if (!GameScriptNet::pInstanceBase()) new GameScriptNet();
  director->runWithScene(scene);
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  if (GameManagerBase* games = DuboSingletonBase<GameManagerBase>::pInstanceBase()) games->onEnterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  if (GameManagerBase* games = DuboSingletonBase<GameManagerBase>::pInstanceBase()) games->onEnterForeground();
}
