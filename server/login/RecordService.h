// The game-record conversation (main 3): a player's finished rooms (550), one room
// with its deals and their replay data (551), one deal (552). Replies are stream
// messages; nicknames travel in GBK. An unknown record id is answered with an empty
// record.
#pragma once

#include "server/login/LoginServer.h"

namespace server {

void registerRecordService(LoginServer& server, ServerContext& context);

}  // namespace server
