// The scene manager: the whole lobby lives under one root node of the root layer. It
// builds every screen once, in a fixed order with fixed stacking (the game scene at
// z-order -1 through addGameNode, the home screen below it at -2, every other screen
// at 0, a later one above an earlier one: notices on top of everything), shows the
// logon screen first, and switches screens by hiding all of them and showing one. It
// also turns the device back key into the step the current screen needs, or into the
// exit confirmation.
// Words: lobby screen = one of the screen nodes it built; HideAll hides them all and
// the game, never the popups, effects and notices.
// Limits: main thread only; exactly one object, constructed with its parent (the root
// layer) before anyone asks for Instance(). Depends on every lobby screen, the game
// manager, PopScence, EffectScence, NoticeMsg and ScriptText.
#pragma once

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Game/ScenceManagerBase.h"
#include "GameLib/Game/Script/TimeNode.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

class KivScenceManager : public engine::Ref,
                         public TimeNode,
                         public ScenceManagerBase,
                         public DuboSingleton<KivScenceManager> {
 public:
  // A null parent is reported as a failed assertion and builds nothing.
  explicit KivScenceManager(engine::Node* pParent = nullptr);
  // Takes the root node (and every screen under it) off its parent.
  ~KivScenceManager() override;

  virtual void init();
  void GameBackScence() override;

  engine::Node* getRootNode() const { return m_pRootNode; }
  void addGameNode(engine::Node* pNode);

  // Hides every lobby screen and the game; the argument is not used.
  void HideAll(engine::Node* pNode = nullptr);
  void InLogonScence();
  void InHomeScence();
  void InPlayerInfoScence() {}

  void BackKey();
  // The exit confirmation's accept action: ends the engine's main loop.
  void Button_CB_ExitGame(engine::Node* pSender, WidgetUserInfo* pUserInfo);

 private:
  void showExitConfirmation();

  engine::Node* m_pRootNode = nullptr;  // owned by the parent layer
};
