#include "server/game/GameServers.h"

#include "engine/core/log.h"

namespace server {

GameServers::GameServers(PollLoop& loop, ServerConfig& config, Database& db, AccountStore& accounts,
                         RecordStore& records, std::function<long long()> now, const CipherConstants& cipher)
    : loop_(loop), config_(config), cipher_(cipher), context_{config, db, accounts, records, seats_, modules_, std::move(now)} {}

GameServers::~GameServers() {
  for (Running& r : running_) r.listener->setService(nullptr);
}

bool GameServers::start(const std::string& host) {
  std::vector<GameServerSetting> served;
  for (const GameServerSetting& s : config_.gameServers) {
    if (!modules_.has(static_cast<uint16_t>(s.kind))) {
      engine::logError("game", "game server %d: no table module for kind %d; not started", s.id, s.kind);
      continue;
    }
    Running r;
    r.listener = std::make_unique<RoomListener>(loop_, cipher_, config_.heartMs, config_.heartMisses, config_.maxConnections);
    if (!r.listener->start(host, s.port)) {
      engine::logError("game", "game server %d: port %d not bound; not started", s.id, s.port);
      continue;
    }
    GameServerSetting bound = s;
    bound.port = r.listener->port();
    r.room = std::make_unique<GameRoom>(bound, context_, *r.listener);
    r.listener->setService(r.room.get());
    engine::logDebug("game", "game server %d on %s:%d", s.id, host.c_str(), bound.port);
    served.push_back(bound);
    running_.push_back(std::move(r));
  }
  bool ok = !(served.empty() && !config_.gameServers.empty());
  config_.gameServers = served;
  return ok;
}

std::string GameServers::readyItem() const {
  std::string ports;
  for (const Running& r : running_) ports += (ports.empty() ? "" : ",") + std::to_string(r.listener->port());
  return ports;
}

GameRoom* GameServers::room(int serverId) {
  for (Running& r : running_)
    if (r.room->setting().id == serverId) return r.room.get();
  return nullptr;
}

}  // namespace server
