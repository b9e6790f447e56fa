// Child programs (small shell scripts): output read by line with and without waiting,
// exit codes and signals as statuses, the error output sent to a file, a stop that
// terminates, a wait whose time is up killing, and a program that cannot be run.
#include "engine/process/child_process.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::ChildProcess;

constexpr int kWaitMs = 10000;

bool runScript(ChildProcess& child, const std::string& script, const std::string& errorFile = "") {
  return child.start("/bin/sh", {"-c", script}, errorFile);
}

TEST(ChildProcessTest, ReadsLinesAndGivesTheExitCode) {
  ChildProcess child;
  ASSERT_TRUE(runScript(child, "echo one; echo two; echo three; exit 3"));
  EXPECT_TRUE(child.running());
  std::string line;
  ASSERT_TRUE(child.readLine(line, kWaitMs));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(child.readUntil("thr", line, kWaitMs));
  EXPECT_EQ(line, "three");
  EXPECT_FALSE(child.readLine(line, kWaitMs));  // the end of the output
  EXPECT_EQ(child.seen(), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(child.wait(kWaitMs), 3);
  EXPECT_FALSE(child.running());
  EXPECT_EQ(child.wait(kWaitMs), -1);  // nothing runs any more
}

TEST(ChildProcessTest, ReadsWhatIsThereWithoutWaiting) {
  ChildProcess child;
  ASSERT_TRUE(runScript(child, "echo a; echo b; printf partial"));
  std::vector<std::string> lines;
  bool more = true;
  while (more) {  // polled as a load driver polls many children
    pollfd p{child.fd(), POLLIN, 0};
    poll(&p, 1, kWaitMs);
    more = child.readAvailable(lines);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));  // a last line without its end is not a line
  EXPECT_TRUE(child.seen().empty());
  EXPECT_EQ(child.wait(kWaitMs), 0);
}

TEST(ChildProcessTest, ErrorOutputGoesToTheFileOwnerOnly) {
  char dir[] = "/tmp/kiv-child-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/errors.log";
  {
    std::ofstream old(file);
    old << "an earlier run's text that is emptied\n";
  }
  ChildProcess child;
  ASSERT_TRUE(runScript(child, "echo out; echo oops >&2", file));
  std::string line;
  ASSERT_TRUE(child.readLine(line, kWaitMs));
  EXPECT_EQ(line, "out");
  EXPECT_EQ(child.wait(kWaitMs), 0);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "oops\n");
  unlink(file.c_str());
  rmdir(dir);
}

TEST(ChildProcessTest, StopTerminatesAndAnUnwritableErrorFileRefusesTheStart) {
  ChildProcess child;
  ASSERT_TRUE(runScript(child, "echo ready; exec sleep 60"));
  std::string line;
  ASSERT_TRUE(child.readLine(line, kWaitMs));
  EXPECT_EQ(child.stop(), 128 + 15);  // ended by SIGTERM
  EXPECT_FALSE(child.running());
  EXPECT_EQ(child.fd(), -1);
  EXPECT_EQ(child.stop(), -1);

  EXPECT_FALSE(runScript(child, "echo never", "/nonexistent-folder/errors.log"));
  EXPECT_FALSE(child.running());
}

TEST(ChildProcessTest, WaitWhoseTimeIsUpKillsTheChild) {
  ChildProcess child;
  ASSERT_TRUE(runScript(child, "trap '' TERM; echo ready; exec sleep 60"));
  std::string line;
  ASSERT_TRUE(child.readLine(line, kWaitMs));
  const pid_t pid = child.pid();
  EXPECT_EQ(child.wait(0), -1);  // not ended in time: killed and reaped
  EXPECT_FALSE(child.running());
  EXPECT_NE(kill(pid, 0), 0);
}

TEST(ChildProcessTest, ProgramThatCannotRunExits127AndAStartStopsTheLastChild) {
  ChildProcess child;
  ASSERT_TRUE(runScript(child, "echo first; exec sleep 60"));
  std::string line;
  ASSERT_TRUE(child.readLine(line, kWaitMs));
  ASSERT_TRUE(child.start("/nonexistent-program", {"--flag"}));
  EXPECT_TRUE(child.seen().empty());
  EXPECT_FALSE(child.readLine(line, kWaitMs));
  EXPECT_EQ(child.wait(kWaitMs), 127);
}

}  // namespace
