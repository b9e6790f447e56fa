// ZelmoGameScence: construction, the scene files, seats and the chair-to-seat mapping,
// the table's life cycle.
#include "Game/Table/ZelmoGameScence.h"

#include "Game/Logic/CGameLogic.h"
#include "Game/Table/ZelmoAutoPlay.h"
#include "Game/Table/ZelmoSoundFun.h"
#include "Game/Table/ZelmoTouchScence.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"

namespace {
// The settlement panel's delayed appearance carries this action tag.
constexpr int kTagJieSuanShow = 1;
}  // namespace

// Called from a constructor, init() resolves to this class's version, even for a derived object.
ZelmoGameScence::ZelmoGameScence(int iGameType, unsigned int iOption)
    : GameBase(static_cast<unsigned int>(iGameType), iOption), m_iGameType(iGameType) {
  init();
}

ZelmoGameScence::~ZelmoGameScence() {
  // The four seats are the table's own, fixed for its life: the base must not free them.
  m_kPlayers.clear();
  // Both base lists must be empty before the seats are deleted below, because the base destructor
  // runs after this body.
  m_kPlayerPool.clear();
  m_pSelfPlayer = nullptr;
  // Timers and button callbacks registered with this table as their target are dropped before its
  // members go away.
  TimeManager::Instance()->removeByPoint(this);
  if (WidgetManager* manager = WidgetManager::pInstance()) manager->DelBySecnce(this);
  for (ZelmoPlayer*& player : m_pPlayer) {
    delete player;
    player = nullptr;
  }
}

bool ZelmoGameScence::init() {
  if (!GameBase::init()) return false;
  // The scene file must be loaded first: the game type's node and the four seat nodes looked up
  // below are children it creates.
  WidgetScenceXMLparse("GameZelmo/xml/GameScence.xml", this);
  ScriptXMLparse values("GameZelmo/xml/ScriptValueStr.xml");
  loadGameTypeScence();
  for (int i = 0; i < 4; i++) {
    engine::Node* seat = WidgetFun::getChildWidget(this, "Player" + std::to_string(i));
    m_pPlayer[i] = new ZelmoPlayer(i, seat);
    m_pPlayer[i]->setHideScore(HaveOptionRule(2) || HaveOptionRule(4));
  }
  WidgetManager::Instance()->addButtonCB("ZelmoButton_GameExit", this, &GameBase::Button_ExitGameBase);
  initButton();
  initNet();
  initTouch();
  return true;
}

// Fills the placeholder node with the layout of the game type: 2 and 3 have their own scene plus a
// shared settings scene, every other type gets the third layout. Without the placeholder nothing
// is loaded.
void ZelmoGameScence::loadGameTypeScence() {
  engine::Node* node = WidgetFun::getChildWidget(this, "GameTypeScenceNode");
  if (!node) return;
  if (isHZ() || isTHJ()) {
    WidgetScenceXMLparse(isHZ() ? "GameZelmo/xml/GameScence_HZ.xml" : "GameZelmo/xml/GameScence_THJ.xml", node);
    WidgetScenceXMLparse("GameZelmo/xml/GameSetScence.xml", node);
  } else {
    WidgetScenceXMLparse("GameZelmo/xml/GameScence_Kiv.xml", node);
  }
}

void ZelmoGameScence::initTouch() {
  m_pTouchScence = ZelmoTouchScence::create(this);
  if (m_pTouchScence) addChild(m_pTouchScence);
  // The automatic player touches the table the same way; it acts only when switched on.
  if (ZelmoAutoPlay* player = ZelmoAutoPlay::create(this)) addChild(player);
}

engine::Node* ZelmoGameScence::widget(const std::string& kName) {
  return WidgetFun::getChildWidgetByName(this, kName);
}

void ZelmoGameScence::hideWidget(const std::string& kName) { showWidget(kName, false); }

// A name that is not found is ignored, so callers may list panels that the loaded layout lacks.
void ZelmoGameScence::showWidget(const std::string& kName, bool bShow) {
  if (engine::Node* node = widget(kName)) node->setVisible(bShow);
}

// Falls back to chair 0 while seat 0 has no user, so a result of 0 does not prove that the local
// player is seated.
int ZelmoGameScence::getLocalChair() {
  GamePlayer* self = m_pPlayer[0];
  return self && self->getUserItem(false) ? self->GetChairID() : 0;
}

ZelmoPlayer* ZelmoGameScence::getPlayerByChairID(int nChairID) {
  if (!m_pPlayer[0] || !m_pPlayer[0]->getUserItem(false)) return m_pPlayer[0];
  // Seats count backwards from the local chair. With local chair 1, chair 2 gives -1, then 3: the
  // next chair sits at seat 3, and chair 0 gives seat 1. Adding 4 is needed because % keeps the
  // negative sign in C++. chairOfView is the inverse and must change together with this.
  int view = ((getLocalChair() - nChairID) % 4 + 4) % 4;
  return m_pPlayer[view];
}

GamePlayer* ZelmoGameScence::CreatePlayer(IClientUserItem* pIClientUserItem) {
  if (!pIClientUserItem) return nullptr;
  // The local user is recognised by user id, since the chair mapping itself depends on seat 0
  // being filled. Other users are placed relative to that seat, so the local user has to be seated
  // first.
  ZelmoPlayer* seat = pIClientUserItem->GetUserID() == UserInfo::Instance()->getUserID()
                          ? m_pPlayer[0]
                          : getPlayerByChairID(pIClientUserItem->GetChairID());
  if (seat) seat->setUserItem(pIClientUserItem);
  return seat;
}

void ZelmoGameScence::upSelfPlayerInfo() {
  // A quarter turn for each chair: local chair 2 turns the compass by -180 degrees.
  if (engine::Node* compass = widget("TimeNodeChild")) compass->setRotation(-90.0f * getLocalChair());
}

// The visibility of the main plane is the only record of being at the table: EnterScence shows it,
// HideAll hides it, and the automatic player does nothing while it is hidden.
bool ZelmoGameScence::IsInGame() {
  engine::Node* plane = widget("GameZelmoPlane");
  return plane && plane->isVisible();
}

void ZelmoGameScence::OnGFGameClose(int) { ExitGame(); }

// Empties all four seats before showing the plane, so no user of an earlier table stays on screen.
// Replay state and deal state are then both reset.
void ZelmoGameScence::EnterScence() {
  for (ZelmoPlayer* player : m_pPlayer) {
    if (player) player->PlayerLeave();
  }
  hideWidget("PrivateInfo");
  hideWidget("PrivateEndPlane");
  showWidget("GameZelmoPlane", true);
  showWidget("GoldRoomInfo", true);
  hideWidget("ZelmoButton_CB_SaveAndExit");
  hideWidget("PlaneGameEndLastCard");
  defaultRecordState();
  defaultState();
  ZelmoSoundFun::playBackMusic("csmj.mp3");
}

void ZelmoGameScence::HideAll() {
  hideWidget("GameZelmoPlane");
  // Hiding the plane stops no timers, so the turn warning and the replay's step timer are ended
  // here.
  stopWarning();
  stopRecordTimer();
}

// Clears the deal but keeps the users in their seats. It also hides the free state panel, so a
// caller that still needs the ready button must call refreshFreeState afterwards.
void ZelmoGameScence::defaultState() {
  for (ZelmoPlayer* player : m_pPlayer) {
    if (!player) continue;
    player->defaultState();
    player->EndGame();
  }
  for (const char* name : {"GameSetPlane", "TimeNode", "LastCardNode", "SaiZiNode", "SelfActionNode",
                           "GameJieSuanNode", "FreeStateNode", "GameEndNiaoCardAni", "TuoGuanStateNode",
                           "GameHaiDiNode", "GamePiaoNode"}) {
    hideWidget(name);
  }
  defaultPlayerActionState();
  // Card byte 0 means no card, so this clears both the pi card and the wild card of the last deal.
  setMagicCard(0, 0);
}

void ZelmoGameScence::refreshFreeState() {
  GamePlayer* self = m_pPlayer[0];
  // An empty local seat counts as not ready, so the panel also shows before the local user
  // arrives.
  bool notReady = !self || !self->getUserItem(false) || self->GetUserStatus() < 3;
  showWidget("FreeStateNode", notReady);
}

void ZelmoGameScence::OnFreeStateRefresh() { refreshFreeState(); }

void ZelmoGameScence::OnEventUserStatus(GamePlayer*) {
  engine::Node* panel = widget("GameJieSuanNode");
  // While the settlement panel's delayed appearance is still pending, a status change must not
  // bring up the free state panel ahead of it. Once that action is gone, changes refresh the panel
  // again.
  if (panel && panel->getActionByTag(kTagJieSuanShow)) return;
  refreshFreeState();
}
