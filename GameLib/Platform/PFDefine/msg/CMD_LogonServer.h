// Wire records of the logon conversation with the login server (main command 1):
// account logon, registration, and the replies (success, failure, finish, update
// notice). Plain packed little-endian records shared by the client's login mission
// and the reference login server; texts are zero-terminated byte arrays, GBK when the
// server sends them. Fields the client does not interpret carry neutral names.
#pragma once

#include <cstddef>

#include "GameLib/Platform/PFDefine/types.h"

#define MDM_GP_LOGON 1
#define SUB_GP_LOGON_ACCOUNTS 2
#define SUB_GP_REGISTER_ACCOUNTS 3
#define SUB_GP_LOGON_SUCCESS 100
#define SUB_GP_LOGON_FAILURE 101
#define SUB_GP_LOGON_FINISH 102
#define SUB_GP_VALIDATE_MBCARD 103
#define SUB_GP_MATCH_SIGNUP_INFO 106
#define SUB_GP_LOGON_IGNORED 107
#define SUB_GP_UPDATE_NOTIFY 200

#define LEN_ACCOUNTS 32
#define LEN_NICKNAME 32
#define LEN_PASSWORD 33
#define LEN_MACHINE_ID 33

#pragma pack(push, 1)

// 106 bytes, main 1 sub 2.
struct CMD_GP_LogonAccounts {
  dword dwPlazaVersion;              // the logon scene puts 2000
  char szMachineID[LEN_MACHINE_ID];  // not set by the client
  char szPassword[LEN_PASSWORD];
  char szAccounts[LEN_ACCOUNTS];
  word wLogonKind;                   // 3
  word wLogonOption;                 // 0
};

// 238 bytes, main 1 sub 3.
struct CMD_GP_RegisterAccounts {
  dword dwPlazaVersion;  // 2000
  char szMachineID[LEN_MACHINE_ID];
  char szPassword[LEN_PASSWORD];
  BYTE cbReserved1[36];
  char szAccounts[LEN_ACCOUNTS];
  char szNickName[LEN_NICKNAME];
  BYTE cbReserved2[67];
  BYTE cbRegisterKind;   // 3
};

// main 1 sub 100; the nickname (GBK) runs from offset 85 to its terminator.
struct CMD_GP_LogonSuccess {
  word wFaceWord;
  dword dwUserID;
  dword dwLogonValue1;
  BYTE cbReserved1[12];
  dword dwLogonValue2;
  BYTE cbReserved2[4];
  dword dwSpreaderID;
  BYTE cbLogonByte;
  SCORE lUserScore;
  SCORE lUserInsure;
  BYTE cbGender;
  BYTE cbReserved3;
  char szAccounts[LEN_ACCOUNTS];
  char szNickName[LEN_NICKNAME];
};

// main 1 sub 101: a result code, then the describing text (GBK) from offset 4.
struct CMD_GP_LogonFailure {
  dword lResultCode;
  char szDescribeString[128];
};

// main 1 sub 200: 6 bytes the client does not read, then a URL from offset 6.
struct CMD_GP_UpdateNotify {
  BYTE cbReserved[6];
  char szDownLoadHttp[256];
};

// main 1 sub 106: a list of these, one per match the player signed up for.
struct tagMatchSignup {
  word wServerID;
  dword dwMatchID;
  dword dwSignupValue;
};

#pragma pack(pop)

static_assert(sizeof(CMD_GP_LogonAccounts) == 106, "CMD_GP_LogonAccounts is 106 bytes");
static_assert(sizeof(CMD_GP_RegisterAccounts) == 238, "CMD_GP_RegisterAccounts is 238 bytes");
static_assert(sizeof(CMD_GP_LogonSuccess) == 117, "CMD_GP_LogonSuccess is 117 bytes");
static_assert(offsetof(CMD_GP_LogonSuccess, dwUserID) == 2 && offsetof(CMD_GP_LogonSuccess, dwLogonValue2) == 22 &&
                  offsetof(CMD_GP_LogonSuccess, dwSpreaderID) == 30 && offsetof(CMD_GP_LogonSuccess, lUserScore) == 35 &&
                  offsetof(CMD_GP_LogonSuccess, cbGender) == 51 && offsetof(CMD_GP_LogonSuccess, szAccounts) == 53 &&
                  offsetof(CMD_GP_LogonSuccess, szNickName) == 85,
              "CMD_GP_LogonSuccess field offsets");
static_assert(offsetof(CMD_GP_LogonFailure, szDescribeString) == 4, "failure text at offset 4");
static_assert(offsetof(CMD_GP_UpdateNotify, szDownLoadHttp) == 6, "update URL at offset 6");
static_assert(offsetof(CMD_GP_LogonAccounts, szPassword) == 37, "logon password at offset 37");
static_assert(offsetof(CMD_GP_RegisterAccounts, szPassword) == 37, "registration password at offset 37");
static_assert(sizeof(tagMatchSignup) == 10, "tagMatchSignup is 10 bytes");

// Result codes of a logon failure: the client registers on 1 and 3.
#define LOGON_RESULT_UNKNOWN_ACCOUNT 1
#define LOGON_RESULT_WRONG_PASSWORD 2
#define LOGON_RESULT_NOT_REGISTERED 3
#define LOGON_RESULT_ACCOUNT_EXISTS 4
#define LOGON_RESULT_REFUSED 5
