/*
 * Carries a create or join request across the connection to a game server. The request is first
 * kept as a pending action while the game manager connects; the server's private-room information
 * then triggers the send in OnSocketSubPrivateInfo, which clears the action. The published sleep
 * list, fetched after a logon, after a room end and when no server was found, narrows the choice
 * of server for a new room. The keypad collects the room number, and its last digit starts the
 * join by itself.
 */
#include "GameLib/Game/Game/KivPrivateScenceBase.h"

#include <cstdlib>
#include <cstring>

#include "GameLib/Game/Game/GameManagerBase.h"
#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Game/PopScence.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Kernel/kernel/server/IServerItem.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "PrivateScence";

std::string loginAddress() { return ScriptData<std::string>("address").Value(); }
int loginPort() { return ScriptData<int>("Port").Value(); }

GameManagerBase* gameManager() { return DuboSingletonBase<GameManagerBase>::InstanceBase(); }

}  // namespace

const char* const KivPrivateScenceBase::kSleepServerKey = "SleepServer";

KivPrivateScenceBase::KivPrivateScenceBase() : m_kPublicNoticMission(loginAddress().c_str(), loginPort()) {
  std::memset(m_kJoinNumTxt, 0, sizeof m_kJoinNumTxt);
  std::memset(&m_kPrivateInfo, 0, sizeof m_kPrivateInfo);
  std::memset(&m_kCreatePrivateNet, 0, sizeof m_kCreatePrivateNet);
  // The server item has to exist before this object is built, because the sink is registered only
  // here; otherwise no private-room message would arrive.
  if (IServerItem* item = IServerItem::get()) {
    item->SetServerPrivateSink(this);
  } else {
    KIV_ASSERT_FAIL("KivPrivateScenceBase: no server item to take the private-room messages");
  }
  m_kPublicNoticMission.setMissionSink(this);
  UserInfo::Instance()->addLoginSucessCB(this, &KivPrivateScenceBase::LogonSucess);
}

KivPrivateScenceBase::~KivPrivateScenceBase() {
  // The mission member is still alive while this body runs, and the server item can outlive the
  // object, so both are told to drop their pointer to it.
  m_kPublicNoticMission.setMissionSink(nullptr);
  if (IServerItem* item = IServerItem::get()) item->SetServerPrivateSink(nullptr);
  if (UserInfo* user = UserInfo::pInstance()) user->delCallByPoint(this);
}

// ---- choosing a server and connecting ----

CGameServerItem* KivPrivateScenceBase::getGameServerByKind(word wKindID, word wServerType) {
  CServerListData* list = CServerListData::shared();
  CGameServerItem* best = nullptr;
  auto it = list->GetServerItemMapBegin();
  while (CGameServerItem* server = list->EmunGameServerItem(it)) {
    const tagGameServer& s = server->m_GameServer;
    if (s.wKindID != wKindID) continue;
    // A wServerType of 0xFFFF accepts a server of any type.
    if (wServerType != 0xFFFF && s.wServerType != wServerType) continue;
    bool sleeping = false;
    for (int port : m_kSleepServer) sleeping = sleeping || port == static_cast<int>(s.wServerPort);
    if (sleeping) continue;
    // The strict comparison keeps the first server found on a tie: with 40, 12 and 12 players
    // online the second is chosen. The result is null when every server was filtered out.
    if (!best || s.dwOnLineCount < best->m_GameServer.dwOnLineCount) best = server;
  }
  return best;
}

void KivPrivateScenceBase::ConnectAndCreatePrivateByKindID(int iKindID, const CMD_GR_Create_Private& kNetInfo) {
  CGameServerItem* server = getGameServerByKind(static_cast<word>(iKindID), kPrivateServerType);
  if (!server) {
    NoticeMsg::Instance()->ShowTopMsgByScript("Game Server Not Find");
    // Asks for the sleep list again, so that a later attempt can choose by a newer one.
    ReqNotEnterServerID();
    return;
  }
  if (GameManagerBase* manager = gameManager()) manager->connectGameServer(server);
  // Only a copy is stored here, so the caller's record may go away. OnSocketSubPrivateInfo sends
  // it once the server has reported its private-room information.
  m_kCreatePrivateNet = kNetInfo;
  m_iActionTypeIdex = ACTION_CREATE;
}

void KivPrivateScenceBase::ConnectAndCreatePrivateByServerID(int iServerID, const CMD_GR_Create_Private& kNetInfo) {
  if (GameManagerBase* manager = gameManager()) manager->connectGameServerByServerID(iServerID);
  m_kCreatePrivateNet = kNetInfo;
  m_iActionTypeIdex = ACTION_CREATE;
}

void KivPrivateScenceBase::ReqNotEnterServerID() { m_kPublicNoticMission.PublicNotice(kSleepServerKey); }

void KivPrivateScenceBase::LogonSucess() { ReqNotEnterServerID(); }

bool KivPrivateScenceBase::sendPrivate(word wSub, void* data, word wSize) {
  IServerItem* item = IServerItem::get();
  if (!KIV_CHECK(item != nullptr, "KivPrivateScenceBase: no server item")) return false;
  return item->SendSocketData(MDM_GR_PRIVATE, wSub, data, wSize);
}

// ---- the private-room messages ----

void KivPrivateScenceBase::OnSocketSubPrivateInfo(CMD_GR_Private_Info* pNetInfo) {
  if (pNetInfo) m_kPrivateInfo = *pNetInfo;
  // This message is the signal that the server can take the request. It also comes without a
  // pending action, and then nothing may be sent.
  if (m_iActionTypeIdex == ACTION_CREATE) {
    sendPrivate(SUB_GR_CREATE_PRIVATE, &m_kCreatePrivateNet, sizeof m_kCreatePrivateNet);
    std::memset(&m_kCreatePrivateNet, 0, sizeof m_kCreatePrivateNet);
  } else if (m_iActionTypeIdex == ACTION_JOIN) {
    CMD_GR_Join_Private join;
    join.dwRoomNum = static_cast<dword>(std::atoi(m_kJoinNumTxt));
    sendPrivate(SUB_GR_JOIN_PRIVATE, &join, sizeof join);
  } else {
    return;  // a reconnect: nothing is pending
  }
  // Cleared once the request has been handed over, so that the next information message, for
  // instance after a reconnect, does not create or join a second time.
  m_iActionTypeIdex = ACTION_NONE;
  UserInfo::Instance()->modeGPS();
}

void KivPrivateScenceBase::OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info* pNetInfo) {
  if (pNetInfo) m_kPrivateRoomInfo = *pNetInfo;
}

void KivPrivateScenceBase::OnSocketSubPrivateEnd(CMD_GF_Private_End_Info* pNetInfo) {
  if (pNetInfo) m_kPrivateEndInfo = *pNetInfo;
  ++m_iEndCount;
  UserInfo::Instance()->setPrivateInGameServerID(-1);
  ReqNotEnterServerID();
}

void KivPrivateScenceBase::onGPPublicNoticeResult(std::string kKey, int iCode, const char* szText) {
  if (kKey != kSleepServerKey || iCode != 0) return;
  m_kSleepServer.clear();
  const std::string text = szText ? szText : "";
  size_t start = 0;
  // The last part has no ":" after it, so its end is set to the text size; start then becomes size
  // + 1 and the loop stops. "7001::7002" gives 7001 and 7002, since empty parts are skipped.
  while (start <= text.size()) {
    size_t end = text.find(':', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    if (!part.empty()) m_kSleepServer.push_back(std::atoi(part.c_str()));
    start = end + 1;
  }
  engine::logDebug(kTag, "%zu game servers closed for new rooms", m_kSleepServer.size());
}

// ---- the join keypad ----

void KivPrivateScenceBase::Button_JoinNum(engine::Node*, WidgetUserInfo* pUserInfo) {
  const auto found = pUserInfo ? pUserInfo->kUserInfo.find("Idex") : std::map<std::string, std::string>::iterator();
  // With a null pUserInfo the iterator belongs to no map and must not be compared, so the null
  // test has to come first.
  if (!pUserInfo || found == pUserInfo->kUserInfo.end() || found->second.empty()) {
    KIV_ASSERT_FAIL("Button_JoinNum: the button has no Idex value");
    return;
  }
  // A full keypad ignores further digits until one is deleted or all are reset. This also keeps
  // the writes below inside the buffer, whose seventh byte is the closing NUL.
  if (m_iJoinNumCount >= kRoomDigits) return;
  m_kJoinNumTxt[m_iJoinNumCount] = found->second[0];
  ++m_iJoinNumCount;
  m_kJoinNumTxt[m_iJoinNumCount] = 0;
  upJoinNumTxt();
  if (m_iJoinNumCount < kRoomDigits) return;
  m_iRoomNum = std::atoi(m_kJoinNumTxt);
  const int serverID = serverIDOfRoom(m_iRoomNum);
  // The range test comes before the cast to word, since a small room number gives a negative id:
  // 123456 gives 12 - 10 = 2, but 050000 gives 5 - 10 = -5, which the cast would wrap to 65531.
  // After a refusal the digits stay on the keypad.
  CGameServerItem* server =
      serverID >= 0 && serverID <= 0xFFFF ? CServerListData::shared()->SearchGameServer(static_cast<word>(serverID))
                                          : nullptr;
  if (!server || !server->IsPrivateRoom()) {
    NoticeMsg::Instance()->ShowTopMsgByScript("JoinRoomNumError");
    return;
  }
  if (GameManagerBase* manager = gameManager()) manager->connectGameServerByServerID(serverID);
  m_iActionTypeIdex = ACTION_JOIN;
}

void KivPrivateScenceBase::Button_JoinNumDel(engine::Node*, WidgetUserInfo*) {
  // On an empty keypad the count stays 0 and the next line merely writes the NUL again.
  if (m_iJoinNumCount > 0) --m_iJoinNumCount;
  m_kJoinNumTxt[m_iJoinNumCount] = 0;
  upJoinNumTxt();
}

void KivPrivateScenceBase::Button_JoinNumReset(engine::Node*, WidgetUserInfo*) {
  m_iJoinNumCount = 0;
  std::memset(m_kJoinNumTxt, 0, sizeof m_kJoinNumTxt);
  upJoinNumTxt();
}

void KivPrivateScenceBase::upJoinNumTxt() {
  engine::Node* plane = WidgetFun::getChildWidget(this, "JoinRoomPlane");
  if (!plane) return;
  // Goes over all six labels, not just the filled ones, so that deleted digits are blanked.
  for (int i = 0; i < kRoomDigits; ++i) {
    const std::string text = i < m_iJoinNumCount ? std::string(1, m_kJoinNumTxt[i]) : std::string();
    WidgetFun::setText(plane, "JoinTxt" + std::to_string(i), text);
  }
}

// ---- dismissing ----

void KivPrivateScenceBase::Button_DismissPrivate(engine::Node*, WidgetUserInfo* pUserInfo) {
  const bool notStarted = m_kPrivateRoomInfo.dwPlayCout == 0;
  const bool forced = pUserInfo && WidgetFun::getUserInfoValue(pUserInfo, "Pop") == "1";
  // Nothing is sent yet; this only picks the question to ask. Before the first game it is
  // "PrivateTxt0", unless the button carries Pop = "1"; once dwPlayCout is above 0 it is
  // "SureDismissPrivate" either way.
  const char* key = notStarted && !forced ? "PrivateTxt0" : "SureDismissPrivate";
  PopScence::Instance()->showAccessPlane(utility::getScriptString(key), this,
                                         &KivPrivateScenceBase::Button_SureeDismissPrivate);
}

// Carries both answers: 1 from the confirmed question, 0 from the button that declines.
void KivPrivateScenceBase::sendDismiss(BYTE cbDismiss) {
  CMD_GR_Dismiss_Private dismiss;
  dismiss.bDismiss = cbDismiss;
  sendPrivate(SUB_GR_PRIVATE_DISMISS, &dismiss, sizeof dismiss);
}

void KivPrivateScenceBase::Button_SureeDismissPrivate(engine::Node*, WidgetUserInfo*) { sendDismiss(1); }

void KivPrivateScenceBase::Button_DismissPrivateNot(engine::Node*, WidgetUserInfo*) { sendDismiss(0); }
