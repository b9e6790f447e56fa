/*
 * Sets up the packet server from the settings and turns its raw requests into calls on registered
 * handlers, each given a connection object and a copy of the payload.
 */
#include "server/login/LoginServer.h"

#include <algorithm>

#include "engine/core/log.h"

namespace server {

PacketServerLimits loginLimits(const ServerConfig& config) {
  PacketServerLimits limits;
  limits.maxConnections = config.maxConnections;
  limits.maxPerAddress = config.loginAdmission.maxPerAddress;
  limits.heartMs = config.heartMs;
  limits.heartMisses = config.heartMisses;
  limits.logonDeadlineMs = config.loginAdmission.deadlineMs;
  limits.shedMargin = config.loginAdmission.shedMargin;
  limits.packetsPerTurn = config.packetsPerTurn;
  limits.acceptBackoffMs = config.loginAdmission.acceptBackoffMs;
  // At least 64 KiB may be queued per session, however low the setting is.
  limits.maxQueuedBytes = size_t(std::max(config.maxQueuedBytes, 64 * 1024));
  return limits;
}

LoginServer::LoginServer(EventLoop& loop, ServerContext& context, const CipherConstants& constants)
    : loop_(loop), context_(context), packets_(loop, constants, loginLimits(context.config)) {}

LoginServer::~LoginServer() = default;

bool LoginServer::start(const std::string& host, int port) {
  // The range is tested before the cast to 16 bits, which would turn 65536 into 0, a request for
  // any free port.
  if (port < 0 || port > 65535 || !packets_.listen(host, uint16_t(port), router_)) return false;
  engine::logInfo("login", "login server on %s:%d", host.c_str(), this->port());
  return true;
}

void LoginServer::route(uint16_t mainCmd, uint16_t subCmd, RequestHandler handler) {
  router_.route(mainCmd, subCmd, [this, handler = std::move(handler)](SessionId session, const uint8_t* data, size_t size) {
    // Lives only for this call: a handler that answers later must keep the session id, not the
    // reference.
    LoginConnection connection(packets_, session);
    std::vector<uint8_t> payload(data, data + size);
    return handler(connection, payload);
  });
}

}  // namespace server
