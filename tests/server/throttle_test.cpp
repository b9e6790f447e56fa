// Throttling on the login server over loopback: password guesses slow down and then
// lock the account for the guessing address only, an address failing over many
// accounts is locked, registrations are limited per address. Other loopback source
// addresses (127.0.0.x) stand for other peers; the server clock is the test's.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "tests/server/RunningServer.h"

using namespace servertest;

namespace {

server::ServerConfig throttledConfig() {
  server::ServerConfig config = testConfig();
  server::ThrottleSetting& t = config.throttle;
  t.slowAfter = 2;
  t.delayMs = 40;
  t.maxDelayMs = 80;
  t.lockAfter = 5;
  t.addressLockAfter = 12;
  t.lockSeconds = 60;
  t.windowSeconds = 600;
  t.registrations = 3;
  t.registrationSeconds = 3600;
  return config;
}

// One logon attempt on a fresh connection from the address: the reply's code (0 for
// success) and how long the answer took.
struct Attempt {
  uint32_t code = 0xFFFFFFFFu;
  long long ms = 0;
};
Attempt attempt(int port, const char* from, const std::string& account, const std::string& password) {
  TestClient client(testCipher());
  Attempt out;
  if (!client.connect(port, from)) return out;
  CMD_GP_LogonAccounts logon;
  std::memset(&logon, 0, sizeof(logon));
  wire::copyTextField(logon.szAccounts, account, wire::TextEncoding::Utf8);
  wire::copyTextField(logon.szPassword, password, wire::TextEncoding::Utf8);
  auto start = std::chrono::steady_clock::now();
  ReceivedPacket p;
  if (!client.sendRecord(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, logon) || !client.receive(p, 3000)) return out;
  out.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  out.code = p.wSubCmdID == SUB_GP_LOGON_SUCCESS ? 0 : replyCode(p);
  return out;
}

void createAccount(int port, const char* from, const std::string& account) {
  TestClient client(testCipher());
  ASSERT_TRUE(client.connect(port, from));
  LoggedOn user;
  ASSERT_TRUE(logonOrRegister(client, account, "right", "n", user)) << account;
}

}  // namespace

// Found when a single address could try 3,570 passwords a second.
TEST(ThrottleTest, GuessesSlowDownThenLockTheAccountForTheGuessingAddressOnly) {
  RunningServer server;
  ASSERT_TRUE(server.start(throttledConfig()));
  const int port = server.loginPort();
  createAccount(port, "127.0.0.3", "WeiXinvictim");

  for (int i = 1; i <= 4; ++i) {
    Attempt a = attempt(port, "127.0.0.2", "WeiXinvictim", "guess");
    EXPECT_EQ(a.code, uint32_t(LOGON_RESULT_WRONG_PASSWORD)) << i;
    if (i > 2) {
      EXPECT_GE(a.ms, 40 * (i - 2) - 5) << "failure " << i << " was answered at once";
    }
  }
  EXPECT_EQ(attempt(port, "127.0.0.2", "WeiXinvictim", "guess").code, uint32_t(LOGON_RESULT_WRONG_PASSWORD));
  // Locked for that address: even the right password is refused there...
  EXPECT_EQ(attempt(port, "127.0.0.2", "WeiXinvictim", "right").code, uint32_t(LOGON_RESULT_REFUSED));
  // ...while the player, elsewhere, logs on.
  EXPECT_EQ(attempt(port, "127.0.0.3", "WeiXinvictim", "right").code, 0u);
  // The lock ends.
  server.clockSeconds += 61;
  EXPECT_EQ(attempt(port, "127.0.0.2", "WeiXinvictim", "right").code, 0u);
}

TEST(ThrottleTest, AnAddressFailingOverManyAccountsIsLocked) {
  RunningServer server;
  ASSERT_TRUE(server.start(throttledConfig()));
  const int port = server.loginPort();
  const char* owners[] = {"127.0.1.1", "127.0.1.2", "127.0.1.3", "127.0.1.4", "127.0.1.5", "127.0.1.6", "127.0.1.7"};
  for (int i = 0; i < 7; ++i) createAccount(port, owners[i], "WeiXinmany" + std::to_string(i));
  // Two guesses for each of six accounts: twelve failures, none locking an account.
  for (int i = 0; i < 6; ++i)
    for (int n = 0; n < 2; ++n)
      EXPECT_EQ(attempt(port, "127.0.0.4", "WeiXinmany" + std::to_string(i), "guess").code,
                uint32_t(LOGON_RESULT_WRONG_PASSWORD));
  EXPECT_EQ(attempt(port, "127.0.0.4", "WeiXinmany6", "right").code, uint32_t(LOGON_RESULT_REFUSED));
  EXPECT_EQ(attempt(port, "127.0.1.7", "WeiXinmany6", "right").code, 0u);
}

// Found when one address could register 1,738 accounts a second.
TEST(ThrottleTest, RegistrationsAreLimitedPerAddressAndWindow) {
  RunningServer server;
  ASSERT_TRUE(server.start(throttledConfig()));
  const int port = server.loginPort();
  auto registerFrom = [&](const char* from, const std::string& account) {
    TestClient client(testCipher());
    EXPECT_TRUE(client.connect(port, from));
    CMD_GP_RegisterAccounts reg;
    std::memset(&reg, 0, sizeof(reg));
    wire::copyTextField(reg.szAccounts, account, wire::TextEncoding::Utf8);
    wire::copyTextField(reg.szPassword, "pw", wire::TextEncoding::Utf8);
    ReceivedPacket p;
    if (!client.sendRecord(MDM_GP_LOGON, SUB_GP_REGISTER_ACCOUNTS, reg) || !client.receive(p, 3000)) return 0xFFFFFFFFu;
    return p.wSubCmdID == SUB_GP_LOGON_SUCCESS ? 0u : replyCode(p);
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(registerFrom("127.0.0.6", "WeiXinreg" + std::to_string(i)), 0u);
  EXPECT_EQ(registerFrom("127.0.0.6", "WeiXinreg3"), uint32_t(LOGON_RESULT_REFUSED));
  EXPECT_EQ(registerFrom("127.0.0.7", "WeiXinreg4"), 0u);
  server.clockSeconds += 3601;
  EXPECT_EQ(registerFrom("127.0.0.6", "WeiXinreg5"), 0u);
}
