#include "tests/GameLib/Platform/PFKernel/plaza_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "engine/core/director.h"


namespace plazatest {
namespace {

std::string readLine(int fd) {
  std::string line;
  char c;
  while (line.size() < 200) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0 || read(fd, &c, 1) != 1 || c == '\n') break;
    line.push_back(c);
  }
  return line;
}

}  // namespace

bool PlazaServer::start(bool seed, const std::string& configFile) {
#ifndef KIVMJ_SERVER_PATH
  (void)seed;
  (void)configFile;
  return false;
#else
  stop();
  std::vector<std::string> args = {KIVMJ_SERVER_PATH, "--login-port", "0", "--http-port", "0", "--game-port", "0", "--db", ":memory:"};
  if (seed) args.push_back("--seed");
  if (!configFile.empty()) {
    args.push_back("--config");
    args.push_back(configFile);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) return false;
  // fork rather than posix_spawn: the server must die with this test program, even when
  // the test crashes, or it keeps the test runner's output pipe open for ever.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  out_ = fds[0];
  if (pid_ < 0) {
    pid_ = -1;
    stop();
    return false;
  }
  std::string ready = readLine(out_);
  if (std::sscanf(ready.c_str(), "login=%d http=%d", &loginPort_, &httpPort_) != 2) {
    stop();
    return false;
  }
  return true;
#endif
}

void PlazaServer::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  if (out_ >= 0) {
    close(out_);
    out_ = -1;
  }
}

bool stepUntil(const std::function<bool()>& done, long maxFrames) {
  engine::Director* director = engine::Director::getInstance();
  for (long i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    director->step(0.0f);
    std::this_thread::yield();
  }
  return done();
}

void stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(0.0f);
}

}  // namespace plazatest
