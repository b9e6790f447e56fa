/*
 * Parses the skin on construction, ahead of any request to create its widget by name.
 */
#include "GameLib/Game/Game/EffectScence.h"

#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"

EffectScence::EffectScence() { WidgetScenceXMLparse("Script/GoldEffect.xml", this); }

void EffectScence::ShowGoldEffect() { WidgetManager::Instance()->createWidget("GoldEffect", this); }
