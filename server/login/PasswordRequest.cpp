/*
 * Resumes a request after its password check by keeping only the server and the session id, then
 * building a fresh LoginConnection, because the original may be gone by then.
 */
#include "server/login/PasswordRequest.h"

#include <utility>

namespace server {

void afterPasswordCheck(LoginConnection& connection, ServerContext& context, uint32_t userId,
                        const std::string& password, PasswordChecked then) {
  PacketServer& server = connection.server();
  const SessionId session = connection.session();
  context.passwordChecks.check(userId, password, [&server, session, then = std::move(then)](bool ok) {
    if (!server.isOpen(session)) return;
    LoginConnection later(server, session);
    then(later, ok);
  });
}

}  // namespace server
