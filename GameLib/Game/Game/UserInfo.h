// The lobby's view of the logged-on player. It reads the global user data, changes the
// player's profile through the individual mission, tells the screens that registered
// for it when a logon succeeded and when the player's data changed, remembers which
// game server holds an unfinished game (setting "InGameServerID", -1 for none) and
// reconnects to it, and keeps the position text for the server.
// Words: callback = a target (not owned) and a member operation of it taking nothing;
// pending position = the position text not yet sent; game-server connector = what the
// game manager installs so that this object can send the player back to a game server
// (without one, the reconnect is only logged).
// Limits: main thread only; one object for the process. Depends on CGlobalUserInfo,
// CGPIndividualMission, CGUserInGameServerInfo, CServerListData, TimeManager, the
// script values "address" and "Port", the settings store and the host callbacks.
#pragma once

#include <string>
#include <vector>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Script/TimeNode.h"
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "GameLib/Platform/PFKernel/CGUserInGameServerInfo.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "engine/core/ref.h"

struct UserCallInfo {
  engine::Ref* pPoint = nullptr;
  void (engine::Ref::*pFun)() = nullptr;
};

// The game manager's side of the reconnect: connect to the game server of that id.
class IInGameServerConnector {
 public:
  virtual ~IInGameServerConnector() = default;
  virtual void connectGameServerByServerID(int iServerID) = 0;
};

class UserInfo : public GlobalUserInfoSink,
                 public ICGUserInGameServerInfoSink,
                 public TimeNode,
                 public DuboSingleton<UserInfo> {
 public:
  using CallFun = void (engine::Ref::*)();
  static const char* const kInGameServerKey;  // "InGameServerID"

  UserInfo();
  ~UserInfo() override;

  // Host position reports (GPSGetPos) go to saveGPS of the one object.
  static void registerNativeCallbacks();
  // Installed by the game manager (null removes it); not owned.
  static void setInGameServerConnector(IInGameServerConnector* pConnector);

  // Registration. The same target and method twice for a logon is reported and the
  // first kept; a second data-changed callback of one target is reported and ignored.
  void addLoginSucessCB(engine::Ref* pPoint, CallFun pFun);
  void addUpPlayerInfoCB(engine::Ref* pPoint, CallFun pFun);
  template <class T>
  void addLoginSucessCB(T* pPoint, std::common_type_t<void (T::*)()> pFun) {
    addLoginSucessCB(static_cast<engine::Ref*>(pPoint), static_cast<CallFun>(pFun));
  }
  template <class T>
  void addUpPlayerInfoCB(T* pPoint, std::common_type_t<void (T::*)()> pFun) {
    addUpPlayerInfoCB(static_cast<engine::Ref*>(pPoint), static_cast<CallFun>(pFun));
  }
  // The first data-changed callback of the target; only without one, its first
  // logged-in callback.
  void delCallByPoint(engine::Ref* pPoint);

  void upPlayerInfo() override;
  void LoginSucess() override;
  void onUserInGameServerID(CMD_GP_InGameSeverID* pNetInfo) override;
  void onUserInGameServerIDFailure() override;

  // The player's own account record, now or after `fDelay` seconds (above 0.01).
  void reqAccountInfo(float fDelay = 0.0f);
  void reqIndividual();

  tagGlobalUserData* getUserData();
  tagUserInsureInfo* GetUserInsureInfo();
  dword getUserID();
  dword getSpreakerID();
  BYTE getGender();
  std::string getHeadHttp();
  std::string getUserChannel();
  std::string getUserIP();
  std::string getUserNicName();
  std::string getAccounts();
  SCORE getUserScore();
  SCORE getUserInsure();
  std::string getPhoneNumber();
  // The stored position in UTF-8, or the script text "GpsEmpty" when there is none.
  std::string getUserGps();

  void modeGender(BYTE cbGender);
  void modeName(const std::string& kName);
  void modeHeadHttp(const std::string& kHttp);
  void setPhoneNumber(const std::string& kNumber);

  void saveGPS(const std::string& kGps);
  void modeGPS();
  const std::string& getPendingGps() const { return m_kPendingGps; }

  void setUserRight(dword dwRight) { m_dwUserRight = dwRight; }
  void setMasterRight(dword dwRight) { m_dwMasterRight = dwRight; }
  dword getUserRight() const { return m_dwUserRight; }
  dword getMasterRight() const { return m_dwMasterRight; }

  void setPrivateInGameServerID(int iServerID);
  void checkInGameServer();
  void ReqInGameInServer();

  // The owned missions (read-only use: their queues and state).
  CGPIndividualMission& individualMission() { return m_kIndividualMission; }
  CGUserInGameServerInfo& inGameServerMission() { return m_kInGameServerInfo; }

 private:
  void CB_ReqAccountInfo();
  static void callAll(const std::vector<UserCallInfo>& calls);

  std::vector<UserCallInfo> m_kUpPlayerInfoCB;
  std::vector<UserCallInfo> m_kLoginSucessCB;
  CGPIndividualMission m_kIndividualMission;
  CGUserInGameServerInfo m_kInGameServerInfo;
  dword m_dwUserRight = 0;
  dword m_dwMasterRight = 0;
  std::string m_kPendingGps;
};
