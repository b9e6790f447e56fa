// A program run as a child process: started with its standard output on a pipe (its
// error output inherited or sent to a file), that output read line by line with a
// bounded wait or without waiting, and an end with a deadline: SIGTERM, then SIGKILL
// when it has not exited in time. The child dies with this process (the parent-death
// signal), so a crashed parent cannot leave a child keeping a test runner's pipes open.
// POSIX only; everything runs on the caller's thread.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

class ChildProcess {
 public:
  // How long stop() lets a child finish after SIGTERM before it is killed.
  static constexpr int kStopGraceMs = 10000;

  ChildProcess() = default;
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Runs program (a path) with args; a child still running is stopped first. The error
  // output goes to errorFile (created owner-only, emptied), or stays this process's when
  // "". False when no process could be made; a program that cannot be run exits 127.
  bool start(const std::string& program, const std::vector<std::string>& args, const std::string& errorFile = "");
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The read end of the output pipe, for polling several children at once (-1 after stop).
  int fd() const { return out_; }

  // The next output line, kept in seen() as well; false at the end of the output or
  // after waitMs without a whole line.
  bool readLine(std::string& line, int waitMs);
  // Lines until one starts with prefix (each kept in seen()); false as readLine.
  bool readUntil(const std::string& prefix, std::string& line, int waitMs);
  // The whole lines there now, without waiting (not kept in seen()); false once the
  // output has ended and every line is read.
  bool readAvailable(std::vector<std::string>& lines);
  const std::vector<std::string>& seen() const { return seen_; }

  // Waits for the exit, reading the output meanwhile; SIGKILL when waitMs pass first.
  // The exit code, 128 + the signal that ended it, or -1 when it did not end in time
  // (or nothing runs).
  int wait(int waitMs);
  // SIGTERM, a wait of graceMs, then SIGKILL; the output pipe is closed. The exit
  // status as wait() gives it (-1 when nothing ran).
  int stop(int graceMs = kStopGraceMs);
  // SIGKILL at once (a crash), reaped.
  void kill();

 private:
  // Appends what the pipe holds now; marks its end.
  void fill();
  // Takes the first whole line out of the buffer.
  bool takeLine(std::string& line);
  void closeOutput();

  pid_t pid_ = -1;
  int out_ = -1;
  bool ended_ = false;  // the output pipe is at its end
  std::string buffer_;
  std::vector<std::string> seen_;
};

}  // namespace engine
