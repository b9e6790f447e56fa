/*
 * Owns the server item and drives it from choosing a room server to running the game scene. A
 * connect call stores the chosen server and connects; when the logon finishes, a user already at a
 * table gets the scene through CreateKernel, and any other user is sent to find a seat. Meanwhile
 * upDataTime adds up the time since the last heart tick and gives the connection up when it grows
 * too long. Socket errors and the return to the foreground lead to UserInfo::checkInGameServer,
 * partly through timers that armOnce keeps to one per tag.
 */
#include "GameLib/Game/Game/GameManagerBase.h"

#include "GameLib/Game/Game/GameScriptNet.h"
#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "bridge/JniFun.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace {

const char* kTag = "GameManager";

}  // namespace

const char* const GameManagerBase::kScheduleKey = "GameManagerBase";

GameManagerBase::GameManagerBase(ISocketEngine* pEngine)
    : m_pServerItem(static_cast<CServerItem*>(IServerItem::create(pEngine))), m_kConnector(*this) {
  // This object receives both the room events and the text messages of the item; the destructor
  // has to take back each registration made here, including the connector and the scheduled
  // update.
  m_pServerItem->SetServerItemSink(this);
  m_pServerItem->SetStringMessageSink(this);
  UserInfo::setInGameServerConnector(&m_kConnector);
  engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { upDataTime(dt); }, this, 0.0f, false,
                                                            kScheduleKey);
}

GameManagerBase::~GameManagerBase() {
  UserInfo::setInGameServerConnector(nullptr);
  // The timers hold functions that capture this object, so they must be gone before it is.
  TimeManager::Instance()->removeByPoint(this);
  if (m_pServerItem) {
    // All sinks are cleared before the connection is cut, so that closing it cannot call back into
    // this half-destroyed object or into the game scene.
    m_pServerItem->SetServerItemSink(nullptr);
    m_pServerItem->SetStringMessageSink(nullptr);
    m_pServerItem->SetClientKernelSink(nullptr);
    m_pServerItem->IntermitConnect(true);
    IServerItem::destory();
    m_pServerItem = nullptr;
  }
  engine::Director::getInstance()->getScheduler()->unschedule(kScheduleKey, this);
}

// ---- connecting ----

bool GameManagerBase::connectGameServer(CGameServerItem* pGameServer) {
  // A running service is closed first, because connectServer does nothing while the item is still
  // in service or entering.
  if (m_pServerItem && m_pServerItem->IsService()) disconnectServer();
  // Only the pointer is kept, so the server entry must outlive its use here; getActServerID,
  // IsPrivateGame and getGameDiFen read it later.
  m_pCurrentServer = pGameServer;
  connectServer();
  RestTick();
  return true;
}

bool GameManagerBase::connectGameServerByServerID(int iServerID) {
  // An unknown number leaves the present connection and the current server as they are.
  if (CGameServerItem* server = SearchGameServer(iServerID)) connectGameServer(server);
  return true;
}

bool GameManagerBase::connectGameServerByKindID(word wKindID, word wServerType) {
  CGameServerItem* server = CServerListData::shared()->getGameServerByKind(wKindID, wServerType);
  if (!server) {
    KIV_ASSERT_FAIL("GameManager::connectGameServerByKindID");
    return true;
  }
  connectGameServer(server);
  return true;
}

CGameServerItem* GameManagerBase::SearchGameServer(int iServerID) {
  return CServerListData::shared()->SearchGameServer(static_cast<word>(iServerID));
}

void GameManagerBase::connectServer() {
  if (!m_pServerItem || !m_pCurrentServer) return;
  enServiceStatus status = m_pServerItem->GetServiceStatus();
  // Prevents a second connect on top of one that is running or still entering.
  if (status == ServiceStatus_ServiceIng || status == ServiceStatus_Entering) return;
  RestTick();
  // The data of the server's game kind is loaded before the connection starts, so it is in place
  // when the room answers.
  loadGameBaseData(m_pCurrentServer->m_GameServer.wKindID);
  m_pServerItem->ConnectServer(m_pCurrentServer, 0, 0);
}

void GameManagerBase::disconnectServer() {
  if (m_pServerItem) m_pServerItem->IntermitConnect(true);
}

// The -1 for no server is the same value that setPrivateInGameServerID is given elsewhere to clear
// the stored server.
int GameManagerBase::getActServerID() { return m_pCurrentServer ? m_pCurrentServer->m_GameServer.wServerID : -1; }

bool GameManagerBase::IsPrivateGame() { return m_pCurrentServer && m_pCurrentServer->IsPrivateRoom(); }

SCORE GameManagerBase::getGameDiFen() { return m_pCurrentServer ? m_pCurrentServer->m_GameServer.lCellScore : 0; }

bool GameManagerBase::BackKey() { return m_pServerItem ? m_pServerItem->BackKey() : false; }

void GameManagerBase::RestTick() {
  // Both values belong together: a non-zero m_iReconnectGivenUp stops the heart time from growing,
  // so clearing the time alone would leave the watch switched off.
  m_iReconnectGivenUp = 0;
  m_fHeartTickTime = 0.0f;
}

void GameManagerBase::StartGameReconnect() {
  // The old connection is dropped before UserInfo checks for a server the user is still playing
  // on.
  disconnectServer();
  UserInfo::Instance()->checkInGameServer();
}

// ---- room logon ----

void GameManagerBase::OnGRLogonSuccess(void* data, int dataSize) {
  CMD_GR_LogonSuccess success;
  // The size must match exactly; a shorter or longer message is rejected and the user's rights
  // stay unchanged.
  if (!wire::readRecord(data, dataSize, success, wire::RecordSize::Exact)) {
    KIV_ASSERT_FAIL("dataSize==sizeof(CMD_GR_LogonSuccess)");
    return;
  }
  UserInfo::Instance()->setUserRight(success.dwUserRight);
  UserInfo::Instance()->setMasterRight(success.dwMasterRight);
  RestTick();
}

void GameManagerBase::OnGRLogonFinish() {
  m_iReconnectGivenUp = 0;
  // A socket error during a game may have armed the delayed close. The room has been reached
  // again, so that timer must go, or it would close the game just resumed.
  TimeManager::Instance()->removeByPointAndTag(this, kCloseClientTag);
  IClientUserItem* me = m_pServerItem ? m_pServerItem->GetMeUserItem() : nullptr;
  // A status above free means the user already holds a place at a table, as after a reconnect, so
  // the scene is started without looking for a seat.
  if (me && me->GetUserStatus() > US_FREE) {
    if (!StartGame()) m_pServerItem->OnGFGameClose(1);
    return;
  }
  // The user sits at no table, so the remembered server is cleared before a seat is sought.
  UserInfo::Instance()->setPrivateInGameServerID(-1);
  CB_GameLogonFinsh();
}

void GameManagerBase::CB_GameLogonFinsh() {
  if (!m_pServerItem) return;
  // Reached only for a user without a seat; if the request to sit down is refused, the notice
  // tells the user so.
  if (!m_pServerItem->PerformQuickSitDown()) NoticeMsg::Instance()->ShowTopMsgByScript("RoomFull");
}

bool GameManagerBase::StartGame() {
  CreateKernel();
  return true;
}

bool GameManagerBase::CreateKernel() {
  if (!m_pServerItem || !m_pCurrentServer) return false;
  // CreateGame may have no scene for this kind. The connection is then cut, since the room would
  // have nothing to deliver its table events to.
  IClientKernelSink* sink = CreateGame(m_pCurrentServer->m_GameServer.wKindID);
  if (!sink) {
    m_pServerItem->IntermitConnect(true);
    return false;
  }
  // Scenes are reused, so seats left from the previous game are cleared before the new server and
  // its users arrive.
  sink->clearInfo();
  sink->OnGameServerItem(m_pCurrentServer);
  // The sink is set before the ready call, so that events following from it already find the
  // scene.
  m_pServerItem->SetClientKernelSink(sink);
  m_pServerItem->OnGFGameReady();
  // The room announced the local user before the scene existed: the scene takes it
  // now, which seats it first and then everyone already at its table.
  if (IClientUserItem* me = m_pServerItem->GetMeUserItem()) sink->OnEventUserEnter(me, me->GetUserStatus() == US_LOOKON);
  // Remembers this server as the one being played on; OnGRLogonFinish and the exit button reset it
  // to -1.
  UserInfo::Instance()->setPrivateInGameServerID(getActServerID());
  return false;
}

// ---- other room events ----

void GameManagerBase::onGRRequestFailure(const std::string& szDescribeString) {
  engine::logDebug(kTag, "onGRRequestFailure %s", szDescribeString.c_str());
}
void GameManagerBase::OnGRLogonFailure(long lErrorCode, const std::string& szDescribeString) {
  engine::logDebug(kTag, "OnGRLogonFailure %ld %s", lErrorCode, szDescribeString.c_str());
}
void GameManagerBase::OnGRUpdateNotify(unsigned char, const std::string& szDescribeString) {
  NoticeMsg::Instance()->ShowTopMsgByScript("Update");
  // The description is passed to the web view, while the notice shows only the fixed script text.
  bridge::JniFun::showWebView(szDescribeString);
}
void GameManagerBase::OnGRConfigColumn() { engine::logDebug(kTag, "OnGRConfigColumn"); }
void GameManagerBase::OnGRConfigServer() { engine::logDebug(kTag, "OnGRConfigServer"); }
void GameManagerBase::OnGRConfigProperty() { engine::logDebug(kTag, "OnGRConfigProperty"); }
void GameManagerBase::OnGRConfigUserRight() { engine::logDebug(kTag, "OnGRConfigUserRight"); }
void GameManagerBase::OnGRConfigFinish() { engine::logDebug(kTag, "OnGRConfigFinish"); }
// Room user events are only logged here, because the seats are kept by the game scene, which gets
// its own user events as the kernel sink.
void GameManagerBase::OnGRUserEnter(IClientUserItem*) { engine::logDebug(kTag, "OnGRUserEnter"); }
void GameManagerBase::OnGRUserUpdate(IClientUserItem*) { engine::logDebug(kTag, "OnGRUserUpdate"); }
void GameManagerBase::OnGRUserDelete(IClientUserItem*) { engine::logDebug(kTag, "OnGRUserDelete"); }
void GameManagerBase::OnGFUserInvite(const std::string& szMessage) {
  engine::logDebug(kTag, "OnGFUserInvite %s", szMessage.c_str());
}
void GameManagerBase::OnGFUserInviteFailure(const std::string& szMessage) {
  engine::logDebug(kTag, "OnGFUserInviteFailure %s", szMessage.c_str());
}
void GameManagerBase::OnGFServerClose(const std::string& szMessage) {
  engine::logDebug(kTag, "OnGFServerClose %s", szMessage.c_str());
}

// ---- texts ----

bool GameManagerBase::InsertUserEnter(const char*) { return true; }
bool GameManagerBase::InsertUserLeave(const char*) { return true; }
bool GameManagerBase::InsertUserOffLine(const char*) { return true; }
bool GameManagerBase::InsertNormalString(const char* pszString) {
  // A null text is replaced by an empty one before the conversion; the system and prompt texts
  // below do the same.
  NoticeMsg::Instance()->ShowTopMsg(utility::a_u8(pszString ? pszString : ""));
  return true;
}
bool GameManagerBase::InsertSystemString(const char* pszString) {
  NoticeMsg::Instance()->ShowTopMsg(utility::a_u8(pszString ? pszString : ""));
  return true;
}
bool GameManagerBase::InsertSystemStringScript(const char* pszString) {
  // The argument is a script key here, not the text to show, so it is passed on without
  // conversion.
  NoticeMsg::Instance()->ShowTopMsgByScript(pszString ? pszString : "");
  return true;
}
bool GameManagerBase::InsertPromptString(const char* pszString, int) {
  NoticeMsg::Instance()->ShowTopMsg(utility::a_u8(pszString ? pszString : ""));
  return true;
}
bool GameManagerBase::InsertGladString(const char*, const char*, const char*, unsigned int, unsigned int,
                                       unsigned int) {
  return true;
}

// ---- heart ticks, network loss and reconnect ----

void GameManagerBase::upDataTime(float fTime) {
  if (!m_pServerItem || !m_pCurrentServer) return;
  // Time counts only while the item is in service and the connection has not been given up, so
  // connecting does not use up the limit.
  if (m_pServerItem->IsService() && m_iReconnectGivenUp == 0) m_fHeartTickTime += fTime;
  if (m_fHeartTickTime <= kHeartTickLimit) return;
  // Needed although counting stops below: a value left above the limit would pass the test again
  // at every update and repeat the notice and the disconnect.
  m_fHeartTickTime = 0.0f;
  NoticeMsg::Instance()->ShowNoticeMsgByScript("NetReconnectError");
  // Stays set until RestTick or a finished logon clears it, so one loss is reported once.
  m_iReconnectGivenUp = 1;
  disconnectServer();
  UserInfo::Instance()->checkInGameServer();
}

void GameManagerBase::HeartTick() {
  // Each heart tick restarts the count, so the limit measures the gap between two ticks and not
  // the length of the connection.
  if (m_pServerItem) RestTick();
}

void GameManagerBase::onEventTCPSocketError(int errorCode) {
  engine::logDebug(kTag, "onEventTCPSocketError %d", errorCode);
  // Closing is delayed to leave time for a reconnect: a logon that finishes within
  // kCloseClientDelay cancels it. Outside a game there is no scene to close, so only the server
  // check is armed.
  if (m_pServerItem && m_pServerItem->IsInGame()) armOnce(kCloseClientTag, kCloseClientDelay, [this] { closeClinet(); });
  armInGameServerCheck();
}

void GameManagerBase::closeClinet() {
  if (m_pServerItem) m_pServerItem->OnGFGameClose(0);
  // Replaces a check that is still waiting, so its delay starts again from the closing of the
  // game.
  armInGameServerCheck();
}

void GameManagerBase::armInGameServerCheck() {
  armOnce(kReconnectTag, kReconnectDelay, [] { UserInfo::Instance()->checkInGameServer(); });
}

// The timers are function objects owned by this object and told apart by tag (a
// member pointer of a class whose timer base is not its first base cannot be called
// through that base).
void GameManagerBase::armOnce(int iTag, float fDelay, std::function<void()> fun) {
  TimeManager* timers = TimeManager::Instance();
  // An earlier timer with the same tag is replaced, not joined. If two socket errors come one
  // second apart, the close happens once and its delay runs from the second error.
  timers->removeByPointAndTag(this, iTag);
  Time_CBInfoBase* record = timers->addCerterTimeCB1<int>(
      [fun](int) {
        fun();
        return false;
      },
      this, fDelay, 0, -1.0f);
  // The tag is set after the timer is created, and removeByPointAndTag can find it only by this
  // value; without it, neither the replacement above nor the cancel in OnGRLogonFinish would work.
  if (record) record->tag = iTag;
}

void GameManagerBase::onEnterForeground() {
  // The connection is dropped and checked anew on every return to the foreground, whether or not
  // it is still in service.
  if (m_pServerItem) StartGameReconnect();
  // The configuration is requested only if the script net object already exists; it is not created
  // for this.
  if (GameScriptNet* net = DuboSingletonBase<GameScriptNet>::pInstanceBase()) net->OnGetConfig();
}
