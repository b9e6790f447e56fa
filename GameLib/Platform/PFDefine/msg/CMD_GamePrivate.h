// Wire records of the private rooms (main command 10): create, join, dismiss vote and
// play-again requests from the client; the room's information, the creation answer,
// the room state, the dismiss votes and the final results from the server. The room
// state and the final results are stream messages (see datastream.h) whose
// StreamValue order is the wire order. Included by CMD_GameServer.h.
#pragma once

#include <cstddef>
#include <vector>

#include "GameLib/Platform/PFDefine/datastream.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameRecord.h"
#include "GameLib/Platform/PFDefine/types.h"

#define SUB_GR_PRIVATE_INFO 401
#define SUB_GR_CREATE_PRIVATE 402
#define SUB_GR_CREATE_PRIVATE_SUCESS 403
#define SUB_GR_JOIN_PRIVATE 404
#define SUB_GF_PRIVATE_ROOM_INFO 405
#define SUB_GR_PRIVATE_DISMISS 406
#define SUB_GF_PRIVATE_END 407
#define SUB_GR_PRIVATE_AGAIN 408

#define MAX_PRIVATE_CHAIR 100
#define LEN_PRIVATE_CHANNEL 32

#pragma pack(push, 1)

// Sub 401, 46 bytes; the client keeps a copy and reads no field.
struct CMD_GR_Private_Info {
  BYTE cbPrivateInfo[46];
};

// Sub 402, client to server; zeroed first.
struct CMD_GR_Create_Private {
  BYTE cbGameType;       // 0
  BYTE bPlayCoutIdex;    // index of the chosen number of games
  BYTE bGameTypeIdex;    // 0
  dword bGameRuleIdex;   // game rule bits
  char stHttpChannel[32];  // 0
};

// Sub 403, exactly 12 bytes; not read by the client.
struct CMD_GR_Create_Private_Sucess {
  BYTE cbCreateInfo[12];
};

// Sub 404, client to server.
struct CMD_GR_Join_Private {
  dword dwRoomNum;
};

// Sub 406, client to server: 1 agree, 0 refuse.
struct CMD_GR_Dismiss_Private {
  BYTE bDismiss;
};

// Sub 406, server to client, exactly 808 bytes.
struct CMD_GF_Private_Dismiss_Info {
  dword dwDissUserCout;
  dword dwDissChairID[MAX_PRIVATE_CHAIR];
  dword dwNotAgreeUserCout;
  dword dwNotAgreeChairID[MAX_PRIVATE_CHAIR];
};

// Sub 408, client to server: the player's user channel text.
struct CMD_GR_Again_Private {
  char stHttpChannel[LEN_PRIVATE_CHANNEL];
};

#pragma pack(pop)

static_assert(sizeof(CMD_GR_Private_Info) == 46, "CMD_GR_Private_Info is 46 bytes");
static_assert(sizeof(CMD_GR_Create_Private) == 39, "CMD_GR_Create_Private is 39 bytes");
static_assert(offsetof(CMD_GR_Create_Private, bGameRuleIdex) == 3, "game rule bits at offset 3");
static_assert(sizeof(CMD_GR_Create_Private_Sucess) == 12, "CMD_GR_Create_Private_Sucess is 12 bytes");
static_assert(sizeof(CMD_GR_Join_Private) == 4, "CMD_GR_Join_Private is 4 bytes");
static_assert(sizeof(CMD_GR_Dismiss_Private) == 1, "CMD_GR_Dismiss_Private is 1 byte");
static_assert(sizeof(CMD_GF_Private_Dismiss_Info) == 808, "CMD_GF_Private_Dismiss_Info is 808 bytes");
static_assert(offsetof(CMD_GF_Private_Dismiss_Info, dwNotAgreeUserCout) == 404, "refusals at offset 404");
static_assert(sizeof(CMD_GR_Again_Private) == 32, "CMD_GR_Again_Private is 32 bytes");

// Sub 405, stream message: the room state.
struct CMD_GF_Private_Room_Info {
  unsigned char bPlayCoutIdex = 0;  // not read by the client
  unsigned char bGameTypeIdex = 0;  // not read by the client
  unsigned int bGameRuleIdex = 0;
  unsigned char bStartGame = 0;
  unsigned int dwPlayCout = 0;
  unsigned int dwRoomNum = 0;
  unsigned int dwCreateUserID = 0;
  unsigned int dwPlayTotal = 0;
  std::vector<int> kWinLoseScore;
  unsigned char cbRoomType = 0;  // not read by the client

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) {
      kData.pushValue(bPlayCoutIdex).pushValue(bGameTypeIdex).pushValue(bGameRuleIdex).pushValue(bStartGame);
      kData.pushValue(dwPlayCout).pushValue(dwRoomNum).pushValue(dwCreateUserID).pushValue(dwPlayTotal);
      kData.pushValueVector(kWinLoseScore).pushValue(cbRoomType);
    } else {
      kData.popValue(bPlayCoutIdex).popValue(bGameTypeIdex).popValue(bGameRuleIdex).popValue(bStartGame);
      kData.popValue(dwPlayCout).popValue(dwRoomNum).popValue(dwCreateUserID).popValue(dwPlayTotal);
      kData.popValueVector(kWinLoseScore).popValue(cbRoomType);
    }
  }
};

// Sub 407, stream message: the final totals per chair, a byte per chair whose meaning
// the game's end display gives, and the time of the end.
struct CMD_GF_Private_End_Info {
  std::vector<long long> lPlayerWinLose;
  std::vector<unsigned char> lPlayerAction;
  systemtime kPlayTime{};

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) {
      kData.pushValueVector(lPlayerWinLose).pushValueVector(lPlayerAction).pushValue(&kPlayTime, sizeof(kPlayTime));
    } else {
      kData.popValueVector(lPlayerWinLose).popValueVector(lPlayerAction).popValue(&kPlayTime, sizeof(kPlayTime));
    }
  }
};
