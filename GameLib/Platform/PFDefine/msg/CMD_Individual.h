// Wire records of the individual conversation with the login server (main command 3):
// the individual record and account record queries and replies, profile changes with
// described items, the agent binding, and the shared operation success / failure
// replies. Packed little-endian records shared by the client and the reference server.
#pragma once

#include "GameLib/Platform/PFDefine/types.h"
#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"

#define MDM_GP_USER_SERVICE 3
#define SUB_GP_MODIFY_SPREADER 105
#define SUB_GP_USER_INDIVIDUAL 301
#define SUB_GP_QUERY_INDIVIDUAL 302
#define SUB_GP_MODIFY_INDIVIDUAL 303
#define SUB_GP_QUERY_ACCOUNTINFO 304
#define SUB_GP_SPREADER_RESOULT 520
#define SUB_GP_OPERATE_SUCCESS 900
#define SUB_GP_OPERATE_FAILURE 901

// Item types of the described items in a modification request and an individual reply.
#define DTP_GP_UI_NICKNAME 1
#define DTP_GP_UI_USER_GPS 2
#define DTP_GP_UI_UNDER_WRITE 3
#define DTP_GP_UI_TEXT_4 4
#define DTP_GP_UI_TEXT_5 5
#define DTP_GP_UI_TEXT_6 6
#define DTP_GP_UI_MOBILE_PHONE 7
#define DTP_GP_UI_TEXT_8 8
#define DTP_GP_UI_TEXT_9 9
#define DTP_GP_UI_HEAD_HTTP 10
#define DTP_GP_UI_IP 11
#define DTP_GP_UI_CHANNEL 12
#define DTP_GP_UI_TEXT_13 13

#define LEN_USER_IP 32
#define LEN_HEAD_HTTP 256
#define LEN_USER_CHANNEL 32
#define LEN_USER_GPS 256
#define LEN_SPREADER 32

#pragma pack(push, 1)

// Sub 302 and sub 304 requests: the user id.
struct CMD_GP_QueryIndividual {
  dword dwUserID;
};

// Sub 301 reply, fixed part; the described items follow.
struct CMD_GP_UserIndividual {
  dword dwUserID;
  dword dwUserStarValue;
  dword dwUserStarCount;
};

// Sub 303 request, fixed part; the described items follow at offset 38.
struct CMD_GP_ModifyIndividual {
  BYTE cbGender;
  dword dwUserID;
  char szPassword[LEN_PASSWORD];
};

// Sub 105 request (69 bytes).
struct CMD_GP_ModifySpreader {
  dword dwUserID;
  char szPassword[LEN_PASSWORD];
  char szSpreader[LEN_SPREADER];
};

// Sub 304 reply (212 bytes).
struct CMD_GP_UserAccountInfo {
  word wFaceWord;
  dword dwUserID;
  dword dwLogonValue1;
  BYTE cbReserved1[12];
  dword dwLogonValue2;
  BYTE cbReserved2[4];
  dword dwSpreaderID;
  BYTE cbReserved3[33];
  char szAccounts[LEN_ACCOUNTS];
  char szNickName[LEN_NICKNAME];
  BYTE cbReserved4[32];
  char szUserIP[LEN_USER_IP];
  SCORE lUserScore;
  SCORE lUserInsure;
  BYTE cbGender;
};

// Sub 520 reply: 12 bytes, then the describing text.
struct CMD_GP_SpreaderResoult {
  dword lResultCode;
  dword dwUserID;
  dword dwSpreaderID;
  char szDescribeString[128];
};

// Sub 900 and 901 replies: a code, then the describing text (GBK) from offset 4.
struct CMD_GP_OperateSuccess {
  dword lResultCode;
  char szDescribeString[128];
};
struct CMD_GP_OperateFailure {
  dword lResultCode;
  char szDescribeString[128];
};

#pragma pack(pop)

static_assert(sizeof(CMD_GP_ModifyIndividual) == 38, "modification fixed part is 38 bytes");
static_assert(sizeof(CMD_GP_ModifySpreader) == 69, "CMD_GP_ModifySpreader is 69 bytes");
static_assert(sizeof(CMD_GP_UserAccountInfo) == 212, "CMD_GP_UserAccountInfo is 212 bytes");
static_assert(sizeof(CMD_GP_UserIndividual) == 12, "individual fixed part is 12 bytes");
