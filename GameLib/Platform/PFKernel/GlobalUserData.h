// The logged-on player's records, as the plaza conversations fill them and the rest of
// the client reads them (through CGlobalUserInfo):
//   tagGlobalUserData      ids, names, password, scores, gender, head image URL, GPS
//   tagIndividualUserData  the individual mission's texts (GPS, phone number, ...)
//   tagUserInsureInfo      running score and insure totals of the room client
// Text fields are NUL-terminated byte arrays; a text written into one is cut so that
// its terminator fits. Names are UTF-8 unless noted; the GPS text is GBK as sent.
// Fields the client neither reads nor writes carry neutral names.
#pragma once

#include <cstddef>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/types.h"

#define LEN_GLOBAL_ACCOUNTS 32
#define LEN_GLOBAL_NICKNAME 32
#define LEN_GLOBAL_PASSWORD 33
#define LEN_GLOBAL_USER_IP 32
#define LEN_GLOBAL_CHANNEL 32
#define LEN_GLOBAL_UNDER_WRITE 32
#define LEN_GLOBAL_HEAD_HTTP 1024
#define LEN_GLOBAL_USER_GPS 256
#define LEN_GLOBAL_MOBILE_PHONE 12

// Not a wire record: laid out with natural alignment so its fields can be used freely.
struct tagGlobalUserData {
  dword dwUserID;
  dword dwLogonValue1;   // kept from the logon reply, not read
  dword dwLogonValue2;   // kept from the logon reply, not read
  dword dwSpreaderID;    // agent id: selling is allowed when not 0
  char szAccounts[LEN_GLOBAL_ACCOUNTS];
  char szNickName[LEN_GLOBAL_NICKNAME];  // UTF-8
  char szPassword[LEN_GLOBAL_PASSWORD];  // the logon password last sent
  char szUserIP[LEN_GLOBAL_USER_IP];
  char szUserChannel[LEN_GLOBAL_CHANNEL];
  SCORE lUserScore;
  SCORE lUserInsure;     // the room-card balance
  BYTE cbGender;
  char szUnderWrite[LEN_GLOBAL_UNDER_WRITE];
  word wFaceWord;        // kept from the logon reply, not read
  char szHeadHttp[LEN_GLOBAL_HEAD_HTTP];
  char szUserGps[LEN_GLOBAL_USER_GPS];   // GBK
  BYTE cbLogonByte;      // kept from the logon reply, not read
  BYTE cbReserved[64];   // held, never read or written
};

#pragma pack(push, 1)

// 494 bytes: the texts of item types 2, 8, 6, 7, 4, 5 and 9 of the individual reply.
struct tagIndividualUserData {
  char szUserGps[LEN_GLOBAL_USER_GPS];
  char szText8[16];
  char szText6[33];
  char szMobilePhone[LEN_GLOBAL_MOBILE_PHONE];
  char szText4[16];
  char szText5[33];
  char szText9[128];
};

#pragma pack(pop)

struct tagUserInsureInfo {
  SCORE lUserScore;   // running score total
  SCORE lUserInsure;  // running insure total
};

static_assert(sizeof(tagIndividualUserData) == 494, "tagIndividualUserData is 494 bytes");
static_assert(offsetof(tagGlobalUserData, szAccounts) == 16, "accounts after the four ids");
static_assert(offsetof(tagGlobalUserData, lUserScore) == 184, "scores after the five texts");
static_assert(offsetof(tagGlobalUserData, szHeadHttp) == 236, "head image URL after the word");

