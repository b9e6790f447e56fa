/*
 * Looks up a handler by main and sub command and runs it; an unknown command and a handler's
 * refusal both return false to the caller.
 */
#include "server/net/PacketRouter.h"

#include "engine/core/log.h"

namespace server {

// Registering the same pair again replaces its handler.
void PacketRouter::route(word mainCmd, word subCmd, Handler handler) { routes_[key(mainCmd, subCmd)] = std::move(handler); }

void PacketRouter::onOpen(SessionId session) {
  // The open and close callbacks are optional.
  if (opened_) opened_(session);
}

bool PacketRouter::onPacket(SessionId session, word mainCmd, word subCmd, const uint8_t* data, size_t size) {
  auto it = routes_.find(key(mainCmd, subCmd));
  if (it == routes_.end()) {
    engine::logError("net", "unknown request %u/%u", mainCmd, subCmd);
    return false;
  }
  if (!it->second(session, data, size)) {
    engine::logError("net", "refused request %u/%u of %zu bytes", mainCmd, subCmd, size);
    return false;
  }
  return true;
}

void PacketRouter::onClose(SessionId session) {
  if (closed_) closed_(session);
}

}  // namespace server
