// The build constants for the whole process: plaza and frame versions, device type,
// and the game's kind id, player count, version and name given to init() by the game
// manager before it connects to a game server. MD5Encrypt gives the lowercase hex MD5
// digest of a text (nothing in the client calls it; passwords travel unhashed).
// DF::shared() creates the object on first use. Main thread only.
#pragma once

#include <string>

#include "GameLib/Platform/PFDefine/types.h"

class DF {
 public:
  static const int kGameNameSize = 32;

  static DF* shared();

  void init(int gameKindID, int gamePlayers, int gameVersion, const char* gameName);

  dword GetPlazaVersion() const { return 0x060A0003; }
  dword GetFrameVersion() const { return 0x06060003; }
  BYTE GetDeviceType() const { return 0x10; }
  word GetGameKindID() const { return m_wGameKindID; }
  word GetPlazzKindID() const { return m_wGameKindID; }
  int GetGamePlayer() const { return m_iGamePlayers; }
  dword GetGameVersion() const { return m_dwGameVersion; }
  // Copies up to 32 characters of the name and a terminator (name needs 33 bytes).
  void GetGameName(char* name) const;
  const char* GetMachineID() const { return ""; }
  const char* GetMobilePhone() const { return ""; }

  static std::string MD5Encrypt(const char* text);

 private:
  DF() = default;

  word m_wGameKindID = 0;
  int m_iGamePlayers = 0;
  dword m_dwGameVersion = 0;
  std::string m_kGameName;
};
