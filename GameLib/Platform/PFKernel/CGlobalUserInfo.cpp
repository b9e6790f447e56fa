/*
 * Holds the player's record for the process and forwards its changes to one observer. The
 * constructor registers the first object in a file-level pointer that GetInstance reads. The
 * observer is also file-level, so it belongs to no object and resetting the data leaves it set.
 */
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"

#include <cstring>

#include "engine/core/log.h"

namespace {

CGlobalUserInfo* m_pGlobalUserInfo = nullptr;
GlobalUserInfoSink* m_pSink = nullptr;

}  // namespace

// The process-wide record, created when the program loads.
static CGlobalUserInfo gGlobalUserInfo;

CGlobalUserInfo::CGlobalUserInfo() {
  std::memset(&m_GlobalUserData, 0, sizeof m_GlobalUserData);
  std::memset(&m_IndividualUserData, 0, sizeof m_IndividualUserData);
  std::memset(&m_UserInsureInfo, 0, sizeof m_UserInsureInfo);
  // The records are zeroed before this check, so even a refused second object holds no
  // indeterminate values.
  if (!KIV_CHECK(m_pGlobalUserInfo == nullptr, "m_pGlobalUserInfo==0")) return;
  m_pGlobalUserInfo = this;
}

CGlobalUserInfo::~CGlobalUserInfo() {
  // Only the registered object clears the pointer; destroying a refused one leaves the first
  // reachable.
  if (m_pGlobalUserInfo == this) m_pGlobalUserInfo = nullptr;
}

CGlobalUserInfo* CGlobalUserInfo::GetInstance() { return m_pGlobalUserInfo ? m_pGlobalUserInfo : &gGlobalUserInfo; }

// Does not notify the observer, unlike the setters.
void CGlobalUserInfo::ResetUserInfoData() {
  std::memset(&m_GlobalUserData, 0, sizeof m_GlobalUserData);
  std::memset(&m_IndividualUserData, 0, sizeof m_IndividualUserData);
}

// Notifies even when the value is unchanged; writes made through GetGlobalUserData() notify
// nobody.
void CGlobalUserInfo::setUserScore(long long score) {
  m_GlobalUserData.lUserScore = score;
  upPlayerInfo();
}

void CGlobalUserInfo::setUserInsure(long long insure) {
  m_GlobalUserData.lUserInsure = insure;
  upPlayerInfo();
}

void CGlobalUserInfo::setNickName(const std::string& name) {
  wire::copyTextField(m_GlobalUserData.szNickName, name, wire::TextEncoding::Utf8);
  upPlayerInfo();
}

void CGlobalUserInfo::setAccounts(const std::string& accounts) {
  wire::copyTextField(m_GlobalUserData.szAccounts, accounts, wire::TextEncoding::Utf8);
  upPlayerInfo();
}

void CGlobalUserInfo::setSink(GlobalUserInfoSink* sink) { m_pSink = sink; }

GlobalUserInfoSink* CGlobalUserInfo::getSink() { return m_pSink; }

void CGlobalUserInfo::upPlayerInfo() {
  if (m_pSink) m_pSink->upPlayerInfo();
}

void CGlobalUserInfo::LoginSucess() {
  if (m_pSink) m_pSink->LoginSucess();
}
