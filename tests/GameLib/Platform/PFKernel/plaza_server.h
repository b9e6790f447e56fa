// The reference login server for the plaza tests: kivmj-server started as a child
// process on free loopback ports with an in-memory database (optionally seeded and
// with a settings file of the test's own), its ready line "login=N http=N" read, and
// stopped when the test ends. Also: stepping the director frame by frame until a
// condition holds, for a bounded number of frames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/process/child_process.h"

namespace plazatest {

class PlazaServer {
 public:
  // Starts the server; configFile "" uses the shipped config/server.xml.
  bool start(bool seed = false, const std::string& configFile = "");
  void stop();
  bool running() const { return process_.running(); }

  int loginPort() const { return loginPort_; }
  int httpPort() const { return httpPort_; }
  std::string httpBase() const { return "http://127.0.0.1:" + std::to_string(httpPort_); }

 private:
  engine::ChildProcess process_;
  int loginPort_ = 0;
  int httpPort_ = 0;
};

// Steps the director with frames of dt 0 (waiting for I/O: frame time moves only where
// a test means it) until done() holds; a bounded number of frames ends a test that
// hangs. True when done. Sockets are polled and HTTP answers delivered by these steps.
bool stepUntil(const std::function<bool()>& done, long maxFrames = 2000000);
// Steps a fixed number of frames of dt 0.
void stepFrames(int frames);

}  // namespace plazatest
