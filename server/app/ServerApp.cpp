#include "server/app/ServerApp.h"

#include "engine/core/log.h"
#include "server/login/LogonService.h"
#include "server/login/RecordService.h"
#include "server/login/TradeService.h"
#include "server/login/UserService.h"
#include "server/store/Fixtures.h"

namespace server {

ServerApp::~ServerApp() {
  http_.reset();
  login_.reset();
}

bool ServerApp::start(const ServerOptions& options) {
  ServerConfig config;
  if (!config.loadFile(options.configPath)) return false;
  return start(options, config);
}

bool ServerApp::start(const ServerOptions& options, const ServerConfig& config) {
  config_ = config;
  if (options.loginPort >= 0) config_.loginPort = options.loginPort;
  if (options.httpPort >= 0) config_.httpPort = options.httpPort;
  std::string error;
  if (!CipherConstants::fromFile(config_.cipherFile, cipher_, error)) {
    engine::logError("server", "cipher constants: %s", error.c_str());
    return false;
  }
  if (!db_.open(options.dbPath)) return false;
  context_ = std::make_unique<ServerContext>(config_, db_);
  if (options.seed && !seedFixtures(db_, config_.seedPassword)) {
    engine::logError("server", "seeding the fixtures failed");
    return false;
  }
  for (const NoticeSetting& n : config_.notices) context_->notices.set(n.key, n.text);

  web_ = std::make_unique<WebServices>(config_, [this] { return context_->now(); });
  http_ = std::make_unique<HttpServer>(loop_, [this](const HttpRequest& r) { return web_->handle(r); },
                                       httpLimits(config_));
  if (!http_->start(config_.loginHost, config_.httpPort)) return false;
  std::string headBase = "http://" + config_.publicHost + ":" + std::to_string(http_->port()) + "/head/";
  web_->setHeadBase(headBase);
  context_->headBaseUrl = headBase;

  login_ = std::make_unique<LoginServer>(loop_, *context_, cipher_);
  registerLogonService(*login_, *context_);
  registerUserService(*login_, *context_);
  registerRecordService(*login_, *context_);
  registerTradeService(*login_, *context_);
  return login_->start(config_.loginHost, config_.loginPort);
}

std::string ServerApp::readyLine() const {
  std::string line = "login=" + std::to_string(loginPort()) + " http=" + std::to_string(httpPort());
  for (const auto& [name, port] : extraPorts_) line += " " + name + "=" + std::to_string(port);
  return line;
}

}  // namespace server
