// Fixture of the lobby tests: the reference servers (in-process, free loopback ports,
// seeded) shared by a test suite, the desktop host's bridge (WeChat logon against the
// server's OAuth stand-in as a user of the test's choice), and the whole shell built
// the way kivmj builds it: the root layer, then the first frame creates the scene
// manager with every lobby screen. Widgets are pressed by name; the clock is stepped
// frame by frame (dt 0 while waiting on the network, chosen dt for animations).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Scene/KivGame.h"
#include "Scene/KivScenceManager.h"
#include "server/core/ServerConfig.h"
#include "tests/server/RunningServer.h"

namespace lobbytest {

class LobbyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Builds the root layer and runs its first frame (the lobby); the manager or null.
  KivScenceManager* startLobby();
  // Takes the lobby down as a process exit would (the settings store stays).
  void stopLobby();


 public:
  // The widget of that name in the lobby, searched from the top-most screen down (null
  // when there is none).
  static engine::Node* widget(const std::string& name);
  // Presses the widget of that name: its registered callbacks, then its bindings.
  static void press(const std::string& name);
  static bool visibleInTree(const std::string& name);
  // The text of the top notice bar.
  static std::string topNotice();

  // Steps frames of dt 0 until done() holds (bounded); true when it did.
  static bool stepUntil(const std::function<bool()>& done);
  // Steps the clock by `seconds` in frames of 1/60 s.
  static void stepSeconds(float seconds);


 protected:
  // Logs the WeChat user on from the logon screen and waits for the home screen.
  bool logonAs(const std::string& weiXinUser, const std::string& nickname = "");

  static servertest::RunningServer* server_;
  static server::ServerConfig config_;
  KivGame* game_ = nullptr;
};

}  // namespace lobbytest
