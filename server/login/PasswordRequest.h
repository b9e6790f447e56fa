// Requests of the login server that carry the account's password (profile changes,
// agent binding, sales, the shop list): the password goes through the context's
// password checks (off the loop), and the request goes on, on the loop, once the check
// is done and only while its session is still open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/login/LoginConnection.h"
#include "server/login/ServerContext.h"

namespace server {

// ok: the password is the account's own. The connection is valid during the call.
using PasswordChecked = std::function<void(LoginConnection& connection, bool ok)>;

void afterPasswordCheck(LoginConnection& connection, ServerContext& context, uint32_t userId,
                        const std::string& password, PasswordChecked then);

}  // namespace server
