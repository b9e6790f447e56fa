// The program itself: it prints its ports once when ready, serves on them, and stops
// cleanly on SIGTERM; --help prints the usage; a bad option is refused; --move-stats
// writes its summary when the server stops.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/server/RunningServer.h"

using namespace servertest;

namespace {

// Both fields stay -1 when no pipe could be made. A failed fork also leaves pid at -1, so checking
// for pid > 0 covers both cases.
struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child spawn(std::vector<std::string> args) {
  int pipeFds[2];
  Child child;
  if (pipe(pipeFds) != 0) return child;
  child.pid = fork();
  if (child.pid == 0) {
    // The child's standard output becomes the pipe, which is how the tests read the ports it
    // prints.
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    std::vector<char*> argv;
    std::string program = KIVMJ_SERVER_PATH;
    // The pointers refer to program and to the by-value args, which both stay alive until execv
    // replaces the process.
    argv.push_back(program.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and stdio flushing that belong to
    // the parent test process.
    _exit(127);
  }
  // The parent must drop its write end, or reading would never see end of file after the child
  // exits.
  close(pipeFds[1]);
  child.out = pipeFds[0];
  return child;
}

// Reads byte by byte so that nothing after the newline is consumed. It gives up after 10 seconds
// without data, at end of file or at 200 characters, and returns what it has so far.
std::string readLine(int fd) {
  std::string line;
  char c;
  while (line.size() < 200) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0 || read(fd, &c, 1) != 1 || c == '\n') break;
    line.push_back(c);
  }
  return line;
}

// A process killed by a signal gives -1, so an expected 0 after SIGTERM proves that the server
// handled the signal and exited by itself.
int waitExit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(ServerProgramTest, PrintsPortsServesAndStopsOnSigterm) {
  // Port 0 lets the system choose free ports, so the ready line is the only place to learn them.
  Child child = spawn({"--login-port", "0", "--http-port", "0", "--game-port", "0", "--db", ":memory:", "--seed"});
  ASSERT_GT(child.pid, 0);
  std::string ready = readLine(child.out);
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
  kill(child.pid, SIGTERM);
  EXPECT_EQ(waitExit(child.pid), 0);
  close(child.out);
}

TEST(ServerProgramTest, HelpAndBadOptions) {
  Child help = spawn({"--help"});
  EXPECT_EQ(readLine(help.out).rfind("usage:", 0), 0u);
  EXPECT_EQ(waitExit(help.pid), 0);
  close(help.out);
  Child bad = spawn({"--login-port", "x"});
  EXPECT_EQ(waitExit(bad.pid), 2);
  close(bad.out);
}

TEST(ServerProgramTest, MoveStatisticsAreWrittenWhenTheServerStops) {
  char path[] = "/tmp/kivmj-move-stats-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  Child child = spawn({"--login-port", "0", "--http-port", "0", "--game-port", "0", "--db", ":memory:",
                       "--move-stats", path});
  ASSERT_GT(child.pid, 0);
  // Waiting for the ready line makes sure that the server is up before it is told to stop.
  EXPECT_EQ(readLine(child.out).rfind("login=", 0), 0u);
  kill(child.pid, SIGTERM);
  EXPECT_EQ(waitExit(child.pid), 0);
  close(child.out);
  std::FILE* f = std::fopen(path, "r");
  ASSERT_NE(f, nullptr);
  // Zero-filled, so the comparison below still has a terminated string if fgets reads nothing.
  char line[200] = {};
  EXPECT_NE(std::fgets(line, sizeof line, f), nullptr);
  std::fclose(f);
  unlink(path);
  EXPECT_STREQ(line, "moves count 0 p50 0 p90 0 p99 0 p999 0 max 0\n");  // no game was played
  Child bad = spawn({"--move-stats"});
  EXPECT_EQ(waitExit(bad.pid), 2);
  close(bad.out);
}
