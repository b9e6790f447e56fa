// The program itself: it prints its ports once when ready, serves on them, and stops
// cleanly on SIGTERM; --help prints the usage; a bad option is refused; --move-stats
// writes its summary when the server stops.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/process/child_process.h"
#include "tests/server/RunningServer.h"

using namespace servertest;
using engine::ChildProcess;

namespace {

constexpr int kWaitMs = 10000;

// The server's first output line (its ports, or the usage).
std::string firstLine(ChildProcess& child) {
  std::string line;
  child.readLine(line, kWaitMs);
  return line;
}

}  // namespace

TEST(ServerProgramTest, PrintsPortsServesAndStopsOnSigterm) {
  ChildProcess child;
  ASSERT_TRUE(child.start(KIVMJ_SERVER_PATH,
                          {"--login-port", "0", "--http-port", "0", "--game-port", "0", "--db", ":memory:", "--seed"}));
  std::string ready = firstLine(child);
  int login = 0, http = 0;
  ASSERT_EQ(std::sscanf(ready.c_str(), "login=%d http=%d", &login, &http), 2) << ready;
  EXPECT_GT(login, 0);
  int game1 = 0, game2 = 0;  // the two game servers of the settings, on free ports
  size_t games = ready.find(" game=");
  ASSERT_NE(games, std::string::npos) << ready;
  EXPECT_EQ(std::sscanf(ready.c_str() + games, " game=%d,%d", &game1, &game2), 2) << ready;
  EXPECT_GT(game1, 0);
  EXPECT_GT(game2, 0);
  EXPECT_EQ(httpGet(http, "/api/queryweixin?channel=x").body, "16");
  TestClient client(testCipher());
  ASSERT_TRUE(client.connect(login));
  LoggedOn user;
  EXPECT_TRUE(logonOrRegister(client, "WeiXinfixture3", "KivmjWeiXinPwd", "", user));
  EXPECT_EQ(child.stop(), 0);  // SIGTERM, and a clean exit
}

TEST(ServerProgramTest, HelpAndBadOptions) {
  ChildProcess help;
  ASSERT_TRUE(help.start(KIVMJ_SERVER_PATH, {"--help"}));
  EXPECT_EQ(firstLine(help).rfind("usage:", 0), 0u);
  EXPECT_EQ(help.wait(kWaitMs), 0);
  ChildProcess bad;
  ASSERT_TRUE(bad.start(KIVMJ_SERVER_PATH, {"--login-port", "x"}));
  EXPECT_EQ(bad.wait(kWaitMs), 2);
}

TEST(ServerProgramTest, MoveStatisticsAreWrittenWhenTheServerStops) {
  char path[] = "/tmp/kivmj-move-stats-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  ChildProcess child;
  ASSERT_TRUE(child.start(KIVMJ_SERVER_PATH, {"--login-port", "0", "--http-port", "0", "--game-port", "0", "--db",
                                              ":memory:", "--move-stats", path}));
  EXPECT_EQ(firstLine(child).rfind("login=", 0), 0u);
  EXPECT_EQ(child.stop(), 0);  // SIGTERM, and a clean exit
  std::FILE* f = std::fopen(path, "r");
  ASSERT_NE(f, nullptr);
  char line[200] = {};
  EXPECT_NE(std::fgets(line, sizeof line, f), nullptr);
  std::fclose(f);
  unlink(path);
  EXPECT_STREQ(line, "moves count 0 p50 0 p90 0 p99 0 p999 0 max 0\n");  // no game was played
  ChildProcess bad;
  ASSERT_TRUE(bad.start(KIVMJ_SERVER_PATH, {"--move-stats"}));
  EXPECT_EQ(bad.wait(kWaitMs), 2);
}
