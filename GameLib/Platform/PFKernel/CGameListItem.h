// The items of the server list: a base recording the item genre, and one item per
// record kind holding a copy of its record (game type, game kind, game server; the
// inside item holds nothing). A server item also holds the match details of its
// server (zero until they arrive), a signed-up flag and a pointer to its kind item
// (null when the kind is not in the list). Items are owned by CServerListData.
// Depends on the server-list wire records (PFDefine/msg/CMD_ServerList.h).
#pragma once

#include "GameLib/Platform/PFDefine/msg/CMD_ServerList.h"

enum enItemGenre {
  ItemGenre_Type = 0,
  ItemGenre_Kind = 1,
  ItemGenre_Server = 4,
  ItemGenre_Inside = 5,
};

class CGameListItem {
 public:
  explicit CGameListItem(enItemGenre genre) : m_ItemGenre(genre) {}
  virtual ~CGameListItem() = default;
  CGameListItem(const CGameListItem&) = delete;
  CGameListItem& operator=(const CGameListItem&) = delete;

  enItemGenre GetItemGenre() const { return m_ItemGenre; }
  virtual word GetSortID() const = 0;

 private:
  enItemGenre m_ItemGenre;
};

class CGameTypeItem : public CGameListItem {
 public:
  CGameTypeItem();
  word GetSortID() const override { return m_GameType.wSortID; }

  tagGameType m_GameType;
};

class CGameKindItem : public CGameListItem {
 public:
  CGameKindItem();
  word GetSortID() const override { return m_GameKind.wSortID; }

  tagGameKind m_GameKind;
};

class CGameServerItem : public CGameListItem {
 public:
  CGameServerItem();
  word GetSortID() const override { return m_GameServer.wSortID; }

  bool IsMatchRoom() const { return (m_GameServer.wServerType & GAME_GENRE_MATCH) != 0; }
  bool IsPrivateRoom() const { return (m_GameServer.wServerType & GAME_GENRE_PRIVATE) != 0; }

  tagGameServer m_GameServer;
  tagGameMatch m_GameMatch;
  BYTE m_bSignuped = 0;
  CGameKindItem* m_pGameKindItem = nullptr;
};

class CGameInsideItem : public CGameListItem {
 public:
  CGameInsideItem() : CGameListItem(ItemGenre_Inside) {}
  word GetSortID() const override { return 0; }
};
