// A room user as the rest of the client sees it (IClientUserItem), and the user-right
// bit tests (CUserRight). Words: the companion byte marks a friend (1) or a detested
// user; the import order sorts users for display (companion, member and master order).
#pragma once

#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"

class IClientUserItem {
 public:
  virtual ~IClientUserItem() = default;
  virtual int GetImportOrder() const = 0;
  virtual tagUserInfo* GetUserInfo() = 0;
  virtual tagCustomFaceInfo* GetCustomFaceInfo() = 0;
  virtual void* GetPropertyPackage() = 0;
  virtual word GetFaceID() const = 0;
  virtual dword GetCustomID() const = 0;
  virtual BYTE GetGender() const = 0;
  virtual dword GetUserID() const = 0;
  virtual dword GetGameID() const = 0;
  virtual dword GetGroupID() const = 0;
  virtual const char* GetNickName() const = 0;
  virtual const char* GetGroupName() const = 0;
  virtual const char* GetUnderWrite() const = 0;
  virtual dword GetUserExperience() const = 0;
  virtual dword GetUserLoveLiness() const = 0;
  virtual BYTE GetMemberOrder() const = 0;
  virtual BYTE GetMasterOrder() const = 0;
  virtual word GetTableID() const = 0;
  virtual word GetChairID() const = 0;
  virtual BYTE GetUserStatus() const = 0;
  virtual SCORE GetUserScore() const = 0;
  virtual SCORE GetUserGrade() const = 0;
  virtual SCORE GetUserInsure() const = 0;
  virtual dword GetUserWinCount() const = 0;
  virtual dword GetUserLostCount() const = 0;
  virtual dword GetUserDrawCount() const = 0;
  virtual dword GetUserFleeCount() const = 0;
  virtual dword GetUserPlayCount() const = 0;
  virtual float GetUserWinRate() const = 0;
  virtual float GetUserLostRate() const = 0;
  virtual float GetUserDrawRate() const = 0;
  virtual float GetUserFleeRate() const = 0;
  virtual BYTE GetUserCompanion() const = 0;
  virtual void SetUserCompanion(BYTE companion) = 0;
  virtual const char* GetUserNoteInfo() const = 0;
  virtual void SetUserNoteInfo(const char* note) = 0;
};

class CUserRight {
 public:
  static bool IsGameCheatUser(dword userRight) { return (userRight & 0x20000000u) != 0; }
  // The look-on right: granted while bit 1 is clear.
  static bool CanLookon(dword userRight) { return (userRight & 0x00000002u) == 0; }
};
