/*
 * Starts the child server for the tests and steps the frames in which its answers arrive. start
 * returns true only once both ports have been read from the child's ready line, so the port
 * getters mean something only after that. stepUntil and stepFrames both advance the one shared
 * director.
 */
#include "tests/GameLib/Platform/PFKernel/plaza_server.h"

#include <cstdio>
#include <thread>

#include "engine/core/director.h"

namespace plazatest {

constexpr int kReadyMs = 20000;  // the server's ready line

bool PlazaServer::start(bool seed, const std::string& configFile) {
#ifndef KIVMJ_SERVER_PATH
  (void)seed;
  (void)configFile;
  return false;
#else
  stop();
  std::vector<std::string> args = {"--login-port", "0", "--http-port", "0", "--game-port", "0", "--db", ":memory:"};
  if (seed) args.push_back("--seed");
  if (!configFile.empty()) {
    args.push_back("--config");
    args.push_back(configFile);
  }
  std::string ready;
  // Both numbers must convert: a line with only the login port makes sscanf return 1 and counts as
  // failure.
  if (!process_.start(KIVMJ_SERVER_PATH, args) || !process_.readLine(ready, kReadyMs) ||
      std::sscanf(ready.c_str(), "login=%d http=%d", &loginPort_, &httpPort_) != 2) {
    stop();
    return false;
  }
  return true;
#endif
}

void PlazaServer::stop() { process_.stop(); }

bool stepUntil(const std::function<bool()>& done, long maxFrames) {
  engine::Director* director = engine::Director::getInstance();
  for (long i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    director->step(0.0f);
    std::this_thread::yield();
  }
  // Asks once more, so a condition met by the last step still counts.
  return done();
}

void stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(0.0f);
}

}  // namespace plazatest
