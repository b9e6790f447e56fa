// The scene manager as the game framework sees it: the one operation a game needs of
// the lobby, going back to it when the game is left. The shell's scene manager derives
// from it and registers as DuboSingletonBase<ScenceManagerBase>, so a game scene reaches
// it through InstanceBase() without knowing the shell. Constructing it also creates the
// process's remote configuration (GameScriptNet) when none exists yet.
// Limits: main thread only; one object for the process. Depends on GameScriptNet, DUBO.
#pragma once

#include "GameLib/Game/DUBO/DuboSingleton.h"

class ScenceManagerBase : public DuboSingletonBase<ScenceManagerBase> {
 public:
  ScenceManagerBase();
  virtual ~ScenceManagerBase() = default;

  // Shows the lobby again after a game ends.
  virtual void GameBackScence() = 0;
};
