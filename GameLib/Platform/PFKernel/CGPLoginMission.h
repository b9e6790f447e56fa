// The login mission: logs the player on to the login server (or registers the
// account) and receives the game server list. The logon scene fills the request
// records and hears the results through IGPLoginMissionSink.
// Conversation: connect; on link send the pending request (main 1, sub 2 logon or
// sub 3 registration; its password is kept in the player record); the server answers
// 101 (failure) or 100 (success, stored in the player record), then the list (main 2:
// kinds, servers, match details, 200 finish), then 102 (finish, which disconnects).
// Malformed replies (too short, a text without terminator inside the payload, a list
// that is not a whole number of records) and unknown commands are refused, which
// closes the connection and is reported as onGPError(-2). A server that leaves the
// conversation waiting past the logon time-out (the "LogonTimeout" setting, 10 s by
// default; silent, or half a packet) is disconnected and reported as onGPError(-3).
// Main thread only.
// Depends on CSocketMission, the logon and list records, CGlobalUserInfo,
// CServerListData, utility::a_u8 and bridge::JniFun (web view for update notices).
#pragma once

#include "GameLib/Kernel/network/CSocketMission.h"
#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "GameLib/Platform/PFDefine/msg/CMD_ServerList.h"

class IGPLoginMissionSink {
 public:
  virtual ~IGPLoginMissionSink() = default;
  virtual void onGPLoginSuccess() {}
  virtual void onGPLoginComplete() {}
  // Never raised by this mission (the update notice opens the web view).
  virtual void onGPUpdateNotify(unsigned char cbMustUpdate, const char* szDescription) {
    (void)cbMustUpdate;
    (void)szDescription;
  }
  // Text in UTF-8.
  virtual void onGPLoginFailure(unsigned int iErrorCode, const char* szDescription) {
    (void)iErrorCode;
    (void)szDescription;
  }
  virtual void onGPError(int errorCode) { (void)errorCode; }
};

class CGPLoginMission : public CSocketMission {
 public:
  enum PendingKind : BYTE { kNone = 0, kLoginAccount = 1, kRegister = 3 };

  CGPLoginMission(const char* address, int port, ISocketEngine* engine = nullptr);

  void setMissionSink(IGPLoginMissionSink* sink) { m_pIGPLoginMissionSink = sink; }
  IGPLoginMissionSink* getMissionSink() const { return m_pIGPLoginMissionSink; }

  void loginAccount(const CMD_GP_LogonAccounts& account);
  void registerServer(const CMD_GP_RegisterAccounts& account);
  BYTE getPendingKind() const { return m_cbMissionType; }

  void onEventTCPSocketLink() override;
  void onEventTCPSocketShut() override;
  void onEventTCPSocketError(int errorCode) override;
  bool onEventTCPSocketRead(int main, int sub, void* data, int dataSize) override;

 private:
  void sendLoginAccount();
  void sendRegisterPacket();

  bool onSocketMainLogon(int sub, const uint8_t* data, int size);
  bool onSocketSubLogonSuccess(const uint8_t* data, int size);
  bool onSocketSubLogonFailure(const uint8_t* data, int size);
  bool onSocketSubLogonFinish();
  bool onSocketSubMatchSignupInfo(const uint8_t* data, int size);
  bool onSocketSubUpdateNotify(const uint8_t* data, int size);

  bool onSocketMainServerList(int sub, const uint8_t* data, int size);
  bool onSocketListKind(const uint8_t* data, int size);
  bool onSocketListServer(const uint8_t* data, int size);
  bool onSocketListMatch(const uint8_t* data, int size);

  IGPLoginMissionSink* m_pIGPLoginMissionSink = nullptr;
  BYTE m_cbMissionType = kNone;
  CMD_GP_LogonAccounts m_kLogonAccounts;
  CMD_GP_RegisterAccounts m_kRegisterAccounts;
};
