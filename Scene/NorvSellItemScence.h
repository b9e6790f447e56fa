// The room-card selling layer: a player with selling rights hands room cards
// ("FangKa") to another player, the top agent makes players agents ("DaiLi") or takes
// that right away, and the transfer list shows past hand-overs. A stepwise panel:
// the target's user id, then (when selling) the number of cards, then a summary with
// the target's name, head image and current values, then the sale or the agent change.
// Words: selling right = the player's spreader id (0 none, 1 the top agent, any other
// value an agent); mode = 0 selling cards, 1 managing agents; sale kind = the
// confirm button's "Idex" (1 or 2, passed to the server as it stands).
// Limits: main thread only; one object for the process, built by the scene manager.
// Ids and counts have at most 6 digits. Depends on CGSellItemMission,
// CGPIndividualMission, UserInfo, NoticeMsg, ImagicDownManager, TimeManager, WidgetFun
// and the script values "address" and "Port".
#pragma once

#include <string>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Script/TimeNode.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "GameLib/Platform/PFKernel/CGSellItemMission.h"
#include "engine/core/node.h"

class NorvSellItemScence : public engine::Node,
                           public TimeNode,
                           public CGSellItemMissionSink,
                           public IGPIndividualMissionSink,
                           public DuboSingleton<NorvSellItemScence> {
 public:
  static const int kMaxDigits = 6;
  static constexpr float kRecordListDelay = 1.0f;

  NorvSellItemScence();
  ~NorvSellItemScence() override;
  static NorvSellItemScence* create();

  bool init() override;
  void EnterScence();
  void hideAll();
  // After every account refresh: the selling buttons follow the selling right.
  void updataPlayerInfo();

  void onGPSellTimeResoult(int iCode, std::string kText) override;
  void onGPBackSellOderList(CMD_GP_BackSellOderList* pNetInfo) override;
  void onGPAccountInfo(CMD_GP_UserAccountInfo* pAccountInfo) override;
  void onGPAccountInfoHttpIP(TAG_UserIndividual* pUserIndividual) override;
  void onGPIndividualSuccess(int iType, const char* szDescription) override;
  void onGPIndividualFailure(int iType, const char* szDescription) override;

  void Button_SellItem(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void Button_DaiLi(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepIDPlane_Button_JoinNum(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepIDPlane_Button_JoinNumDel(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepIDPlane_Button_JoinNumReset(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepIDPlane_Button_Next(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepSocrePlane_Button_JoinNum(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepSocrePlane_Button_JoinNumDel(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepSocrePlane_Button_JoinNumReset(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepSocrePlane_Button_Next(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepSurePlane_Button_Sure(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepSurePlane_UP(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepSurePlane_Button_SetDaiLi(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void StepSurePlane_Button_OutDaiLi(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void Button_SellItemRecord(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void FangKaRecordList_Find(engine::Node* pNode, WidgetUserInfo* pUserInfo);

  int getMode() const { return m_iMode; }
  std::string getUserIDText() const { return std::string(m_szUserID, m_iUserIDCout); }
  std::string getCountText() const { return std::string(m_szCount, m_iCountCout); }
  CGSellItemMission& sellMission() { return m_kSellItemMission; }
  CGPIndividualMission& individualMission() { return m_kIndividualMission; }

 private:
  static bool hasSellRight();
  static bool isTopAgent();
  void openPanel(int iMode);
  // The digit keypads: append the button's "Idex" digit, delete the last, clear.
  static void appendDigit(char* szDigits, int& iCount, WidgetUserInfo* pUserInfo);
  static void deleteDigit(char* szDigits, int& iCount);
  static void resetDigits(char* szDigits, int& iCount);
  void upDigitTxt();
  // The target's individual and account records, shown on the summary.
  void queryTarget();
  void reqSellRecordList();
  void changeAgent(const std::string& kLevel);

  CGSellItemMission m_kSellItemMission;
  CGPIndividualMission m_kIndividualMission;
  int m_iUserIDCout = 0;
  char m_szUserID[kMaxDigits + 1] = {0};
  int m_iCountCout = 0;
  char m_szCount[kMaxDigits + 1] = {0};
  int m_iMode = 0;
};
