// From the lobby into a game and back, against the reference game server: after a
// real logon the game manager connects to a game server, the quick sit-down seats the
// player and the table scene replaces the lobby; the back key then belongs to the game
// (its leave confirmation, not the exit confirmation), and leaving returns home.
#include <gtest/gtest.h>

#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "Scene/KivGameManager.h"
#include "Scene/KivHomeScence.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "tests/Scene/lobby_fixture.h"

namespace lobbytest {
namespace {

using GameEntryTest = LobbyTest;

bool tableShown() {
  ZelmoGameScence* table = ZelmoGameScence::pInstance();
  return table && WidgetFun::isWidgetVisble(table, "GameZelmoPlane");
}

TEST_F(GameEntryTest, TheBackKeyInAGameAsksToLeaveTheTableAndLeavingReturnsHome) {
  ASSERT_NE(startLobby(), nullptr);
  ASSERT_TRUE(logonAs("lobby-game"));
  const int coinServer = config_.gameServers.at(1).id;
  ASSERT_TRUE(stepUntil([&] { return KivGameManager::pInstance()->SearchGameServer(coinServer) != nullptr; }));
  KivGameManager::pInstance()->connectGameServerByServerID(coinServer);
  ASSERT_TRUE(stepUntil(tableShown));
  EXPECT_FALSE(KivHomeScence::pInstance()->isVisible());

  engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
  stepSeconds(0.3f);
  ASSERT_TRUE(visibleInTree("AccessPlane"));
  EXPECT_EQ(WidgetFun::getText(widget("AccessPlane"), "AccessTxt"),
            ScriptData<std::string>("GameExitKeyBack").Value());
  press("Button_PopAccess");
  ASSERT_TRUE(stepUntil([] { return KivHomeScence::pInstance()->isVisible(); }));
  EXPECT_FALSE(tableShown());
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

}  // namespace
}  // namespace lobbytest
