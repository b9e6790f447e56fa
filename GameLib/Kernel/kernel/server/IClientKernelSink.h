// The game scene as the server item sees it: game-frame messages, the users of the
// own table, the private-room state and table talk. Every operation does nothing (or
// answers false) unless overridden; payloads are valid only during the call.
#pragma once

#include "GameLib/Kernel/kernel/user/IClientUserItem.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"

class CGameServerItem;

class IClientKernelSink {
 public:
  virtual ~IClientKernelSink() = default;
  virtual void clearInfo() {}
  virtual bool SetupGameClient() { return true; }
  virtual void ResetGameClient() {}
  virtual void CloseGameClient() {}
  virtual bool IsInGame() { return false; }
  virtual bool OnGFTableMessage(const char*) { return true; }
  virtual bool OnGFMatchInfo(tagMatchInfo*) { return true; }
  virtual bool OnGFMatchWaitTips(tagMatchWaitTip*) { return true; }
  virtual bool OnGFMatchResult(tagMatchResult*) { return true; }
  virtual void OnEventLookonMode(void*, int) {}
  virtual bool OnEventSceneMessage(unsigned char, bool, void*, int) { return true; }
  virtual bool OnEventGameMessage(int, void*, int) { return true; }
  virtual void OnEventUserEnter(IClientUserItem*, bool) {}
  virtual void OnEventUserLeave(IClientUserItem*, bool) {}
  virtual void OnEventUserScore(IClientUserItem*, bool) {}
  virtual void OnEventUserStatus(IClientUserItem*, bool) {}
  virtual void OnEventUserAttrib(IClientUserItem*, bool) {}
  virtual void OnEventCustomFace(IClientUserItem*, bool) {}
  virtual void OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info*) {}
  virtual void OnSocketSubPrivateEnd(CMD_GF_Private_End_Info*) {}
  virtual void OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info*) {}
  virtual void RevTalk(void*, int) {}
  virtual bool BackKey() { return false; }
  virtual void OnGameServerItem(CGameServerItem*) {}
};
