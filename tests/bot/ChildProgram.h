// A program of ours run as a child process for a test: its standard output read line by
// line with a bounded wait, SIGTERM and waitpid when the test ends (and death with the
// test program through the parent-death signal), so a hanging child cannot keep the
// test or the test runner waiting for ever.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bottest {

class ChildProgram {
 public:
  ChildProgram() = default;
  ~ChildProgram() { stop(); }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool start(const std::string& program, const std::vector<std::string>& args);
  // The next output line; false at the end of the output or after waitMs without one
  // (0: only a line already there or arriving, no waiting).
  bool readLine(std::string& line, int waitMs);
  // Lines until one starts with the prefix (kept in seen()); false as readLine.
  bool readUntil(const std::string& prefix, std::string& line, int waitMs);
  // Waits for the exit (SIGKILL after waitMs); the exit code, 128 + the signal that
  // ended it, or -1 when it did not end in time.
  int wait(int waitMs);
  void stop();
  // SIGKILL at once (a crash), reaped.
  void kill();
  const std::vector<std::string>& seen() const { return seen_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::vector<std::string> seen_;
};

}  // namespace bottest
