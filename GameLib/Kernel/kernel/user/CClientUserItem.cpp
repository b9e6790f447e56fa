/*
 * Fills a room user's record with zeros at construction and works out the values not stored in it:
 * display order, games played and percentage rates.
 */
#include "GameLib/Kernel/kernel/user/CClientUserItem.h"

#include <cstring>

#include "GameLib/Platform/PFDefine/RecordIO.h"

CClientUserItem::CClientUserItem() : m_cbCompanion(0) {
  std::memset(&m_UserInfo, 0, sizeof m_UserInfo);
  std::memset(&m_CustomFaceInfo, 0, sizeof m_CustomFaceInfo);
  std::memset(m_szUserNote, 0, sizeof m_szUserNote);
}

int CClientUserItem::GetImportOrder() const {
  int order = m_cbCompanion == 1 ? 1000 : 0;
  // Companion 1, member order 2 and master order 1 give 1000 + 200 + 10000 = 11200.
  return order + 100 * m_UserInfo.cbMemberOrder + 10000 * m_UserInfo.cbMasterOrder;
}

dword CClientUserItem::GetUserPlayCount() const {
  return m_UserInfo.dwWinCount + m_UserInfo.dwLostCount + m_UserInfo.dwDrawCount + m_UserInfo.dwFleeCount;
}

float CClientUserItem::rate(dword count) const {
  const dword played = GetUserPlayCount();
  // Three wins in 12 games give 25.0; the zero test avoids dividing by zero for a new user.
  return played == 0 ? 0.0f : static_cast<float>(count) * 100.0f / static_cast<float>(played);
}

void CClientUserItem::SetUserNoteInfo(const char* note) {
  wire::copyTextField(m_szUserNote, note, note ? std::strlen(note) : 0, wire::TextEncoding::Utf8);
}
