/*
 * Keeps the types, kinds and servers in three maps and reports changes to one observer. An insert
 * goes through storeRecord(), which copies the record into a new or known item, and then through
 * raiseInsertOrUpdate(). A delete tells the observer first and destroys the item afterwards. Item
 * pointers handed out by the search methods stay valid across updates, because the item is reused,
 * and end with the delete of that id or with purge().
 */
#include "GameLib/Platform/PFKernel/CServerListData.h"

#include <cstring>

namespace {

CServerListData* gServerListData = nullptr;

// Copies the record over a known item or makes a new one; true when made.
template <class Map, class Item, class Record>
bool storeRecord(Map& map, word id, const Record& record, Record Item::*field, Item*& out) {
  auto it = map.find(id);
  // This must be settled before map[id] below adds the entry, or a new id would look like a known
  // one.
  bool inserted = it == map.end();
  out = inserted ? (map[id] = new Item()) : it->second;
  // Only the record is overwritten. On an update of a server, its match details and signed-up flag
  // therefore survive.
  std::memcpy(&(out->*field), &record, sizeof record);
  return inserted;
}

template <class Map>
void destroyAll(Map& map) {
  for (auto& entry : map) delete entry.second;
  map.clear();
}

}  // namespace

CServerListData* CServerListData::shared() {
  if (!gServerListData) gServerListData = new CServerListData();
  return gServerListData;
}

void CServerListData::purge() {
  delete gServerListData;
  gServerListData = nullptr;
}

CServerListData::~CServerListData() {
  // Servers go first because they point to kind items. The observer is not told of these
  // deletions.
  destroyAll(m_GameServerItemMap);
  destroyAll(m_GameKindItemMap);
  destroyAll(m_GameTypeItemMap);
}

// Called once the item is complete, since the observer may read it during the call.
void CServerListData::raiseInsertOrUpdate(CGameListItem* item, bool inserted) {
  if (!m_pIServerListDataSink) return;
  if (inserted) m_pIServerListDataSink->OnGameItemInsert(item);
  else m_pIServerListDataSink->OnGameItemUpdate(item);
}

bool CServerListData::InsertGameType(tagGameType* pGameType) {
  if (!pGameType) return false;
  CGameTypeItem* item = nullptr;
  bool inserted = storeRecord(m_GameTypeItemMap, pGameType->wTypeID, *pGameType, &CGameTypeItem::m_GameType, item);
  raiseInsertOrUpdate(item, inserted);
  return true;
}

bool CServerListData::InsertGameKind(tagGameKind* pGameKind) {
  if (!pGameKind) return false;
  CGameKindItem* item = nullptr;
  bool inserted = storeRecord(m_GameKindItemMap, pGameKind->wKindID, *pGameKind, &CGameKindItem::m_GameKind, item);
  raiseInsertOrUpdate(item, inserted);
  return true;
}

bool CServerListData::InsertGameServer(tagGameServer* pGameServer) {
  if (!pGameServer) return false;
  CGameServerItem* item = nullptr;
  bool inserted =
      storeRecord(m_GameServerItemMap, pGameServer->wServerID, *pGameServer, &CGameServerItem::m_GameServer, item);
  // Linked before the observer is told, so it can reach the kind through the item. The search is
  // repeated on an update because the new record may name another kind.
  item->m_pGameKindItem = SearchGameKind(pGameServer->wKindID);
  raiseInsertOrUpdate(item, inserted);
  return true;
}

bool CServerListData::DeleteGameType(word wTypeID) {
  auto it = m_GameTypeItemMap.find(wTypeID);
  if (it == m_GameTypeItemMap.end()) return false;
  // The item is still in the map and alive during this call. The observer must not delete the same
  // id from here, because the iterator is used again below, and must not keep the pointer.
  if (m_pIServerListDataSink) m_pIServerListDataSink->OnGameItemDelete(it->second);
  delete it->second;
  m_GameTypeItemMap.erase(it);
  return true;
}

bool CServerListData::DeleteGameKind(word wKindID) {
  auto it = m_GameKindItemMap.find(wKindID);
  if (it == m_GameKindItemMap.end()) return false;
  // During this call the servers of the kind still point to the item; their links are cleared only
  // afterwards, before the item is destroyed.
  if (m_pIServerListDataSink) m_pIServerListDataSink->OnGameItemDelete(it->second);
  // Servers of this kind must not keep a pointer to the destroyed item.
  for (auto& entry : m_GameServerItemMap)
    if (entry.second->m_pGameKindItem == it->second) entry.second->m_pGameKindItem = nullptr;
  delete it->second;
  m_GameKindItemMap.erase(it);
  return true;
}

bool CServerListData::DeleteGameServer(word wServerID) {
  auto it = m_GameServerItemMap.find(wServerID);
  if (it == m_GameServerItemMap.end()) return false;
  if (m_pIServerListDataSink) m_pIServerListDataSink->OnGameItemDelete(it->second);
  delete it->second;
  m_GameServerItemMap.erase(it);
  return true;
}

CGameTypeItem* CServerListData::SearchGameType(word wTypeID) {
  auto it = m_GameTypeItemMap.find(wTypeID);
  return it == m_GameTypeItemMap.end() ? nullptr : it->second;
}

CGameKindItem* CServerListData::SearchGameKind(word wKindID) {
  auto it = m_GameKindItemMap.find(wKindID);
  return it == m_GameKindItemMap.end() ? nullptr : it->second;
}

CGameServerItem* CServerListData::SearchGameServer(word wServerID) {
  auto it = m_GameServerItemMap.find(wServerID);
  return it == m_GameServerItemMap.end() ? nullptr : it->second;
}

void CServerListData::SetServerOnLineCount(word wServerID, dword dwOnLineCount) {
  CGameServerItem* item = SearchGameServer(wServerID);
  if (!item) return;
  item->m_GameServer.dwOnLineCount = dwOnLineCount;
  if (m_pIServerListDataSink) m_pIServerListDataSink->OnGameItemUpdate(item);
}

void CServerListData::SetServerOnLineFinish() {
  if (m_pIServerListDataSink) m_pIServerListDataSink->OnGameItemUpdateFinish();
}

void CServerListData::OnEventListFinish() {
  if (m_pIServerListDataSink) m_pIServerListDataSink->OnGameItemFinish();
}

void CServerListData::OnEventKindFinish(word wKindID) {
  if (m_pIServerListDataSink) m_pIServerListDataSink->OnGameKindFinish(wKindID);
}

// One pass over all servers keeps the least occupied match. With servers 3, 7 and 9 of the kind
// holding 5, 2 and 2 players, 3 is taken first, 7 replaces it, and 9 does not replace 7 because
// the comparison is strict. Null when nothing matches.
CGameServerItem* CServerListData::getGameServerByKind(word wKindID, word wServerType) {
  CGameServerItem* best = nullptr;
  for (auto& entry : m_GameServerItemMap) {
    const tagGameServer& server = entry.second->m_GameServer;
    if (server.wKindID != wKindID) continue;
    if (wServerType != INVALID_WORD && server.wServerType != wServerType) continue;
    if (!best || server.dwOnLineCount < best->m_GameServer.dwOnLineCount) best = entry.second;
  }
  return best;
}

// The iterator moves on before the item is returned, so the caller may delete that server and
// continue the walk: erasing a map entry leaves iterators to other entries valid.
CGameServerItem* CServerListData::EmunGameServerItem(CGameServerItemMap::iterator& it) {
  if (it == m_GameServerItemMap.end()) return nullptr;
  CGameServerItem* item = it->second;
  ++it;
  return item;
}
