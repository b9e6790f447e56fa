/*
 * Answers each question about a seat by asking the bound user item at the moment of the call. Only
 * the pointer is kept, so an answer is as current as the item, and the seat has to be rebound or
 * cleared before that item goes away. The head address, the GPS text and the star value go through
 * GetUserInfo, whose null result covers an unbound seat.
 */
#include "GameLib/Game/Game/GamePlayer.h"

#include "GameLib/Game/Script/UtilityString.h"
#include "engine/core/log.h"

namespace {

// A fixed text field up to its first NUL (or its end).
std::string fieldText(const char* field, size_t size) {
  // The size is tested before the byte, so a field filled to its end without a NUL is not read
  // past it.
  size_t n = 0;
  while (n < size && field[n] != 0) ++n;
  return std::string(field, n);
}

}  // namespace

GamePlayer::GamePlayer(IClientUserItem* pUserItem) : m_pUserItem(pUserItem) {}

void GamePlayer::setUserItem(IClientUserItem* pUserItem) {
  m_pUserItem = pUserItem;
  // Runs after the pointer has changed, so an override already reads the new user. The constructor
  // binds without this call.
  upPlayerInfo();
}

IClientUserItem* GamePlayer::getUserItem(bool bRequired) {
  if (!m_pUserItem && bRequired) KIV_ASSERT_FAIL("GamePlayer::getUserItem: the seat has no user");
  return m_pUserItem;
}

word GamePlayer::GetTableID() { return m_pUserItem ? m_pUserItem->GetTableID() : 0; }
word GamePlayer::GetChairID() { return m_pUserItem ? m_pUserItem->GetChairID() : 0; }
BYTE GamePlayer::GetUserStatus() { return m_pUserItem ? m_pUserItem->GetUserStatus() : 0; }
SCORE GamePlayer::GetUserScore() { return m_pUserItem ? m_pUserItem->GetUserScore() : 0; }
word GamePlayer::GetFaceID() { return m_pUserItem ? m_pUserItem->GetFaceID() : 0; }
BYTE GamePlayer::GetGender() { return m_pUserItem ? m_pUserItem->GetGender() : 0; }
dword GamePlayer::GetUserID() { return m_pUserItem ? m_pUserItem->GetUserID() : 0; }
dword GamePlayer::GetGameID() { return m_pUserItem ? m_pUserItem->GetGameID() : 0; }

std::string GamePlayer::GetNickName() {
  if (!m_pUserItem || !m_pUserItem->GetNickName()) return std::string();
  return utility::a_u8(m_pUserItem->GetNickName());
}

tagUserInfo* GamePlayer::GetUserInfo() { return m_pUserItem ? m_pUserItem->GetUserInfo() : nullptr; }

std::string GamePlayer::GetHeadHttp() {
  tagUserInfo* info = GetUserInfo();
  return info ? fieldText(info->szHeadHttp, sizeof info->szHeadHttp) : std::string();
}

std::string GamePlayer::GetGPS() {
  tagUserInfo* info = GetUserInfo();
  return info ? utility::a_u8(fieldText(info->szUserGps, sizeof info->szUserGps)) : std::string();
}

dword GamePlayer::GetUserStarValue() {
  tagUserInfo* info = GetUserInfo();
  if (!info || info->dwStarCount == 0) return 0;
  // Adding 0.5 before the cut to an integer does the rounding: 9 over 2 is 4.5, becomes 5.0 and
  // gives 5.
  return static_cast<dword>(static_cast<double>(info->dwStarValue) / static_cast<double>(info->dwStarCount) + 0.5);
}
