// The lobby's private-room layer: the create panel (number of games and rule
// options, then a new room on a game server of the mahjong kind) and the join panel
// (the 6-digit room-number keypad of the private-room base), and the play-again
// request of a finished room. The network side is the private-room base's.
// Words: play-count index = which of the two game counts is chosen (0 or 1); rule
// bits = bit n set means rule option n is chosen: bits 1 and 2 are one exclusive
// pair, bit 2 enables the bird-catching ("ZhuaNiao") choices, bits 3 to 5, one
// exclusive group; bit 0 is a free toggle without a button.
// Limits: main thread only; one object for the process, built by the scene manager.
// Depends on KivPrivateScenceBase, UserInfo, WidgetFun and WidgetManager.
#pragma once

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Game/KivPrivateScenceBase.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"

class KivPrivateScenceSC : public KivPrivateScenceBase, public DuboSingleton<KivPrivateScenceSC> {
 public:
  static const int kMahjongKindID = 308;

  KivPrivateScenceSC() = default;
  ~KivPrivateScenceSC() override;
  static KivPrivateScenceSC* create();

  bool init() override;
  void hideAll();
  // Closes the open panel (the create panel first); false when neither is open.
  bool BackKey();

  void setPlayerCoutIdex(int iIdex);
  void setGameRuleIdex(int iIdex);
  int getPlayerCoutIdex() const { return m_iPlayCoutIdex; }
  dword getGameRuleIdex() const { return m_dwGameRuleIdex; }
  // The create request of the current choices.
  CMD_GR_Create_Private createRequest() const;

  void Button_Show_Create_Private(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_Show_Join_Private(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_XZCreateRoom(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_PrivateAgagin(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_PrivatePlayCout(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void ButtonGameRule(engine::Node* pSender, WidgetUserInfo* pUserInfo);

 private:
  void showPanel(const char* szPanel);

  int m_iPlayCoutIdex = 0;
  dword m_dwGameRuleIdex = 0;
};
