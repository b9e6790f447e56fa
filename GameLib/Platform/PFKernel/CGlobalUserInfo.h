// The logged-on player's record for the whole process: the global user data, the
// individual data and the insure totals, with one observer (GlobalUserInfoSink) told
// when the player's data changed and when a logon completed. One object exists,
// created when the program loads; GetInstance() returns it. A second construction is
// a failed assertion ("m_pGlobalUserInfo==0") and leaves the first in place.
// Setters write their field (cut to fit) and then tell the observer.
// Main thread only. Depends on GlobalUserData.h and engine/core/log.h.
#pragma once

#include <string>

#include "GameLib/Platform/PFKernel/GlobalUserData.h"

class GlobalUserInfoSink {
 public:
  virtual ~GlobalUserInfoSink() = default;
  virtual void upPlayerInfo() {}
  virtual void LoginSucess() {}
};

class CGlobalUserInfo {
 public:
  CGlobalUserInfo();
  ~CGlobalUserInfo();
  CGlobalUserInfo(const CGlobalUserInfo&) = delete;
  CGlobalUserInfo& operator=(const CGlobalUserInfo&) = delete;

  static CGlobalUserInfo* GetInstance();

  tagGlobalUserData* GetGlobalUserData() { return &m_GlobalUserData; }
  tagIndividualUserData* GetIndividualUserData() { return &m_IndividualUserData; }
  tagUserInsureInfo* GetUserInsureInfo() { return &m_UserInsureInfo; }
  // Zeroes the global user data and the individual data (not the insure totals).
  void ResetUserInfoData();

  dword getUserID() const { return m_GlobalUserData.dwUserID; }
  dword getSpreaderID() const { return m_GlobalUserData.dwSpreaderID; }
  const char* getAccounts() const { return m_GlobalUserData.szAccounts; }
  const char* getNickName() const { return m_GlobalUserData.szNickName; }
  const char* getPassword() const { return m_GlobalUserData.szPassword; }
  const char* getUserIP() const { return m_GlobalUserData.szUserIP; }
  const char* getUserChannel() const { return m_GlobalUserData.szUserChannel; }
  const char* getHeadHttp() const { return m_GlobalUserData.szHeadHttp; }
  const char* getUserGps() const { return m_GlobalUserData.szUserGps; }  // GBK
  const char* getPhoneNumber() const { return m_IndividualUserData.szMobilePhone; }
  SCORE getUserScore() const { return m_GlobalUserData.lUserScore; }
  SCORE getUserInsure() const { return m_GlobalUserData.lUserInsure; }
  BYTE getGender() const { return m_GlobalUserData.cbGender; }

  void setUserScore(long long score);
  void setUserInsure(long long insure);
  void setNickName(const std::string& name);
  void setAccounts(const std::string& accounts);

  // The one observer (null removes it); not owned.
  static void setSink(GlobalUserInfoSink* sink);
  static GlobalUserInfoSink* getSink();
  // Forward to the observer when one is set.
  static void upPlayerInfo();
  static void LoginSucess();

 private:
  tagGlobalUserData m_GlobalUserData;
  tagIndividualUserData m_IndividualUserData;
  tagUserInsureInfo m_UserInsureInfo;
};
