// The room's users: the active user items (owned) and a pool of removed ones (owned,
// cleared, kept until the manager is destroyed, so a pointer to a user that left stays
// valid for the life of the connection object). Every change is reported to one sink
// (IUserManagerSink, the server item).
#pragma once

#include <vector>

#include "GameLib/Kernel/kernel/user/CClientUserItem.h"

class IUserManagerSink {
 public:
  virtual ~IUserManagerSink() = default;
  virtual void OnUserItemAcitve(IClientUserItem* item) = 0;
  virtual void OnUserItemDelete(IClientUserItem* item) = 0;
  virtual void OnUserFaceUpdate(IClientUserItem* item) = 0;
  virtual void OnUserItemUpdate(IClientUserItem* item, const tagUserScore& previous) = 0;
  virtual void OnUserItemUpdate(IClientUserItem* item, const tagUserStatus& previous) = 0;
  virtual void OnUserItemUpdate(IClientUserItem* item, const tagUserAttrib& previous) = 0;
};

class CPlazaUserManager {
 public:
  CPlazaUserManager() = default;
  virtual ~CPlazaUserManager();
  CPlazaUserManager(const CPlazaUserManager&) = delete;
  CPlazaUserManager& operator=(const CPlazaUserManager&) = delete;

  virtual bool SetUserManagerSink(IUserManagerSink* sink);
  virtual bool ResetUserItem();
  // False for an item that is not active (nothing changes).
  virtual bool DeleteUserItem(IClientUserItem* item);
  virtual IClientUserItem* ActiveUserItem(const tagUserInfo& userInfo, const tagCustomFaceInfo& faceInfo);
  virtual bool UpdateUserItemScore(IClientUserItem* item, const tagUserScore* score);
  virtual bool UpdateUserItemStatus(IClientUserItem* item, const tagUserStatus* status);
  virtual bool UpdateUserItemAttrib(IClientUserItem* item, const tagUserAttrib* attrib);
  virtual bool UpdateUserCustomFace(IClientUserItem* item, dword customID, const tagCustomFaceInfo& faceInfo);
  // The n-th active user, or null.
  virtual IClientUserItem* EnumUserItem(word index);
  virtual IClientUserItem* SearchUserByUserID(dword userID);
  virtual IClientUserItem* SearchUserByGameID(dword gameID);
  virtual IClientUserItem* SearchUserByNickName(const char* nickName);
  virtual dword GetActiveUserCount() const { return static_cast<dword>(m_UserItemActive.size()); }

 private:
  CClientUserItem* findActive(IClientUserItem* item);

  std::vector<CClientUserItem*> m_UserItemActive;
  std::vector<CClientUserItem*> m_UserItemStorage;
  IUserManagerSink* m_pIUserManagerSink = nullptr;
};
