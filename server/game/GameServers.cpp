/*
 * Pairs a room with a port for each configured server and keeps the pairs that started for lookup,
 * timing and teardown. The rooms refer to one shared context, so a later change to it reaches
 * those already running. Table modules have to be registered before start(), which skips a kind
 * without one.
 */
#include "server/game/GameServers.h"

#include "engine/core/log.h"
#include "server/login/LoginServer.h"

namespace server {

GameServers::GameServers(EventLoop& loop, ServerConfig& config, Database& db, AccountStore& accounts,
                         RecordStore& records, std::function<long long()> now, const CipherConstants& cipher)
    : loop_(loop), config_(config), cipher_(cipher), context_{config, db, accounts, records, seats_, modules_, std::move(now)} {}

// Running declares its room last and so would destroy it before the port; hence this separate
// pass.
GameServers::~GameServers() {
  for (Running& r : running_) r.port.reset();  // the sessions close while their rooms still stand
}

bool GameServers::start(const std::string& host) {
  std::vector<GameServerSetting> served;
  for (const GameServerSetting& s : config_.gameServers) {
    if (!modules_.has(static_cast<uint16_t>(s.kind))) {
      engine::logError("game", "game server %d: no table module for kind %d; not started", s.id, s.kind);
      continue;
    }
    Running r;
    r.port = std::make_unique<RoomPort>(loop_, cipher_, loginLimits(config_));
    r.port->setAnswerTiming(moveTiming_);
    GameServerSetting bound = s;
    // Each side needs the other: the room sends through the port, and the port's start takes the
    // room.
    r.room = std::make_unique<GameRoom>(bound, context_, *r.port);
    if (!r.port->start(host, s.port, *r.room)) {
      engine::logError("game", "game server %d: port %d not bound; not started", s.id, s.port);
      continue;
    }
    bound.port = r.port->port();
    r.room->setPort(bound.port);
    engine::logDebug("game", "game server %d on %s:%d", s.id, host.c_str(), bound.port);
    served.push_back(bound);
    running_.push_back(std::move(r));
  }
  // Replaced only now, as the loop above walks this same list.
  config_.gameServers = served;
  return true;
}

std::string GameServers::readyItem() const {
  std::string ports;
  for (const Running& r : running_) ports += (ports.empty() ? "" : ",") + std::to_string(r.port->port());
  return ports;
}

void GameServers::setPasswordChecks(PasswordHashPool* pool) {
  context_.passwords = pool;
  context_.post = [this](std::function<void()> job) { loop_.post(std::move(job)); };
}

// Kept for ports started later as well, so it works before or after start().
void GameServers::setMoveTiming(LatencyHistogram* histogram) {
  moveTiming_ = histogram;
  for (Running& r : running_) r.port->setAnswerTiming(histogram);
}

GameRoom* GameServers::room(int serverId) {
  for (Running& r : running_)
    if (r.room->setting().id == serverId) return r.room.get();
  return nullptr;
}

}  // namespace server
