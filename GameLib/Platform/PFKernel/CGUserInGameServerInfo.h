// The in-game-server question to the login server (main command 3, sub 305): in which
// game server the player still has a game. The request is the user id (4 bytes); a
// reply of exactly 8 bytes (CMD_GP_InGameSeverID, server id 0 when in no game) reaches
// the sink, a reply of another size is ignored (error line). A queued call mission
// named "CGUserInGameServerInfo". Depends on CCallMission and msg/CMD_NoticeShop.h.
#pragma once

#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Platform/PFDefine/msg/CMD_NoticeShop.h"

class ICGUserInGameServerInfoSink {
 public:
  virtual ~ICGUserInGameServerInfoSink() = default;
  virtual void onUserInGameServerID(CMD_GP_InGameSeverID* pNetInfo) { (void)pNetInfo; }
};

class CGUserInGameServerInfo : public CCallMission {
 public:
  CGUserInGameServerInfo(const char* address, int port, ISocketEngine* engine = nullptr);

  void setMissionSink(ICGUserInGameServerInfoSink* pSink) { m_pInGameServerSink = pSink; }
  void PerformInGameServerID(int iUserID);

 private:
  void CB_InGameServerID(int iUserID);
  void Net_InGameServerID(void* data, int size);

  ICGUserInGameServerInfoSink* m_pInGameServerSink = nullptr;
};
