// The room-card charge of a new private room: debits the creator's balance in one
// transaction and only when it covers the cost.
#pragma once

#include <cstdint>

#include "server/store/Database.h"

namespace server {

enum class ChargeResult { Charged, NotEnough, Failed };

// balance receives the cards left after the charge (or the unchanged balance).
ChargeResult chargeRoomCards(Database& db, uint32_t userId, int cards, long long& balance);

}  // namespace server
