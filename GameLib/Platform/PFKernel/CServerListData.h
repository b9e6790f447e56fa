// The server list for the whole process: game types, kinds and servers by id (each
// map owns its items), filled by the login mission, read by the room client and the
// private-room flow, with one observer (IServerListDataSink, not owned) told of every
// insert, update, delete and finish. Inserting a record whose id is known copies it
// over the item (an update); a server item is linked to its kind item at every insert.
// shared() creates the list on first use, purge() destroys it. Main thread only.
// Depends on CGameListItem.h.
#pragma once

#include <cstddef>
#include <map>

#include "GameLib/Platform/PFKernel/CGameListItem.h"

class IServerListDataSink {
 public:
  virtual ~IServerListDataSink() = default;
  virtual void OnGameItemFinish() {}
  virtual void OnGameKindFinish(word wKindID) { (void)wKindID; }
  virtual void OnGameItemUpdateFinish() {}
  virtual void OnGameItemInsert(CGameListItem* pGameListItem) { (void)pGameListItem; }
  virtual void OnGameItemUpdate(CGameListItem* pGameListItem) { (void)pGameListItem; }
  virtual void OnGameItemDelete(CGameListItem* pGameListItem) { (void)pGameListItem; }
};

typedef std::map<word, CGameTypeItem*> CGameTypeItemMap;
typedef std::map<word, CGameKindItem*> CGameKindItemMap;
typedef std::map<word, CGameServerItem*> CGameServerItemMap;

class CServerListData {
 public:
  static CServerListData* shared();
  static void purge();

  void SetServerListDataSink(IServerListDataSink* sink) { m_pIServerListDataSink = sink; }

  bool InsertGameType(tagGameType* pGameType);
  bool InsertGameKind(tagGameKind* pGameKind);
  bool InsertGameServer(tagGameServer* pGameServer);

  bool DeleteGameType(word wTypeID);
  bool DeleteGameKind(word wKindID);
  bool DeleteGameServer(word wServerID);

  CGameTypeItem* SearchGameType(word wTypeID);
  CGameKindItem* SearchGameKind(word wKindID);
  CGameServerItem* SearchGameServer(word wServerID);

  // Stores the count in the server's record and reports an update; unknown ids are ignored.
  void SetServerOnLineCount(word wServerID, dword dwOnLineCount);
  void SetServerOnLineFinish();
  void OnEventListFinish();
  void OnEventKindFinish(word wKindID);

  // Of the servers of the kind whose type equals wServerType (any type for 0xFFFF),
  // the one with the smallest online count; the first in ascending id wins a tie.
  CGameServerItem* getGameServerByKind(word wKindID, word wServerType);

  // Walks the servers in ascending id; null at the end.
  CGameServerItemMap::iterator GetServerItemMapBegin() { return m_GameServerItemMap.begin(); }
  CGameServerItem* EmunGameServerItem(CGameServerItemMap::iterator& it);

  size_t GetGameTypeCount() const { return m_GameTypeItemMap.size(); }
  size_t GetGameKindCount() const { return m_GameKindItemMap.size(); }
  size_t GetGameServerCount() const { return m_GameServerItemMap.size(); }

 private:
  CServerListData() = default;
  ~CServerListData();
  void raiseInsertOrUpdate(CGameListItem* item, bool inserted);

  CGameTypeItemMap m_GameTypeItemMap;
  CGameKindItemMap m_GameKindItemMap;
  CGameServerItemMap m_GameServerItemMap;
  IServerListDataSink* m_pIServerListDataSink = nullptr;
};
