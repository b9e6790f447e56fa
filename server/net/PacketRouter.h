// Routing by main and sub command: an IPacketService whose packets go to the handler
// registered for their (main, sub). A packet nothing handles, or that its handler
// refuses (false), closes the sender's session with an error line. Opening and
// closing of sessions go to optional hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "server/net/PacketServer.h"

namespace server {

class PacketRouter : public IPacketService {
 public:
  using Handler = std::function<bool(SessionId session, const uint8_t* data, size_t size)>;
  using SessionHook = std::function<void(SessionId session)>;

  void route(word mainCmd, word subCmd, Handler handler);
  void onOpened(SessionHook hook) { opened_ = std::move(hook); }
  void onClosed(SessionHook hook) { closed_ = std::move(hook); }

  void onOpen(SessionId session) override;
  bool onPacket(SessionId session, word mainCmd, word subCmd, const uint8_t* data, size_t size) override;
  void onClose(SessionId session) override;

 private:
  static uint32_t key(word mainCmd, word subCmd) { return (uint32_t(mainCmd) << 16) | subCmd; }

  std::unordered_map<uint32_t, Handler> routes_;
  SessionHook opened_;
  SessionHook closed_;
};

}  // namespace server
