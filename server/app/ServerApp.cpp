/*
 * Assembles the server from its settings and options, then tears it down in a fixed order. Startup
 * applies the option overrides first, opens the database, builds the shared context and password
 * pool, and then brings up HTTP, the game servers and the login server in turn. Each failing step
 * makes start return false at once. The servers share the one event loop, and their callbacks
 * reach the context and each other through this object, so it must outlive them.
 */
#include "server/app/ServerApp.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "engine/core/log.h"
#include "server/login/LogonService.h"
#include "server/login/RecordService.h"
#include "server/login/TradeService.h"
#include "server/login/UserService.h"
#include "server/game/QuickTable.h"
#include "server/mahjong/FixtureDeals.h"
#include "server/mahjong/MahjongTableModule.h"
#include "server/store/Fixtures.h"

namespace server {

// The resets fix the teardown order. context_ is not among them: it goes later with the members,
// after the servers that were built on it.
ServerApp::~ServerApp() {
  passwords_.reset();  // waits for the checks under way; their answers are dropped with the loop
  http_.reset();
  login_.reset();
  games_.reset();
}

namespace {

// Key derivation is the costly part of a logon: a few cores for it, the loop keeps its
// own (unless the settings name a number).
int passwordWorkers(const PasswordSetting& setting) {
  if (setting.workers > 0) return setting.workers;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the count is unknown, and the clamp then still gives
  // one worker. 6 cores give 3 workers, 16 give 4.
  return std::clamp(cores / 2, 1, 4);
}

}  // namespace

// The table module of each game kind the servers run (or the trivial one for every kind).
void registerTableModules(TableModuleRegistry& modules, bool quickTables) {
  modules.add(308, quickTables ? QuickTable::factory() : mahjong::MahjongTableModule::factory());
}

bool ServerApp::start(const ServerOptions& options) {
  ServerConfig config;
  if (!config.loadFile(options.configPath)) return false;
  return start(options, config);
}

bool ServerApp::start(const ServerOptions& options, const ServerConfig& config) {
  config_ = config;
  // Options of -1 leave the settings alone; 0 is a real value, a free port, hence the test for >=
  // 0.
  if (options.loginPort >= 0) config_.loginPort = options.loginPort;
  if (options.httpPort >= 0) config_.httpPort = options.httpPort;
  if (options.dealSeeded) {
    config_.deals.seeded = true;
    config_.deals.seed = options.dealSeed;
  }
  quickTables_ = options.quickTables;
  moveStatsPath_ = options.moveStatsPath;
  if (options.newAccountCards >= 0) config_.newAccountCards = options.newAccountCards;
  // With a base port of 9000, three servers get 9000, 9001 and 9002. Zero is not counted up,
  // because 0 + 1 would ask for port 1 instead of a free one.
  for (size_t i = 0; options.gamePort >= 0 && i < config_.gameServers.size(); ++i)
    config_.gameServers[i].port = options.gamePort == 0 ? 0 : options.gamePort + int(i);
  std::string error;
  if (!CipherConstants::fromFile(config_.cipherFile, cipher_, error)) {
    engine::logError("server", "cipher constants: %s", error.c_str());
    return false;
  }
  if (!db_.open(options.dbPath)) return false;
  if (options.dbPath != ":memory:" && options.dbPath.compare(0, 5, "file:") != 0)
    checkpoints_.start(db_, options.dbPath);  // else (memory, URIs) SQLite's own checkpoints
  // Built after the overrides, so it is given the final settings.
  context_ = std::make_unique<ServerContext>(config_, db_);
  context_->accounts.setPasswordIterations(config_.passwords.iterations);
  passwords_ = std::make_unique<PasswordHashPool>(passwordWorkers(config_.passwords), config_.passwords.iterations);
  // The context gets a plain pointer; this object keeps ownership of the pool.
  context_->passwords = passwords_.get();
  if (options.seed && !seedFixtures(db_, config_.seedPassword, mahjong::fixtureDeals)) {
    engine::logError("server", "seeding the fixtures failed");
    return false;
  }
  for (const NoticeSetting& n : config_.notices) context_->notices.set(n.key, n.text);

  web_ = std::make_unique<WebServices>(config_, [this] { return context_->now(); });
  http_ = std::make_unique<HttpServer>(loop_, [this](const HttpRequest& r) { return web_->handle(r); },
                                       httpLimits(config_));
  if (!config_.httpTlsCertificate.empty() || !config_.httpTlsKey.empty()) {
    if (!http_->useTls(config_.httpTlsCertificate, config_.httpTlsKey, error)) {
      engine::logError("server", "HTTPS: %s", error.c_str());
      return false;
    }
  }
  if (!http_->start(config_.loginHost, config_.httpPort)) return false;
  // Has to follow the HTTP start: with a configured port of 0 the real number is known only once
  // bound. The scheme follows whether TLS was switched on above.
  std::string headBase = std::string(http_->servesTls() ? "https://" : "http://") + config_.publicHost + ":" + std::to_string(http_->port()) + "/head/";
  web_->setHeadBase(headBase);
  context_->headBaseUrl = headBase;

  // The game servers bind before the login server starts, since it lists them with their bound
  // ports.
  if (!startGameServers()) return false;
  login_ = std::make_unique<LoginServer>(loop_, *context_, cipher_);
  registerLogonService(*login_, *context_);
  registerUserService(*login_, *context_);
  registerRecordService(*login_, *context_);
  registerTradeService(*login_, *context_);
  return login_->start(config_.loginHost, config_.loginPort);
}

bool ServerApp::startGameServers() {
  games_ = std::make_unique<GameServers>(loop_, config_, db_, context_->accounts, context_->records,
                                         [this] { return context_->now(); }, cipher_);
  registerTableModules(games_->modules(), quickTables_);
  // The game servers use the same throttle and password pool as the context, so both are shared
  // with the login side.
  games_->setThrottle(&context_->throttle);
  games_->setPasswordChecks(passwords_.get());
  if (!moveStatsPath_.empty()) games_->setMoveTiming(&moveTimes_);
  if (!games_->start(config_.loginHost)) return false;
  // Lets code that holds only the context ask which game server seats a user; the lookup runs at
  // call time, not now.
  context_->inGameServer = [this](uint32_t userId) { return games_->seats().serverOf(userId); };
  return true;
}

bool ServerApp::writeMoveStats() const {
  if (moveStatsPath_.empty()) return true;
  std::FILE* f = std::fopen(moveStatsPath_.c_str(), "w");
  if (!f) {
    engine::logError("server", "cannot write the move statistics to %s", moveStatsPath_.c_str());
    return false;
  }
  const bool ok = std::fprintf(f, "moves %s\n", moveTimes_.summary().c_str()) > 0;
  // fclose comes first so the file is closed even when the write failed, and an error in flushing
  // the buffered text also counts as failure.
  return std::fclose(f) == 0 && ok;
}

std::string ServerApp::readyLine() const {
  std::string line = "login=" + std::to_string(loginPort()) + " http=" + std::to_string(httpPort());
  // The game item is left out when there are no game servers or they have nothing to report, while
  // login and http read 0 until their servers exist.
  if (games_ && !games_->readyItem().empty()) line += " game=" + games_->readyItem();
  for (const auto& [name, port] : extraPorts_) line += " " + name + "=" + std::to_string(port);
  return line;
}

}  // namespace server
