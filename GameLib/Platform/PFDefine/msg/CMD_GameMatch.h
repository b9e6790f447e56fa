// Wire records of the match messages (main command 9). This client registers no match
// sink: it stores the match fee, takes the gold update into the player record and
// checks the sizes of the others. The records the client does not read are opaque
// byte blocks of their wire size. Included by CMD_GameServer.h.
#pragma once

#include "GameLib/Platform/PFDefine/types.h"

#define SUB_GR_MATCH_FEE 400
#define SUB_GR_MATCH_NUM 401
#define SUB_GR_MATCH_INFO 403
#define SUB_GR_MATCH_WAIT_TIP 404
#define SUB_GR_MATCH_RESULT 405
#define SUB_GR_MATCH_STATUS 406
#define SUB_GR_MATCH_GOLDUPDATE 409
#define SUB_GR_MATCH_ELIMINATE 411

#pragma pack(push, 1)

// Sub 400, 136 bytes; stored.
struct CMD_GR_Match_Fee {
  BYTE cbFeeInfo[136];
};

// Sub 401, 8 bytes.
struct CMD_GR_Match_Num {
  dword dwWaitting;
  dword dwTotal;
};

// Sub 403, 260 bytes.
struct tagMatchInfo {
  BYTE cbMatchInfo[260];
};

// Sub 404, 52 bytes (or an empty payload).
struct tagMatchWaitTip {
  BYTE cbWaitTip[52];
};

// Sub 405, 272 bytes.
struct tagMatchResult {
  BYTE cbMatchResult[272];
};

// Sub 409, exactly 20 bytes: the player's new gold, then 12 bytes not read.
struct CMD_GR_MatchGoldUpdate {
  SCORE lCurrGold;
  BYTE cbGoldRest[12];
};

#pragma pack(pop)

#define SIZE_GR_MATCH_STATUS 1
#define SIZE_GR_MATCH_ELIMINATE 2

static_assert(sizeof(CMD_GR_Match_Fee) == 136, "CMD_GR_Match_Fee is 136 bytes");
static_assert(sizeof(CMD_GR_Match_Num) == 8, "CMD_GR_Match_Num is 8 bytes");
static_assert(sizeof(tagMatchInfo) == 260, "tagMatchInfo is 260 bytes");
static_assert(sizeof(tagMatchWaitTip) == 52, "tagMatchWaitTip is 52 bytes");
static_assert(sizeof(tagMatchResult) == 272, "tagMatchResult is 272 bytes");
static_assert(sizeof(CMD_GR_MatchGoldUpdate) == 20, "CMD_GR_MatchGoldUpdate is 20 bytes");
