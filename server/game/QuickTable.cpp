/*
 * Plays a whole deal in one call, clearing running_ before dealEnded so the host sees none
 * running.
 */
#include "server/game/QuickTable.h"

namespace server {

void QuickTable::onDealStart() {
  running_ = true;
  host_.storeReplay({});
  running_ = false;
  host_.dealEnded({0, 0, 0, 0});
}

TableModuleFactory QuickTable::factory() {
  return [](ITableHost& host) { return std::make_unique<QuickTable>(host); };
}

}  // namespace server
