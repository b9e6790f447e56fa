// Wire records of the notice, shop and in-game-server conversations (main command 3):
// a published text by key (500 / 501), the shop list (1100 / 1101), the payment order
// report (1102), and the game server the player is still in (305). Shop records are
// stream messages in StreamValue order; the others packed fixed records.
#pragma once

#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/datastream.h"
#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"

#define SUB_GP_PUBLIC_NOTICE 500
#define SUB_GP_PUBLIC_NOTICE_BACK 501
#define SUB_GP_SHOPINFO_LIST 1100
#define SUB_GP_SHOPINFO_BACK 1101
#define SUB_GP_UP_SHOP_ODER 1102
#define SUB_GP_USER_INGAME_SERVERID 305

#define LEN_NOTICE_KEY 32

#pragma pack(push, 1)
// Sub 500: the key, NUL-padded (no terminator when it fills the field).
struct CMD_GP_QueryNotice {
  char szKeyName[LEN_NOTICE_KEY];
};
// Sub 501 (and 901): a code, then the text from offset 4.
struct CMD_GP_PublicNotice {
  int iResultCode;
  char szDescribeString[1024];
};
// Sub 1100 request (37 bytes).
struct CMD_GP_GetShopInfo {
  dword dwUserID;
  char szPassword[LEN_PASSWORD];
};
// Sub 305 request and reply.
struct CMD_GP_UserInGameServer {
  int iUserID;
};
struct CMD_GP_InGameSeverID {
  dword dwReserved;
  dword LockServerID;
};
#pragma pack(pop)

static_assert(sizeof(CMD_GP_GetShopInfo) == 37, "shop list query is 37 bytes");
static_assert(sizeof(CMD_GP_InGameSeverID) == 8, "in-game server reply is 8 bytes");

struct CMD_GP_UpShopOder {
  unsigned int dwUserID = 0;
  unsigned int dwItemType = 0;
  unsigned int dwAmount = 0;
  std::string kOderText1;
  std::string kOderText2;
  std::string kOderText3;
  std::string kOderText4;

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) {
      kData.pushValue(dwUserID).pushValue(dwItemType).pushValue(dwAmount);
      kData.pushValue(kOderText1).pushValue(kOderText2).pushValue(kOderText3).pushValue(kOderText4);
    } else {
      kData.popValue(dwUserID).popValue(dwItemType).popValue(dwAmount);
      kData.popValue(kOderText1).popValue(kOderText2).popValue(kOderText3).popValue(kOderText4);
    }
  }
};

// Entry i of every vector belongs to shop item i.
struct CMD_GP_BackShopInfo {
  std::vector<int> kItemValue[6];
  std::vector<std::string> kItemText[4];

  void StreamValue(datastream& kData, bool bSend) {
    for (auto& values : kItemValue) {
      if (bSend) kData.pushValueVector(values);
      else kData.popValueVector(values);
    }
    for (auto& texts : kItemText) {
      if (bSend) kData.pushValueVector(texts);
      else kData.popValueVector(texts);
    }
  }
};
