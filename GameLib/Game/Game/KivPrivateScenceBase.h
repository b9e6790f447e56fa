// The client side of private rooms (rooms a player creates, known by a six-digit room
// number, played for a fixed number of games). It picks the game server for a new
// room (the least loaded private-room server of the kind, not in the sleep list) or
// the one a room number names, connects to it through the game manager and, once that
// server has sent its private-room information, sends the pending create or join
// request. It holds the join keypad's digits, the dismiss buttons and the last room
// record. The lobby's private-room screen derives from it and adds the panels.
// Words: pending action = 0 none, 1 send the create request, 2 send the join request;
// sleep servers = ports of game servers that new rooms avoid (the published text
// "SleepServer", numbers separated by ":"); room number -> server id: number / 10000
// - 10.
// Limits: main thread only; one object for the process. Depends on the game manager,
// the server item, CServerListData, UserInfo, PopScence, NoticeMsg, WidgetFun,
// CGPublicNoticMission and the script values "address" and "Port".
#pragma once

#include <string>
#include <vector>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "GameLib/Kernel/kernel/server/IServerItemSink.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"
#include "GameLib/Platform/PFKernel/CGPublicNoticMission.h"
#include "engine/core/node.h"

class CGameServerItem;

class KivPrivateScenceBase : public engine::Node,
                             public IServerPrivateSink,
                             public CGPublicNoticMissionSink,
                             public DuboSingletonBase<KivPrivateScenceBase> {
 public:
  static constexpr int kRoomDigits = 6;
  static constexpr word kPrivateServerType = 8;
  static const char* const kSleepServerKey;  // "SleepServer"

  enum PendingAction { ACTION_NONE = 0, ACTION_CREATE = 1, ACTION_JOIN = 2 };

  KivPrivateScenceBase();
  ~KivPrivateScenceBase() override;

  void OnSocketSubPrivateInfo(CMD_GR_Private_Info* pNetInfo) override;
  void OnSocketSubPrivateCreateSuceess(CMD_GR_Create_Private_Sucess* pNetInfo) override { (void)pNetInfo; }
  void OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info* pNetInfo) override;
  void OnSocketSubPrivateEnd(CMD_GF_Private_End_Info* pNetInfo) override;
  void OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info* pNetInfo) override { (void)pNetInfo; }
  void onGPPublicNoticeResult(std::string kKey, int iCode, const char* szText) override;

  void ConnectAndCreatePrivateByKindID(int iKindID, const CMD_GR_Create_Private& kNetInfo);
  void ConnectAndCreatePrivateByServerID(int iServerID, const CMD_GR_Create_Private& kNetInfo);
  CGameServerItem* getGameServerByKind(word wKindID, word wServerType);
  void ReqNotEnterServerID();
  void LogonSucess();

  void Button_JoinNum(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_JoinNumDel(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_JoinNumReset(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_DismissPrivate(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_SureeDismissPrivate(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_DismissPrivateNot(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  // Redraws the keypad's six digit labels ("JoinTxt0".."JoinTxt5" in "JoinRoomPlane").
  void upJoinNumTxt();

  // State, for the derived screen and tests.
  int getJoinNumCount() const { return m_iJoinNumCount; }
  const char* getJoinNum() const { return m_kJoinNumTxt; }
  int getRoomNum() const { return m_iRoomNum; }
  int getPendingAction() const { return m_iActionTypeIdex; }
  const CMD_GR_Private_Info& getPrivateInfo() const { return m_kPrivateInfo; }
  const CMD_GF_Private_Room_Info& getRoomInfo() const { return m_kPrivateRoomInfo; }
  // The last room's end-of-room totals, and how many room ends came so far.
  const CMD_GF_Private_End_Info& getEndInfo() const { return m_kPrivateEndInfo; }
  int getEndCount() const { return m_iEndCount; }
  const CMD_GR_Create_Private& getCreateRequest() const { return m_kCreatePrivateNet; }
  const std::vector<int>& getSleepServers() const { return m_kSleepServer; }
  CGPublicNoticMission& publicNoticeMission() { return m_kPublicNoticMission; }

  // The game server id a room number names.
  static int serverIDOfRoom(int iRoomNum) { return iRoomNum / 10000 - 10; }

 protected:
  bool sendPrivate(word wSub, void* data, word wSize);
  void sendDismiss(BYTE cbDismiss);

  int m_iJoinNumCount = 0;
  char m_kJoinNumTxt[kRoomDigits + 1];
  int m_iRoomNum = 0;
  CMD_GR_Private_Info m_kPrivateInfo;
  CMD_GF_Private_Room_Info m_kPrivateRoomInfo;
  CMD_GF_Private_End_Info m_kPrivateEndInfo;
  int m_iEndCount = 0;
  CMD_GR_Create_Private m_kCreatePrivateNet;
  int m_iActionTypeIdex = ACTION_NONE;
  CGPublicNoticMission m_kPublicNoticMission;
  std::vector<int> m_kSleepServer;
};
