// The logon conversation (main 1): account logon and registration. A logon of an
// unknown account fails with code 1, a wrong password with code 2 (both with a GBK
// text); a registration creates the account (salted password hash) and is answered
// like a logon: success, the server list (kinds, servers, match details, finish) and
// the logon finish. The listed game servers come from the settings. The logon
// throttle scopes failures to the peer's address: past its limits a wrong password is
// answered late, then the account is locked for that address (code 5 with a text);
// registrations past the address's limit are refused with code 5.
#pragma once

#include "GameLib/Platform/PFDefine/msg/CMD_ServerList.h"
#include "server/login/LoginServer.h"

namespace server {

void registerLogonService(LoginServer& server, ServerContext& context);

// The server list records built from the settings (also used by tests).
std::vector<tagGameKind> listedKinds(const ServerConfig& config);
std::vector<tagGameServer> listedServers(const ServerConfig& config);

}  // namespace server
