#include "Scene/KivScenceManager.h"

#include "GameLib/Game/Game/EffectScence.h"
#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Game/PopScence.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "Scene/KivGameManager.h"
#include "Scene/KivGameRecord.h"
#include "Scene/KivHelpScence.h"
#include "Scene/KivHomeScence.h"
#include "Scene/KivLogonScence.h"
#include "Scene/KivPrivateScenceSC.h"
#include "Scene/KivSetScence.h"
#include "Scene/NorvSellItemScence.h"
#include "engine/core/director.h"
#include "engine/core/log.h"

namespace {

// Builds a screen with the engine's create pattern and adds it to the root.
template <class T>
T* addScreen(engine::Node* root, int zOrder) {
  T* screen = engine::createWith<T>();
  if (screen) root->addChild(screen, zOrder);
  return screen;
}

void setVisible(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

KivScenceManager::KivScenceManager(engine::Node* pParent) {
  if (!KIV_CHECK(pParent != nullptr, "KivScenceManager needs its parent")) return;
  m_pRootNode = engine::Node::create();
  pParent->addChild(m_pRootNode);
  init();
}

KivScenceManager::~KivScenceManager() {
  if (KivGameManager* games = KivGameManager::pInstance()) games->release();
  if (m_pRootNode) m_pRootNode->removeFromParentAndCleanup(true);
}

void KivScenceManager::init() {
  if (!m_pRootNode) return;
  // Not a node: it lives for the process and adds the table's node through addGameNode.
  if (!KivGameManager::pInstance()) new KivGameManager();
  addScreen<KivHomeScence>(m_pRootNode, -2);
  addScreen<KivSetScence>(m_pRootNode, 0);
  addScreen<KivLogonScence>(m_pRootNode, 0);
  addScreen<NorvSellItemScence>(m_pRootNode, 0);
  addScreen<KivPrivateScenceSC>(m_pRootNode, 0);
  addScreen<KivGameRecord>(m_pRootNode, 0);
  addScreen<KivHelpScence>(m_pRootNode, 0);
  addScreen<PopScence>(m_pRootNode, 0);
  addScreen<EffectScence>(m_pRootNode, 0);
  addScreen<NoticeMsg>(m_pRootNode, 0);
  InLogonScence();
}

void KivScenceManager::addGameNode(engine::Node* pNode) {
  if (m_pRootNode && pNode) m_pRootNode->addChild(pNode, -1);
}

void KivScenceManager::HideAll(engine::Node*) {
  setVisible(KivLogonScence::pInstance(), false);
  setVisible(KivHomeScence::pInstance(), false);
  setVisible(NorvSellItemScence::pInstance(), false);
  if (KivPrivateScenceSC* room = KivPrivateScenceSC::pInstance()) room->hideAll();
  if (KivGameRecord* records = KivGameRecord::pInstance()) records->hideAll();
  if (KivGameManager* games = KivGameManager::pInstance()) games->hideAll();
  if (KivSetScence* set = KivSetScence::pInstance()) set->hideAll();
  if (KivHelpScence* help = KivHelpScence::pInstance()) help->hideAll();
  if (NorvSellItemScence* sell = NorvSellItemScence::pInstance()) sell->hideAll();
}

void KivScenceManager::InLogonScence() {
  HideAll();
  if (KivLogonScence* logon = KivLogonScence::pInstance()) {
    logon->setVisible(true);
    logon->EnterScence();
  }
}

void KivScenceManager::InHomeScence() {
  HideAll();
  if (KivHomeScence* home = KivHomeScence::pInstance()) {
    home->setVisible(true);
    home->EnterScence();
  }
  // The selling buttons sit on the home screen; its panels stay hidden until opened.
  setVisible(NorvSellItemScence::pInstance(), true);
}

void KivScenceManager::GameBackScence() { InHomeScence(); }

void KivScenceManager::showExitConfirmation() {
  PopScence::Instance()->showAccessPlane(utility::getScriptString("HomeExitKeyBack", true), this,
                                         &KivScenceManager::Button_CB_ExitGame);
}

void KivScenceManager::BackKey() {
  KivLogonScence* logon = KivLogonScence::pInstance();
  if (logon && logon->isVisible()) {
    showExitConfirmation();
    return;
  }
  // A running game shows its own leave confirmation.
  if (KivGameManager* games = KivGameManager::pInstance()) {
    if (games->BackKey()) return;
  }
  KivGameRecord* records = KivGameRecord::pInstance();
  if (records && records->isVisible()) {
    InHomeScence();
    return;
  }
  KivPrivateScenceSC* room = KivPrivateScenceSC::pInstance();
  if (room && room->BackKey()) return;
  showExitConfirmation();
}

void KivScenceManager::Button_CB_ExitGame(engine::Node*, WidgetUserInfo*) { engine::Director::getInstance()->end(); }
