// The individual conversation (main 3): individual record (302 -> 301 with described
// items: GPS text, head address, IP text, channel), account record (304), profile
// changes (303, checked against the account's password; answered 900 or 901), agent
// binding (105 -> 520, or 901), and the game server a player is still in (305).
#pragma once

#include "server/login/LoginServer.h"

namespace server {

void registerUserService(LoginServer& server, ServerContext& context);

}  // namespace server
