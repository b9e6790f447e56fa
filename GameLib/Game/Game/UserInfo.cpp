#include "GameLib/Game/Game/UserInfo.h"

#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "bridge/NativeCallbacks.h"
#include "engine/core/log.h"
#include "engine/platform/user_default.h"

namespace {

const char* kTag = "UserInfo";

IInGameServerConnector*& connector() {
  static IInGameServerConnector* installed = nullptr;
  return installed;
}

std::string loginAddress() { return ScriptData<std::string>("address").Value(); }
int loginPort() { return ScriptData<int>("Port").Value(); }

}  // namespace

const char* const UserInfo::kInGameServerKey = "InGameServerID";

UserInfo::UserInfo()
    : m_kIndividualMission(loginAddress().c_str(), loginPort()),
      m_kInGameServerInfo(loginAddress().c_str(), loginPort()) {
  m_kInGameServerInfo.setMissionSink(this);
  CGlobalUserInfo::setSink(this);
}

UserInfo::~UserInfo() {
  if (CGlobalUserInfo::getSink() == this) CGlobalUserInfo::setSink(nullptr);
}

void UserInfo::registerNativeCallbacks() {
  bridge::NativeCallbacks::setReceiver(bridge::CallbackKind::GPSGetPos,
                                       [](const std::string& text) { UserInfo::Instance()->saveGPS(text); });
}

void UserInfo::setInGameServerConnector(IInGameServerConnector* pConnector) { connector() = pConnector; }

void UserInfo::addLoginSucessCB(engine::Ref* pPoint, CallFun pFun) {
  for (const UserCallInfo& call : m_kLoginSucessCB) {
    if (call.pPoint == pPoint && call.pFun == pFun) {
      KIV_ASSERT_FAIL("addLoginSucessCB: registered twice");
      return;
    }
  }
  m_kLoginSucessCB.push_back(UserCallInfo{pPoint, pFun});
}

void UserInfo::addUpPlayerInfoCB(engine::Ref* pPoint, CallFun pFun) {
  for (const UserCallInfo& call : m_kUpPlayerInfoCB) {
    if (call.pPoint == pPoint) {
      KIV_ASSERT_FAIL("addUpPlayerInfoCB: target registered twice");
      return;
    }
  }
  m_kUpPlayerInfoCB.push_back(UserCallInfo{pPoint, pFun});
}

void UserInfo::delCallByPoint(engine::Ref* pPoint) {
  for (std::vector<UserCallInfo>* list : {&m_kUpPlayerInfoCB, &m_kLoginSucessCB}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (it->pPoint != pPoint) continue;
      list->erase(it);
      return;
    }
  }
}

// A callback may register or remove callbacks; the calls of this round are fixed first.
void UserInfo::callAll(const std::vector<UserCallInfo>& calls) {
  std::vector<UserCallInfo> round = calls;
  for (const UserCallInfo& call : round) {
    if (call.pPoint && call.pFun) (call.pPoint->*call.pFun)();
  }
}

void UserInfo::upPlayerInfo() { callAll(m_kUpPlayerInfoCB); }

void UserInfo::LoginSucess() {
  callAll(m_kLoginSucessCB);
  reqAccountInfo(0);
  checkInGameServer();
  ReqInGameInServer();
  modeGPS();
}

void UserInfo::onUserInGameServerID(CMD_GP_InGameSeverID* pNetInfo) {
  if (!KIV_CHECK(pNetInfo != nullptr, "onUserInGameServerID null")) return;
  dword id = pNetInfo->LockServerID;
  if (id == 0) {
    setPrivateInGameServerID(-1);
    return;
  }
  setPrivateInGameServerID(static_cast<int>(id));
  checkInGameServer();
}

// The stored server stays as it was: the next logon asks again.
void UserInfo::onUserInGameServerIDFailure() {
  engine::logError(kTag, "the login server's in-game server answer was refused");
}

void UserInfo::reqAccountInfo(float fDelay) {
  if (fDelay > 0.01f) {
    // One firing: the function ends its timer by returning false. (A member pointer of
    // this class would be called through the timer base, which is not its first base.)
    TimeManager::Instance()->addCerterTimeCB1<int>(
        [this](int) {
          CB_ReqAccountInfo();
          return false;
        },
        this, fDelay, 0, -1.0f);
    return;
  }
  CB_ReqAccountInfo();
}

void UserInfo::CB_ReqAccountInfo() { m_kIndividualMission.queryAccountInfo(-1); }

void UserInfo::reqIndividual() { m_kIndividualMission.query(static_cast<int>(getUserID())); }

tagGlobalUserData* UserInfo::getUserData() { return CGlobalUserInfo::GetInstance()->GetGlobalUserData(); }
tagUserInsureInfo* UserInfo::GetUserInsureInfo() { return CGlobalUserInfo::GetInstance()->GetUserInsureInfo(); }
dword UserInfo::getUserID() { return CGlobalUserInfo::GetInstance()->getUserID(); }
dword UserInfo::getSpreakerID() { return CGlobalUserInfo::GetInstance()->getSpreaderID(); }
BYTE UserInfo::getGender() { return CGlobalUserInfo::GetInstance()->getGender(); }
std::string UserInfo::getHeadHttp() { return CGlobalUserInfo::GetInstance()->getHeadHttp(); }
std::string UserInfo::getUserChannel() { return CGlobalUserInfo::GetInstance()->getUserChannel(); }
std::string UserInfo::getUserIP() { return CGlobalUserInfo::GetInstance()->getUserIP(); }
std::string UserInfo::getUserNicName() { return CGlobalUserInfo::GetInstance()->getNickName(); }
std::string UserInfo::getAccounts() { return CGlobalUserInfo::GetInstance()->getAccounts(); }
SCORE UserInfo::getUserScore() { return CGlobalUserInfo::GetInstance()->getUserScore(); }
SCORE UserInfo::getUserInsure() { return CGlobalUserInfo::GetInstance()->getUserInsure(); }
std::string UserInfo::getPhoneNumber() { return CGlobalUserInfo::GetInstance()->getPhoneNumber(); }

std::string UserInfo::getUserGps() {
  std::string gps = utility::a_u8(CGlobalUserInfo::GetInstance()->getUserGps());
  if (!gps.empty()) return gps;
  static const std::string kEmpty = utility::getScriptString("GpsEmpty");
  return kEmpty;
}

void UserInfo::modeGender(BYTE cbGender) { m_kIndividualMission.modifyGender(cbGender); }
void UserInfo::modeName(const std::string& kName) { m_kIndividualMission.modifyName(kName); }
void UserInfo::modeHeadHttp(const std::string& kHttp) { m_kIndividualMission.modifyHeadHttp(kHttp); }
void UserInfo::setPhoneNumber(const std::string& kNumber) { m_kIndividualMission.modifyPhoneNumber(kNumber); }

void UserInfo::saveGPS(const std::string& kGps) {
  if (kGps.empty()) engine::logDebug(kTag, "Gps empty!");
  if (m_kPendingGps.empty() && !kGps.empty()) m_kIndividualMission.modifyUserGps(kGps);
  m_kPendingGps = kGps;
}

void UserInfo::modeGPS() {
  if (m_kPendingGps.empty()) return;
  m_kIndividualMission.modifyUserGps(m_kPendingGps);
  m_kPendingGps.clear();
}

void UserInfo::setPrivateInGameServerID(int iServerID) {
  engine::UserDefault::getInstance()->setIntegerForKey(kInGameServerKey, iServerID);
}

void UserInfo::checkInGameServer() {
  int id = engine::UserDefault::getInstance()->getIntegerForKey(kInGameServerKey, -1);
  if (id == -1) return;
  if (!CServerListData::shared()->SearchGameServer(static_cast<word>(id))) return;  // no longer listed
  if (!connector()) {
    engine::logError(kTag, "no game manager to take the player back to game server %d", id);
    return;
  }
  connector()->connectGameServerByServerID(id);
}

void UserInfo::ReqInGameInServer() { m_kInGameServerInfo.PerformInGameServerID(static_cast<int>(getUserID())); }
