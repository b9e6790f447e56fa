// Wire records of the game-server ("room") conversation, shared by the client's server
// item and the reference game server: command numbers, room logon and configuration,
// request failures and system messages. The user, seat, frame, match and private-room
// records are in the headers included at the end. Plain packed little-endian records;
// texts are zero-terminated byte arrays, GBK when the server sends them. Fields the
// client does not interpret carry neutral names.
#pragma once

#include <cstddef>

#include "GameLib/Platform/PFDefine/types.h"

// Main commands.
#define MDM_GR_LOGON 1
#define MDM_GR_CONFIG 2
#define MDM_GR_USER 3
#define MDM_GR_STATUS 4
#define MDM_GR_MATCH 9
#define MDM_GR_PRIVATE 10
#define MDM_GF_FRAME 100
#define MDM_GF_GAME 200
#define MDM_CM_SYSTEM 1000

// Logon (main 1).
#define SUB_GR_LOGON_USERID 1
#define SUB_GR_LOGON_SUCCESS 100
#define SUB_GR_LOGON_FAILURE 101
#define SUB_GR_LOGON_FINISH 102
#define SUB_GR_UPDATE_NOTIFY 200

// Configuration (main 2).
#define SUB_GR_CONFIG_COLUMN 100
#define SUB_GR_CONFIG_SERVER 101
#define SUB_GR_CONFIG_PROPERTY 102
#define SUB_GR_CONFIG_FINISH 103
#define SUB_GR_CONFIG_USER_RIGHT 104

// Table status (main 4): both are ignored by the client.
#define SUB_GR_TABLE_INFO 100
#define SUB_GR_TABLE_STATUS 101

// System message (main 1000).
#define SUB_CM_SYSTEM_MESSAGE 1

// System message type bits.
#define SMT_CHAT 0x0001
#define SMT_EJECT 0x0002
#define SMT_GLOBAL 0x0004
#define SMT_PROMPT 0x0008
#define SMT_TABLE_ROLL 0x0010
#define SMT_CLOSE_ROOM 0x0100
#define SMT_CLOSE_GAME 0x0200
#define SMT_CLOSE_LINK 0x0400

#define LEN_GR_PASSWORD 33
#define LEN_GR_MACHINE_ID 33
#define LEN_GR_DESCRIBE 256
#define LEN_GR_SYSTEM_TEXT 1024

#pragma pack(push, 1)

// Main 1 sub 1, client to server; zeroed first.
struct CMD_GR_LogonUserID {
  dword dwPlazaVersion;
  dword dwLogonValue;  // 0
  dword dwGameVersion;
  dword dwUserID;
  char szPassword[LEN_GR_PASSWORD];
  char szMachineID[LEN_GR_MACHINE_ID];  // 0
  word wKindID;
};

// Main 1 sub 100: two words, the user right and the master right.
struct CMD_GR_LogonSuccess {
  dword dwUserRight;
  dword dwMasterRight;
};

// Main 1 sub 101: a code, then the describing text (GBK) from offset 4.
struct CMD_GR_LogonFailure {
  dword lErrorCode;
  char szDescribeString[LEN_GR_DESCRIBE];
};

// Main 1 sub 200: 15 bytes the client does not read, then a URL from offset 15.
struct CMD_GR_UpdateNotify {
  BYTE cbReserved[15];
  char szDownLoadHttp[256];
};

// Main 2 sub 101, exactly 10 bytes.
struct CMD_GR_ConfigServer {
  word wTableCount;
  word wChairCount;
  BYTE cbConfigRest[6];
};

// Main 3 sub 103: a code, then the describing text (GBK) from offset 4.
struct CMD_GR_RequestFailure {
  dword lErrorCode;
  char szDescribeString[LEN_GR_DESCRIBE];
};

// Main 1000 sub 1 (and main 100 sub 200): type bits, text length, then the text (GBK);
// the payload is exactly 4 + wLength bytes.
struct CMD_CM_SystemMessage {
  word wType;
  word wLength;
  char szString[LEN_GR_SYSTEM_TEXT];
};

#pragma pack(pop)

static_assert(sizeof(CMD_GR_LogonUserID) == 84, "CMD_GR_LogonUserID is 84 bytes");
static_assert(offsetof(CMD_GR_LogonUserID, dwGameVersion) == 8 && offsetof(CMD_GR_LogonUserID, dwUserID) == 12 &&
                  offsetof(CMD_GR_LogonUserID, szPassword) == 16 && offsetof(CMD_GR_LogonUserID, szMachineID) == 49 &&
                  offsetof(CMD_GR_LogonUserID, wKindID) == 82,
              "CMD_GR_LogonUserID field offsets");
static_assert(sizeof(CMD_GR_LogonSuccess) == 8, "CMD_GR_LogonSuccess is 8 bytes");
static_assert(offsetof(CMD_GR_LogonFailure, szDescribeString) == 4, "logon failure text at offset 4");
static_assert(offsetof(CMD_GR_UpdateNotify, szDownLoadHttp) == 15, "update URL at offset 15");
static_assert(sizeof(CMD_GR_ConfigServer) == 10, "CMD_GR_ConfigServer is 10 bytes");
static_assert(offsetof(CMD_GR_ConfigServer, wChairCount) == 2, "chair count at offset 2");
static_assert(offsetof(CMD_GR_RequestFailure, szDescribeString) == 4, "request failure text at offset 4");
static_assert(offsetof(CMD_CM_SystemMessage, szString) == 4, "system text at offset 4");

#include "GameLib/Platform/PFDefine/msg/CMD_GameFrame.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameMatch.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GamePrivate.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameUser.h"
