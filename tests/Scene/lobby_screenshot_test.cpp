// Screenshots of the shell's lobby screens after a real logon, drawn headless at the
// design size: the logon screen (and its agreement notice), the home screen with the
// ticker, the shop panel, the player card, settings, help, the exit confirmation, and
// the table drawn over the home screen. Each is written as a PNG into the build output
// (screens/) and all of them into one contact sheet, and a few pixels are checked where
// the screen must show its own art.
#include <gtest/gtest.h>

#include <string>

#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Game/PopScence.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "Scene/KivHomeScence.h"
#include "Scene/KivLogonScence.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "tests/Scene/lobby_shots.h"

namespace lobbytest {
namespace {

using LobbyScreenshotTest = LobbyShotsTest;

bool warm(const engine::Color4B& c) { return c.r > 150 && c.r > c.b + 40; }

TEST_F(LobbyScreenshotTest, EveryShellScreenIsDrawnWithItsOwnArt) {
  ASSERT_NE(startLobby(), nullptr);
  take("logon");
  EXPECT_TRUE(warm(pixel(800, 240))) << "the orange WeChat button";
  WidgetFun::setChecked(KivLogonScence::pInstance(), "Button_UserXieYiCheak", false);
  press("Button_WeiXinLogon");
  take("logon_agreement_notice");
  WidgetFun::setChecked(KivLogonScence::pInstance(), "Button_UserXieYiCheak", true);
  stepSeconds(4.0f);  // the notice slides back

  ASSERT_TRUE(logonAs("lobby-shots", "麻将达人"));
  KivHomeScence* home = KivHomeScence::pInstance();
  ASSERT_TRUE(stepUntil([&] { return !home->speakerTexts().empty(); }));
  stepSeconds(4.5f);  // the notices of the profile changes slide away
  take("home");
  EXPECT_TRUE(warm(pixel(215, 400))) << "the create-room card";

  press("Button_HomeAddGold");
  take("shop");
  press("Button_HideBuy");
  press("Button_HomeHead");
  take("player_card");
  PopScence::Instance()->HideAll();
  KivScenceManager::pInstance()->InHomeScence();
  press("Button_HomeSet");
  take("settings");
  press("Button_HideSet");
  press("Button_BangZhu");
  take("help");
  press("Button_HideHelp");
  engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
  take("exit_confirmation");
  press("Button_PopCancel");

  // The home screen lies below the table: showing the table alone covers it.
  KivScenceManager::pInstance()->InHomeScence();
  ZelmoGameScence::pInstance()->EnterScence();
  take("table_over_home");
  EXPECT_FALSE(warm(pixel(215, 400))) << "the create-room card shows through the table";
  writeContactSheet("lobby_shell_contact_sheet.png");
}

}  // namespace
}  // namespace lobbytest
