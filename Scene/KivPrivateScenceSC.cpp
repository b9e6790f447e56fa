#include "Scene/KivPrivateScenceSC.h"

#include <cstring>

#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace {

bool hasBit(dword bits, int n) { return (bits >> n) & 1u; }

}  // namespace

KivPrivateScenceSC::~KivPrivateScenceSC() {
  if (WidgetManager* manager = WidgetManager::pInstance()) manager->DelBySecnce(this);
}

KivPrivateScenceSC* KivPrivateScenceSC::create() { return engine::createWith<KivPrivateScenceSC>(); }

bool KivPrivateScenceSC::init() {
  if (!engine::Node::init()) return false;
  WidgetScenceXMLparse("Script/KivPrivateScenceSC.xml", this);
  WidgetManager* manager = WidgetManager::Instance();
  using Self = KivPrivateScenceSC;
  manager->addButtonCB("Button_JoinRoom", this, &Self::Button_JoinNumReset);
  manager->addButtonCB("Button_JoinNum", this, &Self::Button_JoinNum);
  manager->addButtonCB("Button_JoinNumDel", this, &Self::Button_JoinNumDel);
  manager->addButtonCB("Button_JoinNumReset", this, &Self::Button_JoinNumReset);
  manager->addButtonCB("Button_Show_Create_Private", this, &Self::Button_Show_Create_Private);
  manager->addButtonCB("Button_Show_Join_Private", this, &Self::Button_Show_Join_Private);
  manager->addButtonCB("Button_XZCreateRoom", this, &Self::Button_XZCreateRoom);
  manager->addButtonCB("Button_DismissPrivate", this, &Self::Button_DismissPrivate);
  manager->addButtonCB("Button_DismissPrivateNot", this, &Self::Button_DismissPrivateNot);
  manager->addButtonCB("Button_PrivateAgagin", this, &Self::Button_PrivateAgagin);
  for (int i = 0; i < 2; ++i) {
    manager->addButtonCB("Button_PrivatePlayCout" + std::to_string(i), this, &Self::Button_PrivatePlayCout);
  }
  for (int i = 0; i < 5; ++i) {
    manager->addButtonCB("Button_GameRule" + std::to_string(i), this, &Self::ButtonGameRule);
  }
  setPlayerCoutIdex(0);
  setGameRuleIdex(1);
  setGameRuleIdex(1);
  return true;
}

void KivPrivateScenceSC::hideAll() {
  WidgetFun::setVisible(this, "CreateRoomPlane", false);
  WidgetFun::setVisible(this, "JoinRoomPlane", false);
}

bool KivPrivateScenceSC::BackKey() {
  for (const char* panel : {"CreateRoomPlane", "JoinRoomPlane"}) {
    if (!WidgetFun::isWidgetVisble(this, panel)) continue;
    WidgetFun::setVisible(this, panel, false);
    return true;
  }
  return false;
}

void KivPrivateScenceSC::setPlayerCoutIdex(int iIdex) {
  for (int n = 0; n < 2; ++n) WidgetFun::setChecked(this, "Button_PrivatePlayCout" + std::to_string(n), n == iIdex);
  m_iPlayCoutIdex = iIdex;
}

void KivPrivateScenceSC::setGameRuleIdex(int iIdex) {
  const dword pair = (1u << 1) | (1u << 2);
  const dword birds = (1u << 3) | (1u << 4) | (1u << 5);
  if (iIdex == 1 || iIdex == 2) m_dwGameRuleIdex &= ~pair;
  if (iIdex >= 3 && iIdex <= 5) m_dwGameRuleIdex &= ~birds;
  if (iIdex >= 0 && iIdex < 32) m_dwGameRuleIdex ^= (1u << iIdex);
  if (hasBit(m_dwGameRuleIdex, 2)) {
    WidgetFun::setVisible(this, "ZhuaNiao", true);
    if ((m_dwGameRuleIdex & birds) == 0) m_dwGameRuleIdex |= (1u << 3);
  } else {
    WidgetFun::setVisible(this, "ZhuaNiao", false);
    m_dwGameRuleIdex &= ~birds;
  }
  for (int n = 0; n < 5; ++n) {
    WidgetFun::setChecked(this, "Button_GameRule" + std::to_string(n), hasBit(m_dwGameRuleIdex, n + 1));
  }
}

void KivPrivateScenceSC::Button_PrivatePlayCout(engine::Node*, WidgetUserInfo* pUserInfo) {
  setPlayerCoutIdex(WidgetFun::getUserInfoInt(pUserInfo, "Idex"));
}

void KivPrivateScenceSC::ButtonGameRule(engine::Node*, WidgetUserInfo* pUserInfo) {
  setGameRuleIdex(WidgetFun::getUserInfoInt(pUserInfo, "Idex"));
}

void KivPrivateScenceSC::showPanel(const char* szPanel) {
  std::memset(&m_kPrivateInfo, 0, sizeof m_kPrivateInfo);
  WidgetFun::setVisible(this, szPanel, true);
  UserInfo::Instance()->checkInGameServer();
}

void KivPrivateScenceSC::Button_Show_Create_Private(engine::Node*, WidgetUserInfo*) { showPanel("CreateRoomPlane"); }

void KivPrivateScenceSC::Button_Show_Join_Private(engine::Node* pSender, WidgetUserInfo* pUserInfo) {
  showPanel("JoinRoomPlane");
  Button_JoinNumReset(pSender, pUserInfo);
}

CMD_GR_Create_Private KivPrivateScenceSC::createRequest() const {
  CMD_GR_Create_Private request;
  std::memset(&request, 0, sizeof request);
  request.cbGameType = 0;
  request.bPlayCoutIdex = static_cast<BYTE>(m_iPlayCoutIdex);
  request.bGameTypeIdex = 0;
  request.bGameRuleIdex = m_dwGameRuleIdex;
  return request;
}

void KivPrivateScenceSC::Button_XZCreateRoom(engine::Node*, WidgetUserInfo*) {
  ConnectAndCreatePrivateByKindID(kMahjongKindID, createRequest());
}

void KivPrivateScenceSC::Button_PrivateAgagin(engine::Node*, WidgetUserInfo*) {
  CMD_GR_Again_Private request;
  std::memset(&request, 0, sizeof request);
  wire::copyTextField(request.stHttpChannel, UserInfo::Instance()->getUserChannel(), wire::TextEncoding::Utf8);
  sendPrivate(SUB_GR_PRIVATE_AGAIN, &request, sizeof request);
}
