// Fixture of the mission tests against the reference login server: a seeded server on
// free loopback ports, the first fixture account as the logged-on player (an
// agent with 500 room cards) and the shared WeChat-account password setting.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "mission_test_support.h"
#include "plaza_server.h"

namespace missiontest {

class MissionServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    CCallMission::setLogonUrl("");
    CGlobalUserInfo::setSink(nullptr);
    logOnFixturePlayer();
    savedPassword = engine::Settings::instance().get("WeiXinPassword");
    engine::Settings::instance().set("WeiXinPassword", kFixturePassword);
    ASSERT_TRUE(server.start(true));
  }
  void TearDown() override {
    server.stop();
    engine::Director::resetForTests();
    engine::Settings::instance().set("WeiXinPassword", savedPassword);
  }
  int port() const { return server.loginPort(); }

  plazatest::PlazaServer server;
  std::string savedPassword;
};

}  // namespace missiontest
