#include "GameLib/Game/Game/ScenceManagerBase.h"

#include "GameLib/Game/Game/GameScriptNet.h"

ScenceManagerBase::ScenceManagerBase() {
  // Registers itself as its singleton and lives for the rest of the process.
  if (!GameScriptNet::pInstanceBase()) new GameScriptNet();
}
