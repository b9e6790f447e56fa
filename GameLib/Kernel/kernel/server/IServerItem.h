// The room client's interface: the one connection to a game server ("room"). create()
// makes the process's one CServerItem on first call and counts references;
// destory() drops one and deletes the item at zero; get() is the item or null.
// Service status: 0 no server chosen, 1 connecting, 3 logged on (configuration and
// users arriving), 4 in service, 5 closed. ConnectServer is allowed from 0 and 5.
#pragma once

#include "GameLib/Kernel/kernel/server/IClientKernelSink.h"
#include "GameLib/Kernel/kernel/server/IServerItemSink.h"
#include "GameLib/Platform/PFDefine/msg/CMD_ServerList.h"

class CGameServerItem;
class CParameterGame;
class CParameterServer;
class ISocketEngine;

enum enServiceStatus {
  ServiceStatus_Unknow = 0,
  ServiceStatus_Entering = 1,
  ServiceStatus_Validate = 3,
  ServiceStatus_ServiceIng = 4,
  ServiceStatus_NetworkDown = 5,
};

struct tagUserAttribute {
  dword dwUserID = 0;
  word wTableID = INVALID_TABLE;
  word wChairID = INVALID_CHAIR;
  dword dwUserRight = 0;  // never filled in by the room
};

struct tagServerAttribute {
  word wKindID = 0;
  word wServerID = 0;
  word wServerType = 0;
  word wConnectValue = 0;    // the word given to ConnectServer
  dword dwConnectValue = 0;  // the dword given to ConnectServer
  char szServerName[LEN_SERVER] = {};
  word wTableCount = 0;
  word wChairCount = 0;
  CParameterGame* pParameterGame = nullptr;
  CParameterServer* pParameterServer = nullptr;
};

class IServerItem {
 public:
  virtual ~IServerItem() = default;
  virtual void SetServerItemSink(IServerItemSink* sink) = 0;
  virtual void SetStringMessageSink(IStringMessageSink* sink) = 0;
  virtual void SetServerMatchSink(IServerMatchSink* sink) = 0;
  virtual void SetServerPrivateSink(IServerPrivateSink* sink) = 0;
  virtual bool ConnectServer(CGameServerItem* server, word connectWord, dword connectDword) = 0;
  virtual bool IntermitConnect(bool force) = 0;
  virtual const tagUserAttribute& GetUserAttribute() const = 0;
  virtual const tagServerAttribute& GetServerAttribute() const = 0;
  virtual enServiceStatus GetServiceStatus() const = 0;
  virtual bool IsService() const = 0;
  virtual void SetServiceStatus(enServiceStatus status) = 0;
  virtual bool IsPlayingMySelf() const = 0;
  virtual IClientUserItem* GetMeUserItem() = 0;
  virtual IClientUserItem* GetTableUserItem(word chair) = 0;
  virtual IClientUserItem* SearchUserByUserID(dword userID) = 0;
  virtual IClientUserItem* SearchUserByGameID(dword gameID) = 0;
  virtual IClientUserItem* SearchUserByNickName(const char* nickName) = 0;
  virtual bool SendSocketData(word main, word sub) = 0;
  virtual bool SendSocketData(word main, word sub, void* data, word size) = 0;
  virtual bool PerformQuickSitDown() = 0;
  virtual bool PerformLookonAction(word table, word chair) = 0;
  virtual bool PerformStandUpAction() = 0;
  virtual bool PerformSitDownAction(word table, word chair, bool flag, const char* password) = 0;
  virtual bool PerformBuyProperty(BYTE kind, const char* nickName, word index, word count) = 0;
  virtual word GetSpaceTableId() = 0;
  virtual word GetSpaceChairId(int table) = 0;
  virtual word GetTotalTableCount() = 0;
  virtual void OnGFGameReady() = 0;
  virtual void OnGFGameClose(int exitCode) = 0;
  virtual void SetClientKernelSink(IClientKernelSink* sink) = 0;
  virtual bool SendUserReady(void* data, word size) = 0;
  virtual bool GFSendData(int main, int sub, void* data, int size) = 0;

  // The engine is handed to the item on first creation (null: the real engine).
  static IServerItem* create(ISocketEngine* engine = nullptr);
  static void destory();
  static IServerItem* get();
};
