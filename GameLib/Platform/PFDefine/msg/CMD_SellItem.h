// Wire records of room-card selling (main command 3): the sale request (sub 1103) and
// the transfer list (sub 1104), stream messages in StreamValue order; the list query
// is a 4-byte signed user id (negative: transfers to that user). The results come back
// as CMD_GP_OperateSuccess / CMD_GP_OperateFailure (CMD_Individual.h).
#pragma once

#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/datastream.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameRecord.h"

#define SUB_GP_SELL_ITEM 1103
#define SUB_GP_SELL_ODER_LIST 1104

#pragma pack(push, 1)
struct CMD_GP_GetSellOderList {
  int iUserID;
};
#pragma pack(pop)

struct CMD_GP_SellItem {
  unsigned int dwUserID = 0;
  std::string kPassword;
  unsigned int dwTargetUserID = 0;
  unsigned int dwItemType = 0;
  unsigned int dwItemCount = 0;

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) {
      kData.pushValue(dwUserID).pushValue(kPassword).pushValue(dwTargetUserID).pushValue(dwItemType).pushValue(dwItemCount);
    } else {
      kData.popValue(dwUserID).popValue(kPassword).popValue(dwTargetUserID).popValue(dwItemType).popValue(dwItemCount);
    }
  }
};

struct CMD_GP_BackSellOderItem {
  int iDestUserID = 0;
  int iOderValue = 0;
  int iItemCount = 0;
  std::string kDestNickName;  // GBK
  systemtime kTime{};

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) {
      kData.pushValue(iDestUserID).pushValue(iOderValue).pushValue(iItemCount).pushValue(kDestNickName);
      kData.pushValue(&kTime, sizeof(kTime));
    } else {
      kData.popValue(iDestUserID).popValue(iOderValue).popValue(iItemCount).popValue(kDestNickName);
      kData.popValue(&kTime, sizeof(kTime));
    }
  }
};

struct CMD_GP_BackSellOderList {
  std::vector<CMD_GP_BackSellOderItem> kList;

  void StreamValue(datastream& kData, bool bSend) { streamList(kData, bSend, kList); }
};
