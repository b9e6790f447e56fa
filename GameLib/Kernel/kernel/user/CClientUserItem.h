// One room user's record: the user record, a custom face record kept zero, an empty
// property package, the companion byte and a note. Owned by CPlazaUserManager.
#pragma once

#include "GameLib/Kernel/kernel/user/IClientUserItem.h"

// Mostly plain reads of m_UserInfo, so a getter shows whatever CPlazaUserManager last copied in.
// The manager reuses these objects for other users, so a kept pointer may later describe someone
// else; compare the user ID before relying on it.
class CClientUserItem : public IClientUserItem {
 public:
  CClientUserItem();

  int GetImportOrder() const override;
  // Hands out the live record, not a copy: a write through this pointer changes the user without
  // any sink being told.
  tagUserInfo* GetUserInfo() override { return &m_UserInfo; }
  tagCustomFaceInfo* GetCustomFaceInfo() override { return &m_CustomFaceInfo; }
  // Always null here, so callers must test the result before using it.
  void* GetPropertyPackage() override { return nullptr; }
  word GetFaceID() const override { return m_UserInfo.wFaceID; }
  dword GetCustomID() const override { return m_UserInfo.dwCustomID; }
  BYTE GetGender() const override { return m_UserInfo.cbGender; }
  dword GetUserID() const override { return m_UserInfo.dwUserID; }
  dword GetGameID() const override { return m_UserInfo.dwGameID; }
  dword GetGroupID() const override { return m_UserInfo.dwGroupID; }
  // Points into the record, so the text changes when the item is updated or reused; copy it to
  // keep it.
  const char* GetNickName() const override { return m_UserInfo.szNickName; }
  const char* GetGroupName() const override { return m_UserInfo.szGroupName; }
  const char* GetUnderWrite() const override { return m_UserInfo.szUnderWrite; }
  dword GetUserExperience() const override { return m_UserInfo.dwExperience; }
  dword GetUserLoveLiness() const override { return m_UserInfo.lLoveLiness; }
  BYTE GetMemberOrder() const override { return m_UserInfo.cbMemberOrder; }
  BYTE GetMasterOrder() const override { return m_UserInfo.cbMasterOrder; }
  word GetTableID() const override { return m_UserInfo.wTableID; }
  word GetChairID() const override { return m_UserInfo.wChairID; }
  BYTE GetUserStatus() const override { return m_UserInfo.cbUserStatus; }
  SCORE GetUserScore() const override { return m_UserInfo.lScore; }
  SCORE GetUserGrade() const override { return m_UserInfo.lGrade; }
  SCORE GetUserInsure() const override { return m_UserInfo.lInsure; }
  dword GetUserWinCount() const override { return m_UserInfo.dwWinCount; }
  dword GetUserLostCount() const override { return m_UserInfo.dwLostCount; }
  dword GetUserDrawCount() const override { return m_UserInfo.dwDrawCount; }
  dword GetUserFleeCount() const override { return m_UserInfo.dwFleeCount; }
  dword GetUserPlayCount() const override;
  // The four rates share one divisor, the sum of won, lost, drawn and fled games, and are
  // percentages from 0 to 100 rather than fractions.
  float GetUserWinRate() const override { return rate(m_UserInfo.dwWinCount); }
  float GetUserLostRate() const override { return rate(m_UserInfo.dwLostCount); }
  float GetUserDrawRate() const override { return rate(m_UserInfo.dwDrawCount); }
  float GetUserFleeRate() const override { return rate(m_UserInfo.dwFleeCount); }
  BYTE GetUserCompanion() const override { return m_cbCompanion; }
  // Sets the byte silently; CPlazaUserManager::UpdateUserItemAttrib is the path that also reports
  // the change.
  void SetUserCompanion(BYTE companion) override { m_cbCompanion = companion; }
  const char* GetUserNoteInfo() const override { return m_szUserNote; }
  void SetUserNoteInfo(const char* note) override;

  // Public because CPlazaUserManager writes the record directly, copying and clearing it as raw
  // bytes; it must stay plain data.
  tagUserInfo m_UserInfo;
  tagCustomFaceInfo m_CustomFaceInfo;
  BYTE m_cbCompanion;
  // The extra byte leaves room for the terminating zero.
  char m_szUserNote[LEN_GR_USER_NOTE + 1];

 private:
  float rate(dword count) const;
};
