/*
 * Stores what init() is given for the getters to return. Until init() has run, the kind id, player
 * count and version are 0 and the name is empty. A null name or a null text to hash counts as
 * empty.
 */
#include "GameLib/Platform/PFKernel/DF.h"

#include <cstring>

#include "GameLib/Platform/PFKernel/Md5.h"

DF* DF::shared() {
  static DF* instance = new DF();
  return instance;
}

void DF::init(int gameKindID, int gamePlayers, int gameVersion, const char* gameName) {
  m_wGameKindID = static_cast<word>(gameKindID);
  m_iGamePlayers = gamePlayers;
  m_dwGameVersion = static_cast<dword>(gameVersion);
  m_kGameName = gameName ? gameName : "";
}

void DF::GetGameName(char* name) const {
  if (!name) return;
  size_t length = m_kGameName.size() < size_t(kGameNameSize) ? m_kGameName.size() : size_t(kGameNameSize);
  std::memcpy(name, m_kGameName.data(), length);
  name[length] = 0;
}

std::string DF::MD5Encrypt(const char* text) {
  if (!text) text = "";
  return md5Hex(text, std::strlen(text));
}
