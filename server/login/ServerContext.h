// What the login server's conversations share: the settings, the stores, the logon
// throttle, the password checks, the clock and the address under which head images
// are served.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "server/core/ServerConfig.h"
#include "server/login/LogonThrottle.h"
#include "server/store/AccountStore.h"
#include "server/store/Database.h"
#include "server/store/NoticeStore.h"
#include "server/store/PasswordChecks.h"
#include "server/store/RecordStore.h"
#include "server/store/TradeStore.h"

namespace server {

struct ServerContext {
  ServerContext(const ServerConfig& c, Database& d)
      : config(c), db(d), accounts(d), records(d), trade(d), notices(d), throttle(c.throttle),
        passwordChecks(accounts, c.passwords, [this] { return now(); }) {}

  const ServerConfig& config;
  Database& db;
  AccountStore accounts;
  RecordStore records;
  TradeStore trade;
  NoticeStore notices;
  LogonThrottle throttle;
  // Every password a request carries is checked here (off the loop once given a pool;
  // the game servers' room logons share it).
  PasswordChecks passwordChecks;
  std::string headBaseUrl;  // "http://host:port/head/"; the user's key and "/0" follow

  long long now() const { return clock ? clock() : static_cast<long long>(std::time(nullptr)); }
  std::function<long long()> clock;  // seconds; tests may fix it
  // The game server holding the player's unfinished game, 0 for none (set by the game servers).
  std::function<uint16_t(uint32_t userId)> inGameServer;
};

}  // namespace server
