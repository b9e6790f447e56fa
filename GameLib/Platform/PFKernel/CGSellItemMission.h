// The room-card selling conversation with the login server (main command 3): an agent
// hands room cards to a target player (1103, a stream record) and fetches the record
// of past hand-overs (1104: the query is a signed user id, the reply a stream list).
// Results of a sale come back as operation success (900) or failure (901): a code and
// a GBK text, handed to the sink converted to UTF-8. A result shorter than its 4-byte
// code, or whose text has no terminator inside the payload, is refused: an error line,
// no sink call, and the conversation goes on with stop(). A queued call mission whose
// log name is "CGPAddRankMission". Depends on CCallMission, msg/CMD_SellItem.h and
// utility::a_u8.
#pragma once

#include <string>

#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Platform/PFDefine/msg/CMD_SellItem.h"

class CGSellItemMissionSink {
 public:
  virtual ~CGSellItemMissionSink() = default;
  virtual void onGPSellTimeResoult(int iCode, std::string kText) {
    (void)iCode;
    (void)kText;
  }
  virtual void onGPBackSellOderList(CMD_GP_BackSellOderList* pNetInfo) { (void)pNetInfo; }
};

class CGSellItemMission : public CCallMission {
 public:
  CGSellItemMission(const char* address, int port, ISocketEngine* engine = nullptr);

  void setMissionSink(CGSellItemMissionSink* pSink) { m_pSellItemSink = pSink; }

  void sellItem(CMD_GP_SellItem kNetInfo);
  // Own user id: own hand-overs; a negated user id: the hand-overs to that user.
  void GetSellRecordList(int iUserID);

 private:
  void CB_SellItem(CMD_GP_SellItem kNetInfo);
  void CB_GetSellRecordList(int iUserID);

  void Net_SellRecordList(void* data, int size);
  void Net_OperateResult(void* data, int size);

  CGSellItemMissionSink* m_pSellItemSink = nullptr;
};
