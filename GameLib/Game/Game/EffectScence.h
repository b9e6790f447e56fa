// The effect layer above the screens: plays the gold effect on request. Each call
// builds a new "GoldEffect" widget in this layer; what it shows and when it goes away
// are its saved actions in the skin. Built once from "Script/GoldEffect.xml".
// Limits: main thread only. Depends on WidgetManager and WidgetScenceXMLparse.
#pragma once

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "engine/core/node.h"

class EffectScence : public engine::Node, public DuboSingleton<EffectScence> {
 public:
  EffectScence();

  void ShowGoldEffect();
};
