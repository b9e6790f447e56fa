// The help panel over the home screen: a page of text and pictures defined entirely by
// its layout "Script/KivHelpScence.xml". "Button_BangZhu" (in any layout) opens it; its
// own close button hides it by its action binding.
// Limits: main thread only; one object. Depends on WidgetFun and WidgetManager.
#pragma once

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "engine/core/node.h"

class KivHelpScence : public engine::Node, public DuboSingleton<KivHelpScence> {
 public:
  ~KivHelpScence() override;
  bool init() override;

  void Button_BangZhu(engine::Node* pSender, WidgetUserInfo* pUserInfo);

  void EnterScence() {}
  void hideAll();
};
