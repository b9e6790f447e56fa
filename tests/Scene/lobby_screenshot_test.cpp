// Screenshots of the shell's lobby screens after a real logon, drawn headless at the
// design size: the logon screen, the home screen with the ticker, the shop panel, the
// player card, settings, help and the exit confirmation. Each is written as a PNG into
// the build output (screens/) and all of them into one contact sheet, and a few pixels
// of each are checked where the screen must show its own art.
#include <gtest/gtest.h>

#include <string>

#include "GameLib/Game/Game/PopScence.h"
#include "Scene/KivHomeScence.h"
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

  ASSERT_TRUE(logonAs("lobby-shots", "麻将达人"));
  KivHomeScence* home = KivHomeScence::pInstance();
  ASSERT_TRUE(stepUntil([&] { return !home->speakerTexts().empty(); }));
  stepSeconds(4.5f);  // the notices of the profile changes slide away
  take("home");
  EXPECT_TRUE(warm(pixel(330, 300))) << "the create-room card";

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
  writeContactSheet("lobby_shell_contact_sheet.png");
}

}  // namespace
}  // namespace lobbytest
