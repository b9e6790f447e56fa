// The logon conversation (main 1): account logon and registration. A logon of an
// unknown account fails with code 1, a wrong password with code 2 (both with a GBK
// text); a registration creates the account (salted password hash) and is answered
// like a logon: success, the server list (kinds, servers, match details, finish) and
// the logon finish. The listed game servers come from the settings.
#pragma once

#include "GameLib/Platform/PFDefine/msg/CMD_ServerList.h"
#include "server/login/LoginServer.h"

namespace server {

void registerLogonService(LoginServer& server, ServerContext& context);

// The server list records built from the settings (also used by tests).
std::vector<tagGameKind> listedKinds(const ServerConfig& config);
std::vector<tagGameServer> listedServers(const ServerConfig& config);

}  // namespace server
