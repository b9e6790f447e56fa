// The assembled server: settings, the database (a file's log checkpointed off the
// loop), the game servers, the login server and the HTTP services on one event loop. start() binds every port (each game server
// on its own, listed by the login server with the port bound); run() serves until
// stop(), which may be called from another thread (signals: loop().stopOnSignals()).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameLib/Kernel/network/codec/CipherConstants.h"
#include "server/app/ServerOptions.h"
#include "server/core/ServerConfig.h"
#include "server/game/GameServers.h"
#include "server/http/HttpServer.h"
#include "server/http/WebServices.h"
#include "server/net/LatencyHistogram.h"
#include "server/login/LoginServer.h"
#include "server/net/EventLoop.h"
#include "server/store/Database.h"
#include "server/store/PasswordHashPool.h"
#include "server/store/WalCheckpointer.h"

namespace server {

void registerTableModules(TableModuleRegistry& modules, bool quickTables = false);

class ServerApp {
 public:
  ServerApp() = default;
  ~ServerApp();

  // Reads the settings file named in the options.
  bool start(const ServerOptions& options);
  // The same with settings already read (tests).
  bool start(const ServerOptions& options, const ServerConfig& config);
  void run() { loop_.run(); }
  void runFor(std::chrono::milliseconds duration) { loop_.runFor(duration); }
  void stop() { loop_.stop(); }

  int loginPort() const { return login_ ? login_->port() : 0; }
  int httpPort() const { return http_ ? http_->port() : 0; }
  // "login=N http=N game=N[,N...]", then every announced port in order.
  std::string readyLine() const;
  // Services that join the loop later (game servers) announce their port here.
  void announcePort(const std::string& name, int port) { extraPorts_.push_back({name, port}); }
  EventLoop& loop() { return loop_; }
  const CipherConstants& cipher() const { return cipher_; }

  ServerContext& context() { return *context_; }
  Database& database() { return db_; }
  GameServers* games() { return games_.get(); }
  // The times from a game request's read to the write of its answer (with --move-stats).
  const LatencyHistogram& moveTimes() const { return moveTimes_; }
  // Writes the summary line of moveTimes() to the --move-stats file; true without one.
  bool writeMoveStats() const;

 private:
  bool startGameServers();

  ServerConfig config_;
  CipherConstants cipher_;
  Database db_;
  WalCheckpointer checkpoints_;  // after db_: stops before the database closes
  EventLoop loop_;  // declared before the servers: it outlives them
  std::unique_ptr<ServerContext> context_;
  std::unique_ptr<PasswordHashPool> passwords_;  // logon checks off the loop
  std::unique_ptr<GameServers> games_;
  std::unique_ptr<LoginServer> login_;
  std::unique_ptr<WebServices> web_;
  std::unique_ptr<HttpServer> http_;
  std::vector<std::pair<std::string, int>> extraPorts_;
  bool quickTables_ = false;
  std::string moveStatsPath_;
  LatencyHistogram moveTimes_;
};

}  // namespace server
