// The login mission against a loopback login server that misbehaves: the logon screen
// must hear a failure (onGPError) instead of waiting for ever. A silent server and one
// that stops in the middle of the server list fail with -3 after the logon time-out; a
// malformed success reply is refused with -2; each whole message restarts the wait;
// a logon failure answer ends it
// (the server closes, or the player's next request reuses the link).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Platform/PFKernel/CGPLoginMission.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "engine/core/log_capture.h"
#include "tests/GameLib/Kernel/network/loopback_server.h"

namespace {

struct RecordingLoginSink : IGPLoginMissionSink {
  std::vector<std::string> events;
  void onGPLoginSuccess() override { events.push_back("success"); }
  void onGPLoginComplete() override { events.push_back("complete"); }
  void onGPLoginFailure(unsigned int code, const char*) override { events.push_back("failure " + std::to_string(code)); }
  void onGPError(int code) override { events.push_back("error " + std::to_string(code)); }
};

// A failure answer: result code, then a terminated text.
std::vector<uint8_t> failureReply(uint32_t code) {
  std::vector<uint8_t> b = {uint8_t(code), uint8_t(code >> 8), uint8_t(code >> 16), uint8_t(code >> 24)};
  for (char c : std::string("no")) b.push_back(uint8_t(c));
  b.push_back(0);
  return b;
}

class LoginMissionDeadlineTest : public ::testing::Test {
 protected:
  LoginMissionDeadlineTest() {
    EXPECT_TRUE(loadNetCipherFile("config/cipher.json"));
    CServerListData::purge();
    CGlobalUserInfo::GetInstance()->ResetUserInfoData();
    mission.setMissionSink(&sink);
  }
  ~LoginMissionDeadlineTest() override {
    CServerListData::purge();
    engine::Director::resetForTests();
  }
  void logon() {
    CMD_GP_LogonAccounts account{};
    mission.loginAccount(account);
    ASSERT_TRUE(runFrames(&server, [&] { return !server.peers().empty() && !server.peer(0).packets.empty(); }));
  }
  void stepSeconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.5f) {
      engine::Director::getInstance()->step(0.5f);
      server.pump();
    }
  }

  FreshDirector director;
  engine::LogCapture capture;
  LoopbackServer server;
  RecordingLoginSink sink;
  CGPLoginMission mission{"127.0.0.1", server.port()};
};

TEST_F(LoginMissionDeadlineTest, SilentServerFailsTheLogonAfterTheTimeOut) {
  logon();
  stepSeconds(9.5f);
  EXPECT_TRUE(sink.events.empty());
  stepSeconds(1.0f);
  EXPECT_EQ(sink.events, std::vector<std::string>{"error -3"});
  EXPECT_FALSE(mission.isAlive());
  EXPECT_TRUE(capture.contains("no answer from 127.0.0.1"));
}

TEST_F(LoginMissionDeadlineTest, ServerThatStopsInTheListFailsOnceTheListGoesQuiet) {
  logon();
  std::vector<uint8_t> success(86, 0);  // fixed fields and an empty nickname
  server.peer(0).reply(MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS, success);
  stepSeconds(8.0f);
  server.peer(0).reply(MDM_GP_SERVER_LIST, 200);  // the list finished: the conversation moves on
  stepSeconds(8.0f);  // 16 s since the success, 8 since the last message
  EXPECT_EQ(sink.events, std::vector<std::string>{"success"});
  std::vector<uint8_t> finish = server.peer(0).packet(MDM_GP_LOGON, SUB_GP_LOGON_FINISH, {});
  server.peer(0).sendRaw(std::vector<uint8_t>(finish.begin(), finish.begin() + 5));  // half a packet
  stepSeconds(2.5f);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"success", "error -3"}));
  EXPECT_FALSE(mission.isAlive());
}

TEST_F(LoginMissionDeadlineTest, MalformedSuccessIsRefusedAndReported) {
  logon();
  server.peer(0).reply(MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS, std::vector<uint8_t>(20, 0));
  ASSERT_TRUE(runFrames(&server, [&] { return !sink.events.empty(); }));
  EXPECT_EQ(sink.events, std::vector<std::string>{"error -2"});
  EXPECT_FALSE(mission.isAlive());
  stepSeconds(20.0f);
  EXPECT_EQ(sink.events.size(), 1u);
}

TEST_F(LoginMissionDeadlineTest, FailureAnswerEndsTheWait) {
  logon();
  server.peer(0).reply(MDM_GP_LOGON, SUB_GP_LOGON_FAILURE, failureReply(2));
  ASSERT_TRUE(runFrames(&server, [&] { return !sink.events.empty(); }));
  stepSeconds(20.0f);
  EXPECT_EQ(sink.events, std::vector<std::string>{"failure 2"});
  EXPECT_TRUE(mission.isAlive());
}

}  // namespace
