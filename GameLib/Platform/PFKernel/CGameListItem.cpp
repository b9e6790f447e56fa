/*
 * Constructors that set each item's genre and zero its record, so a field read before a record is
 * copied in, the sort id included, gives 0.
 */
#include "GameLib/Platform/PFKernel/CGameListItem.h"

#include <cstring>

CGameTypeItem::CGameTypeItem() : CGameListItem(ItemGenre_Type) { std::memset(&m_GameType, 0, sizeof m_GameType); }

CGameKindItem::CGameKindItem() : CGameListItem(ItemGenre_Kind) { std::memset(&m_GameKind, 0, sizeof m_GameKind); }

CGameServerItem::CGameServerItem() : CGameListItem(ItemGenre_Server) {
  std::memset(&m_GameServer, 0, sizeof m_GameServer);
  std::memset(&m_GameMatch, 0, sizeof m_GameMatch);
}
