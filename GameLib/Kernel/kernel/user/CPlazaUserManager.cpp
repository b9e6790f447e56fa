/*
 * Keeps the room's users in two lists, active and storage, and moves item pointers between them
 * instead of freeing them. An arriving user takes an item from storage or a new one, updates write
 * into its record, and a leaving user's item goes back to storage. The update and delete
 * operations first check that the item is active, then tell the sink, if one is set. Searches look
 * only at the active list, in order of arrival.
 */
#include "GameLib/Kernel/kernel/user/CPlazaUserManager.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

// An item is in exactly one of the two lists, so each is deleted once. The sink is not told.
CPlazaUserManager::~CPlazaUserManager() {
  for (CClientUserItem* item : m_UserItemActive) delete item;
  for (CClientUserItem* item : m_UserItemStorage) delete item;
}

bool CPlazaUserManager::SetUserManagerSink(IUserManagerSink* sink) {
  m_pIUserManagerSink = sink;
  return true;
}

bool CPlazaUserManager::ResetUserItem() {
  std::vector<CClientUserItem*> leaving;
  // Emptying the active list before the callbacks means that a search made by the sink finds no
  // users, and the loop is not disturbed if the sink changes the list.
  leaving.swap(m_UserItemActive);
  for (CClientUserItem* item : leaving) {
    if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserItemDelete(item);
    m_UserItemStorage.push_back(item);
  }
  return true;
}

// Compares addresses only and never reads through the argument, so null or a pointer to a stored
// item simply gives null.
CClientUserItem* CPlazaUserManager::findActive(IClientUserItem* item) {
  auto it = std::find(m_UserItemActive.begin(), m_UserItemActive.end(), item);
  return it == m_UserItemActive.end() ? nullptr : *it;
}

bool CPlazaUserManager::DeleteUserItem(IClientUserItem* item) {
  CClientUserItem* user = findActive(item);
  if (!user) {
    KIV_ASSERT_FAIL("CPlazaUserManager::DeleteUserItem: not an active user");
    return false;
  }
  // Erasing keeps the order of the others but shifts their EnumUserItem indexes: after index 0 is
  // deleted, the former index 1 becomes 0.
  m_UserItemActive.erase(std::find(m_UserItemActive.begin(), m_UserItemActive.end(), user));
  m_UserItemStorage.push_back(user);
  // Told before the record is zeroed, so the sink can still read who left and from which table and
  // chair.
  if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserItemDelete(user);
  user->m_cbCompanion = 0;
  std::memset(&user->m_UserInfo, 0, sizeof user->m_UserInfo);
  return true;
}

IClientUserItem* CPlazaUserManager::ActiveUserItem(const tagUserInfo& userInfo, const tagCustomFaceInfo& faceInfo) {
  // A user ID already active reuses its item, so no duplicate arises and pointers held elsewhere
  // stay good; the sink gets the same activation call as for a new user. The cast holds because
  // the list contains only CClientUserItem objects.
  CClientUserItem* user = static_cast<CClientUserItem*>(SearchUserByUserID(userInfo.dwUserID));
  if (!user) {
    // Items of users who left are kept for reuse: a long session meets many users.
    if (m_UserItemStorage.empty()) {
      user = new CClientUserItem();
    } else {
      user = m_UserItemStorage.back();
      m_UserItemStorage.pop_back();
    }
    m_UserItemActive.push_back(user);
  }
  // A reused item may still carry the former user's companion byte and note, which the two record
  // copies below do not overwrite.
  user->m_cbCompanion = 0;
  std::memset(user->m_szUserNote, 0, sizeof user->m_szUserNote);
  std::memcpy(&user->m_UserInfo, &userInfo, sizeof userInfo);
  std::memcpy(&user->m_CustomFaceInfo, &faceInfo, sizeof faceInfo);
  if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserItemAcitve(user);
  return user;
}

bool CPlazaUserManager::UpdateUserItemScore(IClientUserItem* item, const tagUserScore* score) {
  CClientUserItem* user = findActive(item);
  if (!user || !score) return false;
  tagUserInfo& info = user->m_UserInfo;
  // Old values are saved before the overwrite because the sink reads the new ones from the item:
  // if the score goes from 500 to 800, previous.lScore is 500 and GetUserScore() gives 800.
  tagUserScore previous{};
  previous.lScore = info.lScore;
  previous.lGrade = info.lGrade;
  previous.lInsure = info.lInsure;
  previous.dwWinCount = info.dwWinCount;
  previous.dwLostCount = info.dwLostCount;
  previous.dwDrawCount = info.dwDrawCount;
  previous.dwFleeCount = info.dwFleeCount;
  previous.dwExperience = info.dwExperience;
  previous.lLoveLiness = info.lLoveLiness;
  info.lScore = score->lScore;
  info.lInsure = score->lInsure;
  info.dwWinCount = score->dwWinCount;
  info.dwLostCount = score->dwLostCount;
  info.dwDrawCount = score->dwDrawCount;
  info.dwFleeCount = score->dwFleeCount;
  info.dwExperience = score->dwExperience;
  if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserItemUpdate(user, previous);
  return true;
}

bool CPlazaUserManager::UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus* status) {
  CClientUserItem* user = findActive(item);
  if (!user || !status) return false;
  tagUserInfo& info = user->m_UserInfo;
  // Lets the sink compare the old table and chair with the new ones, for instance to see which
  // seat was vacated.
  const tagUserStatus previous{info.wTableID, info.wChairID, info.cbUserStatus};
  info.wTableID = status->wTableID;
  info.wChairID = status->wChairID;
  info.cbUserStatus = status->cbUserStatus;
  engine::logDebug("CPlazaUserManager", "CPlazaUserManager::UpdateUserItemStatus\n");
  if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserItemUpdate(user, previous);
  return true;
}

bool CPlazaUserManager::UpdateUserItemAttrib(IClientUserItem* item, const tagUserAttrib* attrib) {
  CClientUserItem* user = findActive(item);
  if (!user || !attrib) return false;
  const tagUserAttrib previous{user->m_cbCompanion};
  user->m_cbCompanion = attrib->cbCompanion;
  // The type of previous selects the OnUserItemUpdate overload, here the one for attributes.
  if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserItemUpdate(user, previous);
  return true;
}

bool CPlazaUserManager::UpdateUserCustomFace(IClientUserItem* item, dword customID, const tagCustomFaceInfo& faceInfo) {
  CClientUserItem* user = findActive(item);
  if (!user) return false;
  user->m_UserInfo.dwCustomID = customID;
  std::memcpy(&user->m_CustomFaceInfo, &faceInfo, sizeof faceInfo);
  if (m_pIUserManagerSink) m_pIUserManagerSink->OnUserFaceUpdate(user);
  return true;
}

IClientUserItem* CPlazaUserManager::EnumUserItem(word index) {
  return index < m_UserItemActive.size() ? m_UserItemActive[index] : nullptr;
}

IClientUserItem* CPlazaUserManager::SearchUserByUserID(dword userID) {
  for (CClientUserItem* item : m_UserItemActive)
    if (item->m_UserInfo.dwUserID == userID) return item;
  return nullptr;
}

IClientUserItem* CPlazaUserManager::SearchUserByGameID(dword gameID) {
  for (CClientUserItem* item : m_UserItemActive)
    if (item->m_UserInfo.dwGameID == gameID) return item;
  return nullptr;
}

IClientUserItem* CPlazaUserManager::SearchUserByNickName(const char* nickName) {
  if (!nickName) return nullptr;
  // The comparison is by bytes and case-sensitive. The length test refuses a name that would fill
  // the whole field or more, since strncmp alone would accept a longer name that agrees only in
  // its first bytes.
  for (CClientUserItem* item : m_UserItemActive)
    if (std::strncmp(item->m_UserInfo.szNickName, nickName, sizeof item->m_UserInfo.szNickName) == 0 &&
        std::strlen(nickName) < sizeof item->m_UserInfo.szNickName)
      return item;
  return nullptr;
}
