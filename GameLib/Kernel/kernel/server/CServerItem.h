// The room client: the one connection to a game server. It logs the player on to the
// room, takes the configuration, keeps the room's users (CPlazaUserManager) and the
// seat map (CTableViewFrame), offers the seat actions, carries game-frame and
// private-room messages to the game scene and the private-room scene, and reports
// every event to the game manager. It is the sink of its socket engine and of its
// user manager.
// Words: the requested seat is the table and chair of the last sit-down or look-on
// request ((0, 0) after a sit-down request until the server places the player); the
// last found table is where the last quick sit-down search ended.
// Every handler checks the payload length before reading; a malformed message is
// refused (false, which makes the engine close the connection) or dropped as each
// handler says.
// The logon has a deadline (ReplyDeadline, the "LogonTimeout" setting): from the
// connect to the logon finish, each message from the server re-arms it; a server that
// goes silent or sends half a packet meanwhile is disconnected and reported to the
// sink as error -3 (kSocketErrorNoReply).
#pragma once

#include "GameLib/Kernel/kernel/server/CTableViewFrame.h"
#include "GameLib/Kernel/kernel/server/IServerItem.h"
#include "GameLib/Kernel/kernel/user/CPlazaUserManager.h"
#include "GameLib/Kernel/network/ISocketEngine.h"
#include "GameLib/Kernel/network/ReplyDeadline.h"

// The request and result of a free-table search.
struct tagFindTable {
  BYTE bOneNull = 0;     // accept a table with exactly one free chair
  BYTE bTwoNull = 0;     // accept a table with exactly two free chairs
  BYTE bAllNull = 0;     // accept an empty table
  BYTE bNotFull = 0;     // accept a table with someone and a free chair
  BYTE bFilterPass = 0;  // pass over locked tables
  word wBeginTableID = 0;
  word wResultTableID = INVALID_TABLE;
  word wResultChairID = INVALID_CHAIR;
};

class CServerItem : public IServerItem, public IUserManagerSink, public ISocketEngineSink {
 public:
  // Takes the engine (destroyed with the item); null creates the real one.
  explicit CServerItem(ISocketEngine* engine = nullptr);
  ~CServerItem() override;
  CServerItem(const CServerItem&) = delete;
  CServerItem& operator=(const CServerItem&) = delete;

  // IServerItem
  void SetServerItemSink(IServerItemSink* sink) override { m_pIServerItemSink = sink; }
  void SetStringMessageSink(IStringMessageSink* sink) override { m_pIStringMessageSink = sink; }
  void SetServerMatchSink(IServerMatchSink* sink) override { m_pIServerMatchSink = sink; }
  void SetServerPrivateSink(IServerPrivateSink* sink) override { m_pIServerPrivateSink = sink; }
  bool ConnectServer(CGameServerItem* server, word connectWord, dword connectDword) override;
  bool IntermitConnect(bool force) override;
  const tagUserAttribute& GetUserAttribute() const override { return m_UserAttribute; }
  const tagServerAttribute& GetServerAttribute() const override { return m_ServerAttribute; }
  enServiceStatus GetServiceStatus() const override { return m_ServiceStatus; }
  bool IsService() const override { return m_ServiceStatus == ServiceStatus_ServiceIng; }
  void SetServiceStatus(enServiceStatus status) override { m_ServiceStatus = status; }
  bool IsPlayingMySelf() const override;
  IClientUserItem* GetMeUserItem() override { return m_pMeUserItem; }
  IClientUserItem* GetTableUserItem(word chair) override;
  IClientUserItem* SearchUserByUserID(dword userID) override { return m_pUserManager->SearchUserByUserID(userID); }
  IClientUserItem* SearchUserByGameID(dword gameID) override { return m_pUserManager->SearchUserByGameID(gameID); }
  IClientUserItem* SearchUserByNickName(const char* nickName) override {
    return m_pUserManager->SearchUserByNickName(nickName);
  }
  bool SendSocketData(word main, word sub) override;
  bool SendSocketData(word main, word sub, void* data, word size) override;
  bool PerformQuickSitDown() override;
  bool PerformLookonAction(word table, word chair) override;
  bool PerformStandUpAction() override;
  bool PerformSitDownAction(word table, word chair, bool flag, const char* password) override;
  bool PerformBuyProperty(BYTE kind, const char* nickName, word index, word count) override;
  word GetSpaceTableId() override;
  word GetSpaceChairId(int table) override;
  word GetTotalTableCount() override { return m_TableFrame.GetTableCount(); }
  void OnGFGameReady() override;
  void OnGFGameClose(int exitCode) override;
  void SetClientKernelSink(IClientKernelSink* sink) override;
  bool SendUserReady(void* data, word size) override;
  bool GFSendData(int main, int sub, void* data, int size) override;

  void SetServerAttribute(CGameServerItem* server, word connectWord, dword connectDword);
  word GetMeChairID();
  dword GetActiveUserCount() { return m_pUserManager->GetActiveUserCount(); }
  // The n-th active room user, or null past the last.
  IClientUserItem* EnumUserItem(word index) { return m_pUserManager->EnumUserItem(index); }
  bool GetTableLockState(int table);
  bool GetTableGameState(int table);
  bool SendLogonPacket();
  bool SendUserRulePacket() { return true; }
  bool SendLookonPacket(word, word) { return true; }
  bool SendSitDownPacket(word table, word chair, const char* password);
  bool SendStandUpPacket(word table, word chair, BYTE forceLeave);
  bool SendExpressionPacket(dword, word) { return true; }
  bool SendUserChatPacket(dword, const char*, dword) { return true; }
  bool FindGameTable(tagFindTable& find);
  bool IsInGame();
  bool BackKey();
  void restSeverState();

  BYTE GetGameStatus() const { return m_cbGameStatus; }
  void SetGameStatus(BYTE status) { m_cbGameStatus = status; }
  bool IsGameOptionSent() const { return m_bGameOptionSent; }
  CTableViewFrame& GetTableFrame() { return m_TableFrame; }
  word GetRequestTableID() const { return m_wReqTableID; }
  word GetRequestChairID() const { return m_wReqChairID; }
  word GetFindTableID() const { return m_wFindTableID; }
  const CMD_GR_Match_Fee& GetMatchFee() const { return m_MatchFee; }

  // ISocketEngineSink
  void onEventTCPSocketLink() override;
  void onEventTCPSocketShut() override;
  void onEventTCPSocketError(int code) override;
  bool onEventTCPSocketRead(int main, int sub, void* data, int size) override;
  bool onEventTCPHeartTick() override;

  // IUserManagerSink
  void OnUserItemAcitve(IClientUserItem* item) override;
  void OnUserItemDelete(IClientUserItem* item) override;
  void OnUserFaceUpdate(IClientUserItem* item) override;
  void OnUserItemUpdate(IClientUserItem* item, const tagUserScore& previous) override;
  void OnUserItemUpdate(IClientUserItem* item, const tagUserStatus& previous) override;
  void OnUserItemUpdate(IClientUserItem* item, const tagUserAttrib& previous) override;

 private:
  // Room messages by main command.
  bool OnSocketMainLogon(int sub, const uint8_t* data, int size);
  bool OnSocketMainConfig(int sub, const uint8_t* data, int size);
  bool OnSocketMainUser(int sub, const uint8_t* data, int size);
  bool OnSocketMainStatus(int sub, const uint8_t* data, int size);
  bool OnSocketMainMatch(int sub, const uint8_t* data, int size);
  bool OnSocketMainPrivate(int sub, const uint8_t* data, int size);
  bool OnSocketMainGameFrame(int main, int sub, void* data, int size);
  bool OnSocketMainSystem(int sub, const uint8_t* data, int size);

  bool OnSocketSubLogonFailure(const uint8_t* data, int size);
  bool OnSocketSubLogonFinish();
  bool OnSocketSubUpdateNotify(const uint8_t* data, int size);
  bool OnSocketSubConfigServer(const uint8_t* data, int size);
  bool OnSocketSubUserEnter(const uint8_t* data, int size);
  bool OnSocketSubUserScore(const uint8_t* data, int size);
  bool OnSocketSubUserStatus(const uint8_t* data, int size);
  bool OnSocketSubRequestFailure(const uint8_t* data, int size);
  bool OnSocketSubSystemMessage(const uint8_t* data, int size);
  bool OnSocketSubGameFrame(int sub, void* data, int size);

  bool isAtMyTable(word table) const;
  bool notifyUserInOut() const;
  void updateOnlineCount();

  ISocketEngine* m_pSocketEngine;
  CPlazaUserManager* m_pUserManager;
  CTableViewFrame m_TableFrame;
  IClientUserItem* m_pMeUserItem = nullptr;
  enServiceStatus m_ServiceStatus = ServiceStatus_Unknow;
  BYTE m_cbGameStatus = 0;
  bool m_bGameOptionSent = false;
  bool m_bResetting = false;
  tagGameKind m_GameKind;
  tagGameServer m_GameServer;
  tagServerAttribute m_ServerAttribute;
  tagUserAttribute m_UserAttribute;
  word m_wReqTableID = INVALID_TABLE;
  word m_wReqChairID = INVALID_CHAIR;
  word m_wFindTableID = INVALID_TABLE;
  CMD_GR_Match_Fee m_MatchFee;
  ReplyDeadline m_kLogonDeadline{[this] { onEventTCPSocketError(kSocketErrorNoReply); }};

  IServerItemSink* m_pIServerItemSink = nullptr;
  IStringMessageSink* m_pIStringMessageSink = nullptr;
  IServerMatchSink* m_pIServerMatchSink = nullptr;
  IServerPrivateSink* m_pIServerPrivateSink = nullptr;
  IClientKernelSink* m_pIClientKernelSink = nullptr;
};
