#include "GameLib/Game/Game/PopScence.h"

#include <cstdlib>

#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/GameNet/ImagicDownManager.h"

PopScence::PopScence() {
  WidgetScenceXMLparse("Script/PopScence.xml", this);
  WidgetManager::Instance()->addButtonCB("Button_PopAccess", this, &PopScence::Button_PopAccess);
  WidgetManager::Instance()->addButtonCB("Button_PopCancel", this, &PopScence::Button_PopCancel);
  HideAll();
}

PopScence::~PopScence() {
  if (WidgetManager* manager = WidgetManager::pInstance()) manager->DelBySecnce(this);
}

void PopScence::showAccessPlane(const std::string& kText, engine::Ref* pTarget, PopAction pAccess,
                                PopAction pCancel) {
  HideAll();
  m_pTarget = pTarget;
  m_pAccessAction = pAccess;
  m_pCancelAction = pCancel;
  WidgetFun::setText(this, "AccessTxt", kText);
  WidgetFun::ActionStart(this, "AccessPlane");
  WidgetFun::setVisible(this, "ACPlane1", false);
  WidgetFun::setVisible(this, "ACPlane2", true);
}

void PopScence::showAccessPlane(const std::string& kText, engine::Ref* pTarget, PopAction pAccess) {
  showAccessPlane(kText, pTarget, pAccess, nullptr);
  engine::Node* plane = WidgetFun::getChildWidget(this, "AccessPlane");
  if (!plane) return;  // reported by the lookups above
  WidgetFun::setVisible(plane, "ACPlane1", true);
  WidgetFun::setVisible(plane, "ACPlane2", false);
}

void PopScence::HideAll() {
  WidgetFun::setVisible(this, "AccessPlane", false);
  WidgetFun::setVisible(this, "PlayerInfoPlane", false);
}

void PopScence::closeAndCall(PopAction pAction) {
  WidgetFun::ActionEnd(this, "AccessPlane");
  if (pAction && m_pTarget) (m_pTarget->*pAction)(nullptr, nullptr);
}

void PopScence::Button_PopAccess(engine::Node*, WidgetUserInfo*) { closeAndCall(m_pAccessAction); }

void PopScence::Button_PopCancel(engine::Node*, WidgetUserInfo*) { closeAndCall(m_pCancelAction); }

std::string PopScence::shownPosition(const std::string& kGps) {
  std::string shown = kGps;
  std::vector<std::string> pieces = utility::split(kGps, ":");
  if (pieces.size() == 3) shown = pieces[2];
  if (shown.empty()) shown = utility::getScriptString("GpsEmpty");
  return shown;
}

void PopScence::showIPInfo(const std::string& kName, const std::string& kID, const std::string& kIP,
                           const std::string& kHeadHttp, const std::string& kGps) {
  showIPInfo(kName, kID, kIP, kHeadHttp);
  WidgetFun::setText(this, "Address", shownPosition(kGps));
}

void PopScence::showIPInfo(const std::string& kName, const std::string& kID, const std::string& kIP,
                           const std::string& kHeadHttp) {
  HideAll();
  WidgetFun::setVisible(this, "PlayerInfoPlane", true);
  WidgetFun::setText(this, "PopName", kName);
  WidgetFun::setText(this, "PopID", kID);
  WidgetFun::setText(this, "PopIP", kIP);
  engine::Node* head = WidgetFun::getChildWidget(this, "HeadImagic");
  if (!KIV_CHECK(head != nullptr, "showIPInfo HeadImagic")) return;
  WidgetFun::setImagic(head, utility::getScriptString("KivMJHeadImgic"), 1);
  // Cached under the player's own id, so two players never share a head.
  ImagicDownManager::Instance()->addDown(head, kHeadHttp, std::atoi(kID.c_str()), true);
}
