/*
 * Runs one child at a time with its standard output on a non-blocking pipe. Bytes go from the pipe
 * through fill() into buffer_, and takeLine() cuts whole lines out of it for the readers. The
 * process and the pipe end separately: reaping clears pid_, while out_ stays open until
 * closeOutput(), so output left over can still be read after wait() or kill().
 */
#include "engine/process/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The exit code, or 128 + the signal that ended the process, as a shell tells them.
int exitStatus(int status) {
  // A child ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Rounds towards zero, so less than a millisecond left counts as 0, which readLine() takes as time
// up.
long long msLeft(Clock::time_point deadline) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
}

}  // namespace

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& errorFile) {
  stop();
  buffer_.clear();
  seen_.clear();
  ended_ = false;
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  // argv points into the strings of all, which must stay unchanged until execv. Both are built
  // before the fork because allocating memory is not async-signal-safe.
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  int errorFd = -1;
  if (!errorFile.empty()) {
    errorFd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (errorFd < 0) return false;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    if (errorFd >= 0) close(errorFd);
    return false;
  }
  // fork rather than posix_spawn: the parent-death signal is set in the child.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {  // only async-signal-safe calls from here
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may die between fork and prctl, and then no death signal would come; a changed
    // parent id shows that.
    if (getppid() != parent) _exit(1);
    // dup2 makes copies without the close-on-exec flag, so only the standard descriptors pass to
    // the program.
    dup2(fds[1], 1);
    if (errorFd >= 0) dup2(errorFd, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // While this process held the write end open, read() would never report the end of the output.
  close(fds[1]);
  if (errorFd >= 0) close(errorFd);
  if (pid < 0) {
    close(fds[0]);
    return false;
  }
  pid_ = pid;
  out_ = fds[0];
  // fill() reads until EAGAIN; on a blocking pipe it would hang once the pipe was empty.
  fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
  return true;
}

void ChildProcess::fill() {
  char chunk[4096];
  while (out_ >= 0 && !ended_) {
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.append(chunk, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    } else {
      ended_ = true;
    }
  }
}

bool ChildProcess::takeLine(std::string& line) {
  const size_t end = buffer_.find('\n');
  if (end == std::string::npos) return false;
  // The newline is dropped and text after it stays: "ab\ncd" gives "ab" and leaves "cd" until its
  // newline comes.
  line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  return true;
}

bool ChildProcess::readLine(std::string& line, int waitMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  while (true) {
    // Buffered lines come before the checks of time and end, so they are handed out even with
    // waitMs 0 or after the pipe has ended.
    if (takeLine(line)) {
      seen_.push_back(line);
      return true;
    }
    const long long left = msLeft(deadline);
    if (out_ < 0 || ended_ || left <= 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    fill();
  }
}

bool ChildProcess::readUntil(const std::string& prefix, std::string& line, int waitMs) {
  while (readLine(line, waitMs))
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

bool ChildProcess::readAvailable(std::vector<std::string>& lines) {
  fill();
  for (std::string line; takeLine(line);) lines.push_back(line);
  return out_ >= 0 && !ended_;
}

int ChildProcess::wait(int waitMs) {
  if (pid_ <= 0) return -1;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  while (Clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno != EINTR)) {  // ended, or not ours to wait for
      const int code = done == pid_ ? exitStatus(status) : -1;
      pid_ = -1;
      return code;
    }
    // Keeps the pipe drained while waiting; once it is at its end (the child closed it
    // and is exiting), a short pause instead, or the loop would spin through its time.
    std::string line;
    if (!readLine(line, 10)) poll(nullptr, 0, 5);
  }
  kill();
  return -1;
}

int ChildProcess::stop(int graceMs) {
  int status = -1;
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    status = wait(graceMs);
  }
  // Closed only after the wait, since a child still writing while it shuts down would get SIGPIPE.
  closeOutput();
  return status;
}

void ChildProcess::kill() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

void ChildProcess::closeOutput() {
  if (out_ >= 0) close(out_);
  out_ = -1;
}

}  // namespace engine
