/*
 * Runs a program with fork and execv, its standard output tied to a pipe that the parent reads in
 * lines. readLine alone reads the pipe: it collects bytes in buffer_ and copies each finished line
 * to seen_. readUntil and wait both go through it, so lines passed over while waiting are still
 * found in seen_. Whichever of wait, kill and stop reaps the child sets pid_ to -1, so that no
 * later call signals a process id the system may have given away again.
 */
#include "tests/bot/ChildProgram.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace bottest {

bool ChildProgram::start(const std::string& program, const std::vector<std::string>& args) {
  // Ends an earlier child first, since pid_ and out_ are overwritten below.
  stop();
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, which must not change from here on.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal is not sent for a parent that died before prctl ran; a changed parent id
    // reveals that case.
    if (getppid() != parent) _exit(1);
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execv(argv[0], argv.data());
    // Reached only when execv fails. start has still returned true in the parent, and wait then
    // reports 127.
    _exit(127);
  }
  // While the parent held the write end open, read would never see the end of the output.
  close(fds[1]);
  out_ = fds[0];
  if (pid_ < 0) {
    pid_ = -1;
    stop();
    return false;
  }
  return true;
}

bool ChildProgram::readLine(std::string& line, int waitMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  while (true) {
    // Buffered text is searched before the clock is checked, so one chunk "a\nb\n" serves two
    // calls, the second without touching the pipe.
    const size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      seen_.push_back(line);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (out_ < 0 || left < 0) return false;
    pollfd p{out_, POLLIN, 0};  // a wait of 0 takes only what has arrived
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

bool ChildProgram::readUntil(const std::string& prefix, std::string& line, int waitMs) {
  // Each line gets the full waitMs anew.
  while (readLine(line, waitMs))
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

int ChildProgram::wait(int waitMs) {
  if (pid_ <= 0) return -1;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  int status = 0;
  while (Clock::now() < deadline) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // A child ended by SIGKILL (9) gives 137.
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);  // as a shell tells a signal
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Keeps the pipe drained while waiting; once it is at its end (the child closed it
    // and is exiting), a short pause instead, or the loop would spin through its time.
    std::string line;
    if (!readLine(line, 10)) poll(nullptr, 0, 5);
  }
  kill();
  return -1;
}

void ChildProgram::kill() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

void ChildProgram::stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (out_ >= 0) {
    close(out_);
    out_ = -1;
  }
}

}  // namespace bottest
