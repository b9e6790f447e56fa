/*
 * Builds and tears down the game scene, routes game messages in both directions and handles
 * leaving the game. Incoming messages go from OnEventGameMessage to the handlers stored by
 * addNetCB, while outgoing ones pass the size check in SendSocketData before they reach the server
 * item. The close request, the confirmed back key and the exit button without a server item all
 * end in ExitGame, which empties the seats first and drops the connection last.
 */
#include "GameLib/Game/Game/GameBase.h"

#include "GameLib/Game/Game/GameManagerBase.h"
#include "GameLib/Game/Game/PopScence.h"
#include "GameLib/Game/Game/ScenceManagerBase.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "GameBase";

std::string loginAddress() { return ScriptData<std::string>("address").Value(); }
int loginPort() { return ScriptData<int>("Port").Value(); }

}  // namespace

GameBase::GameBase(unsigned int iType, unsigned int iOption)
    : m_kIndividualMission(loginAddress().c_str(), loginPort()), m_iGameType(iType), m_iOptionRule(iOption) {
  m_kIndividualMission.setMissionSink(this);
}

GameBase::~GameBase() {
  // Unhooked first, so that no individual record is delivered to a scene whose seats are being
  // deleted.
  m_kIndividualMission.setMissionSink(nullptr);
  for (GamePlayer* player : m_kPlayers) {
    bool pooled = false;
    // A seat found in both lists is left to the pool loop below, so each one is deleted exactly
    // once.
    for (GamePlayer* p : m_kPlayerPool) pooled = pooled || p == player;
    if (!pooled) delete player;
  }
  for (GamePlayer* player : m_kPlayerPool) delete player;
}

bool GameBase::init() { return engine::Node::init(); }

// ---- game messages ----

void GameBase::addNetCB(int iIdex, engine::Ref* pScence, std::function<void(void*, int)> pCallBack,
                        const std::string& kCallName) {
  NET_CBInfo info;
  info.iIdex = iIdex;
  info.pSrc = pScence;
  info.kCallFunName = kCallName;
  info.pCallBack = std::move(pCallBack);
  m_kNetCB.push_back(std::move(info));
}

bool GameBase::OnEventSceneMessage(unsigned char, bool, void*, int) { return true; }

bool GameBase::OnEventGameMessage(int iSub, void* data, int dataSize) {
  // Collected first: a handler may register further handlers.
  std::vector<NET_CBInfo> calls;
  for (const NET_CBInfo& info : m_kNetCB) {
    // The entries are copied, so growth of m_kNetCB during a handler cannot invalidate them; a
    // handler added meanwhile first runs at the next message.
    if (info.iIdex == iSub) calls.push_back(info);
  }
  for (const NET_CBInfo& info : calls) {
    engine::logDebug(kTag, "%s", info.kCallFunName.c_str());
    if (info.pCallBack) info.pCallBack(data, dataSize);
  }
  return true;
}

void GameBase::SendSocketData(int iSub) {
  engine::logDebug(kTag, "GameBase::SendSocketData %d", iSub);
  SendSocketData(iSub, nullptr, 0);
}

void GameBase::SendSocketData(int iSub, void* data, int dataSize) {
  IServerItem* item = IServerItem::get();
  if (!KIV_CHECK(item != nullptr, "GameBase::SendSocketData without a server item")) return;
  // Checked before the narrowing cast to word, where a negative size would turn into a large
  // positive one.
  if (!KIV_CHECK(dataSize >= 0 && dataSize <= MAX_GF_PAYLOAD, "GameBase::SendSocketData size")) return;
  item->SendSocketData(MDM_GF_GAME, static_cast<word>(iSub), data, static_cast<word>(dataSize));
}

void GameBase::sendReady() {
  IServerItem* item = IServerItem::get();
  if (!KIV_CHECK(item != nullptr, "GameBase::sendReady without a server item")) return;
  item->SendUserReady(nullptr, 0);
}

// ---- rules and state ----

bool GameBase::IsPrivateGame() {
  IServerItem* item = IServerItem::get();
  return item && item->GetServerAttribute().wServerType == 8;
}

bool GameBase::HaveOptionRule(int iRule) {
  // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so such rules
  // count as not set.
  if (iRule < 0 || iRule >= 32) return false;
  // Each rule is one bit: an m_iOptionRule of 5 has rules 0 and 2 set and rule 1 clear.
  return (m_iOptionRule & (1u << iRule)) != 0;
}

// ---- leaving ----

void GameBase::Button_ExitGameBase(engine::Node*, WidgetUserInfo*) {
  IServerItem* item = IServerItem::get();
  if (!item) {
    ExitGame();
    return;
  }
  // With a server item the user only asks to stand up here; ExitGame is not called by this method.
  item->PerformStandUpAction();
  UserInfo::Instance()->setPrivateInGameServerID(-1);
}

void GameBase::CloseGameClient() { ExitGame(); }

void GameBase::ExitGame() {
  // The seats go back to the pool before the scene changes, because this object is reused for the
  // next game.
  clearInfo();
  if (ScenceManagerBase* scenes = DuboSingletonBase<ScenceManagerBase>::pInstanceBase()) {
    scenes->GameBackScence();
  } else {
    engine::logError(kTag, "no scene manager to bring the lobby back");
  }
  UserInfo::Instance()->reqAccountInfo(0);
  if (GameManagerBase* manager = DuboSingletonBase<GameManagerBase>::pInstanceBase()) manager->disconnectServer();
}

bool GameBase::BackKey() {
  if (!IsInGame()) return false;
  // Nothing is left yet: ExitGame runs only once the prompt calls Button_CB_OnExit.
  PopScence::Instance()->showAccessPlane(utility::getScriptString("GameExitKeyBack"), this, &GameBase::Button_CB_OnExit);
  return true;
}

void GameBase::Button_CB_OnExit(engine::Node*, WidgetUserInfo*) { ExitGame(); }
