// Parameter records per game kind and per game server, for the whole process. Each
// record is made with its defaults on first request and kept (owned here); loading
// and saving do nothing, so every record keeps its defaults. shared() creates the
// store on first use, purge() destroys it. Main thread only.
#pragma once

#include <map>

#include "GameLib/Platform/PFDefine/msg/CMD_ServerList.h"

class CParameterGame {
 public:
  explicit CParameterGame(word wKindID) : m_wKindID(wKindID) {}
  void LoadParameter() {}
  void SaveParameter() {}

  word m_wKindID;
  bool m_bLimitDetest = false;
  bool m_bLimitSameIP = false;
};

class CParameterServer {
 public:
  explicit CParameterServer(word wServerID) : m_wServerID(wServerID) {}
  void LoadParameter() {}
  void SaveParameter() {}

  word m_wServerID;
  bool m_bTakePassword = false;
};

class CParameterGlobal {
 public:
  static CParameterGlobal* shared();
  static void purge();

  // Null for a null record.
  CParameterGame* GetParameterGame(tagGameKind* pGameKind);
  CParameterServer* GetParameterServer(tagGameServer* pGameServer);

  void LoadParameter() {}
  void SaveParameter() {}

  // Whether the room shows users entering and leaving (off: nothing sets it).
  bool m_bNotifyUserInOut = false;

 private:
  CParameterGlobal() = default;
  ~CParameterGlobal();

  std::map<word, CParameterGame*> m_ParameterGameMap;
  std::map<word, CParameterServer*> m_ParameterServerMap;
};
