#include "tests/GameLib/Platform/PFKernel/plaza_server.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "engine/core/director.h"

extern char** environ;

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
  std::vector<std::string> args = {KIVMJ_SERVER_PATH, "--login-port", "0", "--http-port", "0", "--db", ":memory:"};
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
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  out_ = fds[0];
  if (rc != 0) {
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
