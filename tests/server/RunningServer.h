// A server for tests: the assembled ServerApp with the shipped settings file, on free
// loopback ports, its loop on a thread of its own; stopped and joined on destruction.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "server/app/ServerApp.h"
#include "tests/server/TestClient.h"

namespace servertest {

server::ServerConfig testConfig();
const CipherConstants& testCipher();

class RunningServer {
 public:
  RunningServer() = default;
  ~RunningServer() { stop(); }

  bool start(const server::ServerConfig& config, const std::string& dbPath = ":memory:", bool seed = false);
  void stop();

  int loginPort() const { return app_.loginPort(); }
  int httpPort() const { return app_.httpPort(); }
  // The port a game server was bound to (0 when it did not start).
  int gamePort(int serverId) {
    server::GameRoom* room = app_.games() ? app_.games()->room(serverId) : nullptr;
    return room ? room->setting().port : 0;
  }
  // Runs fn on the server's loop thread and returns once it has run (reads of the
  // server's state without racing its loop).
  void onLoop(const std::function<void(server::ServerApp& app)>& fn);
  // Deals end at once with no game messages (room tests); false plays the real table.
  bool quickTables = true;
  // The server's clock in seconds (read on the loop thread).
  std::atomic<long long> clockSeconds{1700000000};

 private:
  server::ServerApp app_;
  std::thread thread_;
};

// A connected client that has logged on (registering the account when needed); each
// answer is waited for at most timeoutMs.
struct LoggedOn {
  uint32_t userId = 0;
  long long roomCards = 0;
};
bool logonOrRegister(TestClient& client, const std::string& account, const std::string& password,
                     const std::string& nickname, LoggedOn& out, int timeoutMs = 5000);

}  // namespace servertest
