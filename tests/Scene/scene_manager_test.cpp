// The scene manager: the screens it builds and their stacking, the screen switches,
// and every case of the back key, with the whole lobby built by the root layer's
// first frame against the reference servers.
#include <gtest/gtest.h>

#include "GameLib/Game/Game/EffectScence.h"
#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Game/PopScence.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/WindowInfo.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Platform/PFKernel/DF.h"
#include "Scene/KivGameManager.h"
#include "Scene/KivHelpScence.h"
#include "Scene/KivHomeScence.h"
#include "Scene/KivLogonScence.h"
#include "Scene/KivSetScence.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/log_capture.h"
#include "engine/ui/text_input.h"
#include "tests/Scene/lobby_fixture.h"

namespace lobbytest {
namespace {

using SceneManagerTest = LobbyTest;

// The device back key, then the frames the popup needs to open.
void backKey() {
  engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
  LobbyTest::stepSeconds(0.3f);
}

// The popup is recognised by its plane alone, whatever question it shows; a test that cares about
// the wording reads AccessTxt as well.
bool exitConfirmationShown() { return LobbyTest::visibleInTree("AccessPlane"); }

TEST_F(SceneManagerTest, FirstFrameBuildsEveryScreenOnceAndShowsTheLogonScreen) {
  KivScenceManager* manager = startLobby();
  ASSERT_NE(manager, nullptr);
  engine::Node* root = manager->getRootNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getParent(), game_);
  EXPECT_FLOAT_EQ(root->getScaleX(), 1.0f);  // a 1280x720 window is the design size
  // Each row pairs a screen with its expected z order under the root. The table at -1 lies over
  // the home screen at -2, and both lie under the six screens at 0, so popups and notices can
  // cover either of them. Among the screens with equal z, the order of building decides.
  struct Screen {
    engine::Node* node;
    int z;
  } screens[] = {{ZelmoGameScence::pInstance(), -1}, {KivHomeScence::pInstance(), -2},
                 {KivSetScence::pInstance(), 0},
                 {KivLogonScence::pInstance(), 0}, {KivHelpScence::pInstance(), 0},
                 {PopScence::pInstance(), 0},      {EffectScence::pInstance(), 0},
                 {NoticeMsg::pInstance(), 0}};
  for (const Screen& s : screens) {
    ASSERT_NE(s.node, nullptr);
    EXPECT_EQ(s.node->getParent(), root);
    EXPECT_EQ(s.node->getLocalZOrder(), s.z);
  }
  // Later screens are drawn above earlier ones: the notices are the last child.
  EXPECT_EQ(root->getChildren().back(), NoticeMsg::pInstance());
  EXPECT_TRUE(KivLogonScence::pInstance()->isVisible());
  EXPECT_FALSE(KivHomeScence::pInstance()->isVisible());
  EXPECT_FALSE(visibleInTree("SetPlane"));
  EXPECT_FALSE(visibleInTree("HelpPlane"));
  // Later frames find the manager and build nothing more.
  size_t children = root->getChildren().size();
  engine::Director::getInstance()->step(1.0f / 60);
  EXPECT_EQ(KivScenceManager::pInstance(), manager);
  EXPECT_EQ(root->getChildren().size(), children);
}

TEST_F(SceneManagerTest, AFourToThreeWindowStretchesTheLobbyRoot) {
  // The object must go before the lobby starts: one left from an earlier test would keep its old
  // size and the scale below would not follow the new window. The next use builds a fresh one.
  delete DuboSingleton<WindowInfo>::pInstance();  // it reads the window size once
  engine::Director::getInstance()->setWinSize(engine::Size(960, 720));
  KivScenceManager* manager = startLobby();
  ASSERT_NE(manager, nullptr);
  // The width scale is 960 / 1280 = 0.75 and the height scale 720 / 720 = 1. The axes are scaled
  // apart, so the lobby fills the window without bars but is squeezed sideways.
  EXPECT_FLOAT_EQ(manager->getRootNode()->getScaleX(), 0.75f);
  EXPECT_FLOAT_EQ(manager->getRootNode()->getScaleY(), 1.0f);
  // Deleted again so that the 960-wide measurement does not stay in the singleton for the tests
  // that follow in this process.
  delete DuboSingleton<WindowInfo>::pInstance();
}

TEST_F(SceneManagerTest, TheLoginPortSettingIsTheScriptValuePort) {
  ASSERT_NE(startLobby(), nullptr);
  // The expected port is the one the running server reports, not a fixed number, so the script
  // value has to come from the settings the lobby was started with.
  EXPECT_EQ(ScriptData<int>("Port").Value(), server_->loginPort());
}

TEST_F(SceneManagerTest, AManagerWithoutParentIsReportedAndBuildsNothing) {
  // The capture has to exist before the constructor runs, because the report is made there.
  engine::LogCapture capture;
  KivScenceManager* manager = new KivScenceManager(nullptr);
  EXPECT_EQ(manager->getRootNode(), nullptr);
  EXPECT_TRUE(capture.contains("KivScenceManager"));
  // This drops the only reference. The check after it needs the destructor to have run and to have
  // cleared the singleton pointer, or a later lobby would find a dead manager.
  manager->release();
  EXPECT_EQ(KivScenceManager::pInstance(), nullptr);
}

TEST_F(SceneManagerTest, BackKeyOnTheLogonScreenAsksAndAcceptingEndsTheMainLoop) {
  ASSERT_NE(startLobby(), nullptr);
  backKey();
  ASSERT_TRUE(exitConfirmationShown());
  EXPECT_EQ(WidgetFun::getText(widget("AccessPlane"), "AccessTxt"),
            ScriptData<std::string>("HomeExitKeyBack").Value());
  // Checked before the button is pressed, so that the end of the main loop is known to come from
  // accepting and not from the key itself.
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
  press("Button_PopAccess");
  EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(SceneManagerTest, BackKeyOnTheHomeScreenAsksToExitAndOtherKeysDoNothing) {
  ASSERT_NE(startLobby(), nullptr);
  // The home screen is entered directly; the back key depends on the screen shown, not on a
  // logged-on player.
  KivScenceManager::pInstance()->InHomeScence();
  engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_SPACE, false);
  EXPECT_FALSE(exitConfirmationShown());
  // Backspace acts as a back key too, so it is dispatched here by itself instead of through
  // backKey(), which sends the device key.
  engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACKSPACE, false);
  stepSeconds(0.3f);
  EXPECT_TRUE(exitConfirmationShown());
  press("Button_PopCancel");
  stepSeconds(0.3f);
  EXPECT_FALSE(exitConfirmationShown());
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

// Found on the desktop: deleting a character of the channel code popped up the exit
// confirmation.
TEST_F(SceneManagerTest, BackspaceWhileTypingInAnEditBoxIsNoBackKey) {
  // The handlers stay empty because only the presence of an attached receiver matters to the scene
  // manager, not what is typed.
  struct Receiver : engine::ui::TextInputReceiver {
    void onTextTyped(const std::string&) override {}
    void onBackspace() override {}
    void onReturn() override {}
  } typing;
  ASSERT_NE(startLobby(), nullptr);
  KivScenceManager::pInstance()->InHomeScence();
  engine::ui::TextInput::instance().attach(&typing);
  engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACKSPACE, false);
  // The same wait as in backKey(): without it the popup could be missing merely because it had not
  // opened yet.
  stepSeconds(0.3f);
  EXPECT_FALSE(exitConfirmationShown());
  backKey();  // the device back key still asks
  EXPECT_TRUE(exitConfirmationShown());
  // The receiver is a local object, so it is detached before it goes out of scope and the shared
  // text input keeps no pointer to it.
  engine::ui::TextInput::instance().detach(&typing);
}

TEST_F(SceneManagerTest, HideAllClosesThePanelsButLeavesAnOpenPopup) {
  ASSERT_NE(startLobby(), nullptr);
  KivScenceManager* manager = KivScenceManager::pInstance();
  manager->InHomeScence();
  press("Button_HomeSet");
  press("Button_BangZhu");
  EXPECT_TRUE(visibleInTree("SetPlane"));
  EXPECT_TRUE(visibleInTree("HelpPlane"));
  // With the settings and help panels open the back key still asks to exit. The popup comes last
  // so that all three are open when HideAll runs.
  backKey();
  ASSERT_TRUE(exitConfirmationShown());
  manager->HideAll();
  EXPECT_FALSE(KivHomeScence::pInstance()->isVisible());
  EXPECT_FALSE(KivLogonScence::pInstance()->isVisible());
  EXPECT_FALSE(visibleInTree("SetPlane"));
  EXPECT_FALSE(visibleInTree("HelpPlane"));
  EXPECT_TRUE(exitConfirmationShown());
}

TEST_F(SceneManagerTest, TheGameManagerShowsTheTableOnlyForItsKind) {
  ASSERT_NE(startLobby(), nullptr);
  KivGameManager* games = KivGameManager::pInstance();
  ASSERT_NE(games, nullptr);
  // The framework reaches the game manager through the base singleton and the lobby through the
  // derived one; both must give the same object.
  EXPECT_EQ(DuboSingletonBase<GameManagerBase>::pInstanceBase(), static_cast<GameManagerBase*>(games));
  EXPECT_EQ(KivGameManager::gameOption(), 0xC0010u);
  EXPECT_EQ(ZelmoGameScence::pInstance()->getGameType(), 3);
  KivScenceManager::pInstance()->InHomeScence();
  // Another kind hides the lobby and has no scene.
  EXPECT_EQ(games->CreateGame(307), nullptr);
  EXPECT_FALSE(KivHomeScence::pInstance()->isVisible());
  IClientKernelSink* sink = games->CreateGame(308);
  EXPECT_EQ(sink, static_cast<IClientKernelSink*>(ZelmoGameScence::pInstance()));
  EXPECT_TRUE(WidgetFun::isWidgetVisble(ZelmoGameScence::pInstance(), "GameZelmoPlane"));
  // The table counts among the screens HideAll closes, although the game manager was the one to
  // show it.
  KivScenceManager::pInstance()->HideAll();
  EXPECT_FALSE(WidgetFun::isWidgetVisble(ZelmoGameScence::pInstance(), "GameZelmoPlane"));

  games->loadGameBaseData(307);
  // The values are read only after both calls, so what is checked is the state that the load for
  // 308 leaves after one for another kind.
  games->loadGameBaseData(308);
  char name[DF::kGameNameSize] = {0};
  DF::shared()->GetGameName(name);
  EXPECT_STREQ(name, "Game");
  EXPECT_EQ(DF::shared()->GetGameKindID(), 308);
  EXPECT_EQ(DF::shared()->GetGamePlayer(), 4);
  EXPECT_EQ(DF::shared()->GetGameVersion(), 0x6060003u);
}

TEST_F(SceneManagerTest, GameBackShowsTheHomeScreenThroughTheFrameworkBase) {
  ASSERT_NE(startLobby(), nullptr);
  // The framework knows only this base class, so the call goes through its pointer and must end in
  // the lobby's own override.
  ScenceManagerBase* base = DuboSingletonBase<ScenceManagerBase>::pInstanceBase();
  ASSERT_EQ(base, static_cast<ScenceManagerBase*>(KivScenceManager::pInstance()));
  base->GameBackScence();
  EXPECT_TRUE(KivHomeScence::pInstance()->isVisible());
  EXPECT_FALSE(KivLogonScence::pInstance()->isVisible());
}

}  // namespace
}  // namespace lobbytest
