// The seats of the game scene: users entering and leaving the own table, the pool,
// and the individual records that fill the seats' star values, head images and
// positions.
#include "GameLib/Game/Game/GameBase.h"

#include <algorithm>

#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/core/log.h"

namespace {

// The cast relies on the server item being a CServerItem, as GameManagerBase also assumes for the
// one it creates. A null item stays null, so callers must test the result.
CServerItem* serverItem() { return static_cast<CServerItem*>(IServerItem::get()); }

bool contains(const std::vector<GamePlayer*>& list, const GamePlayer* seat) {
  return std::find(list.begin(), list.end(), seat) != list.end();
}

}  // namespace

GamePlayer* GameBase::CreatePlayer(IClientUserItem* pIClientUserItem) {
  // A pooled seat is rebound to the new user instead of being rebuilt. The one pooled last is
  // taken first.
  if (m_kPlayerPool.empty()) return new GamePlayer(pIClientUserItem);
  GamePlayer* seat = m_kPlayerPool.back();
  m_kPlayerPool.pop_back();
  seat->setUserItem(pIClientUserItem);
  return seat;
}

void GameBase::DeletePlayer(GamePlayer* pPlayer) {
  // The seat is kept, not freed; the destructor deletes the pool. Pooling a seat twice would hand
  // the same object to two users, hence the search.
  if (pPlayer && !contains(m_kPlayerPool, pPlayer)) m_kPlayerPool.push_back(pPlayer);
}

void GameBase::clearInfo() {
  // Ends because removeGamePlayerToList erases the front seat on each pass. It also resets
  // m_pSelfPlayer when it meets the local seat, so the next game starts with neither seats nor a
  // local player.
  while (!m_kPlayers.empty()) {
    GamePlayer* seat = m_kPlayers.front();
    removeGamePlayerToList(seat);
    DeletePlayer(seat);
  }
}

void GameBase::addGamePlayerToList(GamePlayer* pPlayer) {
  if (!pPlayer) return;
  if (!pPlayer->getUserItem(false)) KIV_ASSERT_FAIL("GameBase::addGamePlayerToList: a seat without a user");
  // The seat must be listed before getUserIndividual runs below: a cached record is applied at
  // once, and onGPAccountInfoHttpIP finds its seat by searching this list.
  if (!contains(m_kPlayers, pPlayer)) m_kPlayers.push_back(pPlayer);
  pPlayer->PlayerEnter();
  pPlayer->upPlayerInfo();
  pPlayer->upPlayerState();
  getUserIndividual(pPlayer->GetUserID());
}

void GameBase::removeGamePlayerToList(GamePlayer* pPlayer) {
  if (m_pSelfPlayer == pPlayer) m_pSelfPlayer = nullptr;
  auto it = std::find(m_kPlayers.begin(), m_kPlayers.end(), pPlayer);
  if (it != m_kPlayers.end()) m_kPlayers.erase(it);
  // PlayerLeave runs while the seat still has its user; only then is the user item dropped. The
  // caller passes the seat to DeletePlayer afterwards, and must not pass null here.
  pPlayer->PlayerLeave();
  pPlayer->setUserItem(nullptr);
}

void GameBase::OnEventUserEnter(IClientUserItem* pIClientUserItem, bool) {
  if (!pIClientUserItem) return;
  // A user who already has a seat is only refreshed, so a repeated enter event adds no second
  // seat.
  if (GamePlayer* seat = getBasePlayerByUserItem(pIClientUserItem)) {
    getUserIndividual(seat->GetUserID());
    seat->upPlayerInfo();
    return;
  }
  CServerItem* item = serverItem();
  IClientUserItem* me = item ? item->GetMeUserItem() : nullptr;
  if (!me) return;
  // Only users at the local user's table who are not looking on get a seat. This applies to the
  // local user too, so a looker-on never gets a local seat.
  if (pIClientUserItem->GetTableID() != me->GetTableID() || pIClientUserItem->GetUserStatus() == US_LOOKON) return;
  if (pIClientUserItem != me) {
    // Before the local seat exists other users are skipped. They are not lost, since the loop
    // below collects them when the local user enters. This keeps the local player first in
    // m_kPlayers.
    if (m_pSelfPlayer) addGamePlayerToList(CreatePlayer(pIClientUserItem));
    return;
  }
  if (m_pSelfPlayer) KIV_ASSERT_FAIL("GameBase::OnEventUserEnter: the local seat exists already");
  // Set before the seat is listed, so that code reached from addGamePlayerToList can already
  // recognise the local seat.
  m_pSelfPlayer = CreatePlayer(pIClientUserItem);
  addGamePlayerToList(m_pSelfPlayer);
  LocalPlayerEnter();
  upSelfPlayerInfo();
  // The enumeration ends at the first null item. The local user, other tables, lookers-on and
  // users already seated are passed over, so each remaining user gets one seat.
  for (word i = 0;; ++i) {
    IClientUserItem* other = item->EnumUserItem(i);
    if (!other) break;
    if (other == me || other->GetTableID() != me->GetTableID() || other->GetUserStatus() == US_LOOKON) continue;
    if (getBasePlayerByUserItem(other)) continue;
    addGamePlayerToList(CreatePlayer(other));
  }
}

void GameBase::LocalPlayerEnter() {
  if (!m_pSelfPlayer) {
    KIV_ASSERT_FAIL("GameBase::LocalPlayerEnter: no local seat");
    return;
  }
  // Ready is sent only up to the sitting status; a user who comes back with a later status, for
  // example into a running game, does not send it again.
  if (m_pSelfPlayer->GetUserStatus() <= US_SIT) sendReady();
}

void GameBase::OnEventUserLeave(IClientUserItem* pIClientUserItem, bool) {
  GamePlayer* seat = getBasePlayerByUserItem(pIClientUserItem);
  if (!seat) return;
  removeGamePlayerToList(seat);
  DeletePlayer(seat);
}

void GameBase::OnEventUserScore(IClientUserItem* pIClientUserItem, bool) {
  GamePlayer* seat = getBasePlayerByUserItem(pIClientUserItem);
  if (!seat) return;
  seat->upPlayerInfo();
  if (seat == m_pSelfPlayer) upSelfPlayerInfo();
}

void GameBase::OnEventUserStatus(IClientUserItem* pIClientUserItem, bool) {
  GamePlayer* seat = getBasePlayerByUserItem(pIClientUserItem);
  if (!seat) return;
  seat->upPlayerState();
  // Calls the overload that takes a seat, which is the hook for derived games; the seat's own
  // state is already up to date by then.
  OnEventUserStatus(seat);
}

void GameBase::OnEventUserAttrib(IClientUserItem* pIClientUserItem, bool) {
  GamePlayer* seat = getBasePlayerByUserItem(pIClientUserItem);
  if (!seat) return;
  seat->upPlayerInfo();
  if (seat == m_pSelfPlayer) upSelfPlayerInfo();
}

void GameBase::OnEventCustomFace(IClientUserItem* pIClientUserItem, bool) {
  if (GamePlayer* seat = getBasePlayerByUserItem(pIClientUserItem)) seat->upPlayerInfo();
}

GamePlayer* GameBase::getBasePlayerByUserItem(IClientUserItem* pIClientUserItem) {
  if (!pIClientUserItem) return nullptr;
  for (GamePlayer* seat : m_kPlayers) {
    // Seats are matched by the address of the user item, so a different item for the same user is
    // not found here.
    if (seat->getUserItem(false) == pIClientUserItem) return seat;
  }
  return nullptr;
}

GamePlayer* GameBase::getBasePlayerByChairID(word wChairID) {
  for (GamePlayer* seat : m_kPlayers) {
    // The user test comes first because chair and user number are read only from a seat that has a
    // user.
    if (seat->getUserItem(false) && seat->GetChairID() == wChairID) return seat;
  }
  return nullptr;
}

GamePlayer* GameBase::getBasePlayerByUserID(dword dwUserID) {
  for (GamePlayer* seat : m_kPlayers) {
    if (seat->getUserItem(false) && seat->GetUserID() == dwUserID) return seat;
  }
  return nullptr;
}

// The 0 returned without a local seat looks the same as chair 0; getSelfGamePlayer tells the two
// apart.
word GameBase::getSelfChairID() { return m_pSelfPlayer ? m_pSelfPlayer->GetChairID() : 0; }

// ---- individual records ----

void GameBase::getUserIndividual(dword dwUserID) {
  // A cached record is delivered through the same handler as a fresh answer, so both fill the seat
  // alike. Otherwise the login server is asked and the answer arrives in onGPAccountInfoHttpIP.
  for (TAG_UserIndividual& record : m_kUserIndividual) {
    if (record.dwUserID != dwUserID || record.kUserIP.empty()) continue;
    TAG_UserIndividual copy = record;  // the handler may change the cache
    onGPAccountInfoHttpIP(&copy);
    return;
  }
  // The whole cache is emptied rather than its oldest entry: with 8 records it stays, with 9 it is
  // cleared before the next query.
  if (m_kUserIndividual.size() > static_cast<size_t>(kMaxIndividualCache)) m_kUserIndividual.clear();
  m_kIndividualMission.query(static_cast<int>(dwUserID));
}

void GameBase::onGPAccountInfoHttpIP(TAG_UserIndividual* pUserIndividual) {
  if (!pUserIndividual) return;
  GamePlayer* seat = getBasePlayerByUserID(pUserIndividual->dwUserID);
  tagUserInfo* info = seat ? seat->GetUserInfo() : nullptr;
  // The user may have left before the answer came. The seat is then skipped, but the record can
  // still be cached for a later entry.
  if (info) {
    info->dwStarValue = pUserIndividual->dwUserStarValue;
    info->dwStarCount = pUserIndividual->dwUserStarCount;
    const TAG_UserIndividual& r = *pUserIndividual;
    wire::copyTextField(info->szUserIP, r.kUserIP.c_str(), r.kUserIP.size(), wire::TextEncoding::Utf8);
    wire::copyTextField(info->szHeadHttp, r.kHeadHttp.c_str(), r.kHeadHttp.size(), wire::TextEncoding::Utf8);
    wire::copyTextField(info->szUserGps, r.kUserGps.c_str(), r.kUserGps.size(), wire::TextEncoding::Gbk);
    seat->upPlayerInfo();
  }
  // Records lacking an address or a head image are shown but not cached, so the next lookup asks
  // the server again.
  if (pUserIndividual->kUserIP.empty() || pUserIndividual->kHeadHttp.empty()) return;
  for (TAG_UserIndividual& record : m_kUserIndividual) {
    if (record.dwUserID == pUserIndividual->dwUserID) {
      // Replaced in place, which keeps at most one record per user.
      record = *pUserIndividual;
      return;
    }
  }
  m_kUserIndividual.push_back(*pUserIndividual);
}

void GameBase::OnSocketSubPrivateEnd(CMD_GF_Private_End_Info*) { m_kUserIndividual.clear(); }
