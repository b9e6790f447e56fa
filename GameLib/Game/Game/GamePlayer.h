// One seat of the game table as the game scene sees it: a thin wrapper around the room
// user seated there (IClientUserItem, not owned), with the hooks the game's own seat
// class overrides to draw it. Seats are created, pooled and rebound by GameBase; a
// pooled seat has no user item and answers 0 or empty text for every value.
// Words: star counters = the two numbers of the user's individual record whose ratio
// is the seat's star value (rounded half up).
// Limits: main thread only. Depends on IClientUserItem and utility::a_u8.
#pragma once

#include <string>

#include "GameLib/Kernel/kernel/user/IClientUserItem.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameFrame.h"

class GamePlayer {
 public:
  explicit GamePlayer(IClientUserItem* pUserItem = nullptr);
  // Virtual so that the scene may free seats of a game's own class through this type.
  virtual ~GamePlayer() = default;
  GamePlayer(const GamePlayer&) = delete;
  GamePlayer& operator=(const GamePlayer&) = delete;

  // Hooks, all empty here.
  virtual void PlayerEnter() {}
  virtual void PlayerLeave() {}
  virtual void upPlayerInfo() {}
  virtual void upPlayerState() {}
  virtual void showTalkState(CMD_GR_C_TableTalk* pNetInfo) { (void)pNetInfo; }

  // Binds the seat to a user (or null), then upPlayerInfo().
  void setUserItem(IClientUserItem* pUserItem);
  // Null when unbound; with `bRequired` that is reported as a failed assertion.
  IClientUserItem* getUserItem(bool bRequired = true);

  word GetTableID();
  word GetChairID();
  BYTE GetUserStatus();
  SCORE GetUserScore();
  word GetFaceID();
  BYTE GetGender();
  dword GetUserID();
  dword GetGameID();
  std::string GetNickName();
  tagUserInfo* GetUserInfo();
  std::string GetHeadHttp();
  std::string GetGPS();
  dword GetUserStarValue();

 private:
  IClientUserItem* m_pUserItem;
};
