/*
 * The used_ flag spares owners without timers the manager lookup on destruction.
 */
#include "GameLib/Game/Script/TimeNode.h"

#include "GameLib/Game/Script/TimeManager.h"

TimeNode::~TimeNode() {
  if (!used_) return;
  if (TimeManager* manager = TimeManager::pInstance()) manager->removeByPoint(this);
}
