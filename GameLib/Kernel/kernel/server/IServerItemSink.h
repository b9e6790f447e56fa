// The sinks the server item reports to, each doing nothing unless overridden:
//   IServerItemSink     the game manager: logon, configuration, users, close, errors;
//   IStringMessageSink  the game manager's texts (texts from the server are GBK; the
//                       sink converts them);
//   IServerMatchSink    match rooms (no operations are raised by this client);
//   IServerPrivateSink  the private-room scene.
#pragma once

#include <string>

#include "GameLib/Kernel/kernel/user/IClientUserItem.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"

class IServerItemSink {
 public:
  virtual ~IServerItemSink() = default;
  virtual void onGRRequestFailure(const std::string&) {}
  virtual void OnGRLogonSuccess(void*, int) {}
  virtual void OnGRLogonFailure(long, const std::string&) {}
  virtual void OnGRLogonFinish() {}
  virtual void OnGRUpdateNotify(unsigned char, const std::string&) {}
  virtual void OnGRConfigColumn() {}
  virtual void OnGRConfigServer() {}
  virtual void OnGRConfigProperty() {}
  virtual void OnGRConfigUserRight() {}
  virtual void OnGRConfigFinish() {}
  virtual void OnGRUserEnter(IClientUserItem*) {}
  virtual void OnGRUserUpdate(IClientUserItem*) {}
  virtual void OnGRUserDelete(IClientUserItem*) {}
  virtual void OnGFUserInvite(const std::string&) {}
  virtual void OnGFUserInviteFailure(const std::string&) {}
  virtual void OnGFServerClose(const std::string&) {}
  virtual bool CreateKernel() { return false; }
  virtual bool StartGame() { return false; }
  virtual void HeartTick() {}
  virtual void onEventTCPSocketError(int) {}
};

class IStringMessageSink {
 public:
  virtual ~IStringMessageSink() = default;
  virtual bool InsertUserEnter(const char*) { return true; }
  virtual bool InsertUserLeave(const char*) { return true; }
  virtual bool InsertUserOffLine(const char*) { return true; }
  virtual bool InsertNormalString(const char*) { return true; }
  virtual bool InsertSystemString(const char*) { return true; }
  virtual bool InsertSystemStringScript(const char*) { return true; }
  virtual bool InsertPromptString(const char*, int) { return true; }
  virtual bool InsertGladString(const char*, const char*, const char*, unsigned int, unsigned int, unsigned int) {
    return true;
  }
};

class IServerMatchSink {
 public:
  virtual ~IServerMatchSink() = default;
};

class IServerPrivateSink {
 public:
  virtual ~IServerPrivateSink() = default;
  virtual void OnSocketSubPrivateInfo(CMD_GR_Private_Info*) {}
  virtual void OnSocketSubPrivateCreateSuceess(CMD_GR_Create_Private_Sucess*) {}
  virtual void OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info*) {}
  virtual void OnSocketSubPrivateEnd(CMD_GF_Private_End_Info*) {}
  virtual void OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info*) {}
};
