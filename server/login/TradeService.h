// Room-card selling, the shop and published texts (main 3): a sale (1103, by an agent
// whose password checks, moving cards in one transaction; 900 or 901 with a GBK text),
// the transfer list (1104: own sales, or transfers to a user for a negative id), the
// shop list (1100 -> 1101 from the settings), order reports (1102: credited once per
// order, the item's price and cards from the settings), notices by key (500 -> 501,
// 901 code 1 for an unknown key).
#pragma once

#include "server/login/LoginServer.h"

namespace server {

void registerTradeService(LoginServer& server, ServerContext& context);

// The order key under which a report is credited once: its four texts, length-prefixed.
std::string orderKey(const std::string& a, const std::string& b, const std::string& c, const std::string& d);

}  // namespace server
