/*
 * Shows and hides the "HelpPlane" of its layout while the node itself stays visible.
 */
#include "Scene/KivHelpScence.h"

#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"

KivHelpScence::~KivHelpScence() {
  // The opening button's callback points to this object, so it is removed here, provided the
  // widget manager exists.
  if (WidgetManager* manager = WidgetManager::pInstance()) manager->DelBySecnce(this);
}

bool KivHelpScence::init() {
  if (!engine::Node::init()) return false;
  WidgetScenceXMLparse("Script/KivHelpScence.xml", this);
  WidgetManager::Instance()->addButtonCB("Button_BangZhu", this, &KivHelpScence::Button_BangZhu);
  return true;
}

void KivHelpScence::Button_BangZhu(engine::Node*, WidgetUserInfo*) { WidgetFun::setVisible(this, "HelpPlane", true); }

void KivHelpScence::hideAll() { WidgetFun::setVisible(this, "HelpPlane", false); }
