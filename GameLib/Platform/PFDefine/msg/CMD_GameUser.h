// Wire records of the room's users and seat requests (main command 3): the user enter
// head (followed by described items: nickname, group name, underwrite), score and
// status updates, the sit-down and stand-up requests; and tagUserInfo, the client's
// record of one user built from them. Included by CMD_GameServer.h.
#pragma once

#include <cstddef>

#include "GameLib/Platform/PFDefine/types.h"

#define LEN_GR_USER_IP 32
#define LEN_GR_HEAD_HTTP 256
#define LEN_GR_USER_GPS 256

#define SUB_GR_USER_SITDOWN 3
#define SUB_GR_USER_STANDUP 4
#define SUB_GR_USER_ENTER 100
#define SUB_GR_USER_SCORE 101
#define SUB_GR_USER_STATUS 102
#define SUB_GR_REQUEST_FAILURE 103
#define SUB_GR_USER_CHAT 201
#define SUB_GR_USER_EXPRESSION 202
#define SUB_GR_WISPER_CHAT 203
#define SUB_GR_WISPER_EXPRESSION 204
#define SUB_GR_PROPERTY_SUCCESS 301
#define SUB_GR_PROPERTY_FAILURE 302
#define SUB_GR_PROPERTY_MESSAGE 303
#define SUB_GR_PROPERTY_EFFECT 304
#define SUB_GR_PROPERTY_TRUMPET 305
#define SUB_GR_GLAD_MESSAGE 400

// Described item types behind the user enter head.
#define DTP_GR_NICK_NAME 10
#define DTP_GR_GROUP_NAME 11
#define DTP_GR_UNDER_WRITE 12

// User status values.
#define US_NULL 0x00
#define US_FREE 0x01
#define US_SIT 0x02
#define US_READY 0x03
#define US_LOOKON 0x04
#define US_PLAYING 0x05
#define US_OFFLINE 0x06

#define LEN_GR_NICKNAME 32
#define LEN_GR_GROUP_NAME 32
#define LEN_GR_UNDER_WRITE 32
#define LEN_GR_USER_NOTE 32
#define LEN_GR_TABLE_PASSWORD 33

#pragma pack(push, 1)

// The 78-byte head of a user enter message (main 3 sub 100).
struct tagUserInfoHead {
  dword dwGameID;
  dword dwUserID;
  dword dwGroupID;
  word wFaceID;
  dword dwCustomID;
  BYTE cbGender;
  BYTE cbMemberOrder;
  BYTE cbMasterOrder;
  word wTableID;
  word wChairID;
  BYTE cbUserStatus;
  SCORE lScore;
  SCORE lGrade;  // stored, not read
  SCORE lInsure;
  dword dwWinCount;
  dword dwLostCount;
  dword dwDrawCount;
  dword dwFleeCount;
  dword dwUserMedal;  // not read
  dword dwExperience;
  dword lLoveLiness;
};

// The client's record of one room user.
struct tagUserInfo {
  dword dwUserID;
  dword dwGameID;
  dword dwGroupID;
  char szNickName[LEN_GR_NICKNAME];
  char szGroupName[LEN_GR_GROUP_NAME];
  char szUnderWrite[LEN_GR_UNDER_WRITE];
  word wFaceID;
  dword dwCustomID;
  BYTE cbGender;
  BYTE cbMemberOrder;
  BYTE cbMasterOrder;
  word wTableID;
  word wChairID;
  BYTE cbUserStatus;
  SCORE lScore;
  SCORE lGrade;
  SCORE lInsure;
  dword dwWinCount;
  dword dwLostCount;
  dword dwDrawCount;
  dword dwFleeCount;
  dword dwExperience;
  dword lLoveLiness;
  dword dwUserMedal;  // kept, not used
  // Filled from the user's individual record by the game scene, not by the room.
  dword dwStarValue;                  // first star counter
  dword dwStarCount;                  // second star counter
  char szUserIP[LEN_GR_USER_IP];      // the individual record's first text
  char szHeadHttp[LEN_GR_HEAD_HTTP];  // head-image address, as stored
  char szUserGps[LEN_GR_USER_GPS];    // position text, GBK as sent
};

// A user's custom face: kept zero by the client.
struct tagCustomFaceInfo {
  dword dwDataSize;
  dword dwCustomFace[2304];
};

// Score part of main 3 sub 101.
struct tagUserScore {
  SCORE lScore;
  SCORE lGrade;  // not taken over
  SCORE lInsure;
  dword dwWinCount;
  dword dwLostCount;
  dword dwDrawCount;
  dword dwFleeCount;
  dword dwUserMedal;  // not taken over
  dword dwExperience;
  dword lLoveLiness;  // not taken over
};

// Status part of main 3 sub 102.
struct tagUserStatus {
  word wTableID;
  word wChairID;
  BYTE cbUserStatus;
};

// The companion byte of a user.
struct tagUserAttrib {
  BYTE cbCompanion;
};

// Main 3 sub 101, exactly 56 bytes.
struct CMD_GR_UserScore {
  dword dwUserID;
  tagUserScore UserScore;
};

// Main 3 sub 102, at least 9 bytes.
struct CMD_GR_UserStatus {
  dword dwUserID;
  tagUserStatus UserStatus;
};

// Main 3 sub 3, client to server.
struct CMD_GR_UserSitDown {
  word wTableID;
  word wChairID;
  char szPassword[LEN_GR_TABLE_PASSWORD];
};

// Main 3 sub 4, client to server.
struct CMD_GR_UserStandUp {
  word wTableID;
  word wChairID;
  BYTE cbForceLeave;
};

#pragma pack(pop)

static_assert(sizeof(tagUserInfoHead) == 78, "tagUserInfoHead is 78 bytes");
static_assert(offsetof(tagUserInfoHead, wFaceID) == 12 && offsetof(tagUserInfoHead, wTableID) == 21 &&
                  offsetof(tagUserInfoHead, cbUserStatus) == 25 && offsetof(tagUserInfoHead, lInsure) == 42 &&
                  offsetof(tagUserInfoHead, dwWinCount) == 50 && offsetof(tagUserInfoHead, dwExperience) == 70 &&
                  offsetof(tagUserInfoHead, lLoveLiness) == 74,
              "tagUserInfoHead field offsets");
static_assert(sizeof(tagCustomFaceInfo) == 9220, "tagCustomFaceInfo is 9220 bytes");
static_assert(sizeof(tagUserScore) == 52, "tagUserScore is 52 bytes");
static_assert(offsetof(tagUserScore, dwWinCount) == 24 && offsetof(tagUserScore, dwExperience) == 44,
              "tagUserScore field offsets");
static_assert(sizeof(tagUserStatus) == 5, "tagUserStatus is 5 bytes");
static_assert(sizeof(CMD_GR_UserScore) == 56, "CMD_GR_UserScore is 56 bytes");
static_assert(sizeof(CMD_GR_UserStatus) == 9, "CMD_GR_UserStatus is 9 bytes");
static_assert(sizeof(CMD_GR_UserSitDown) == 37, "CMD_GR_UserSitDown is 37 bytes");
static_assert(offsetof(CMD_GR_UserSitDown, szPassword) == 4, "sit-down password at offset 4");
static_assert(sizeof(CMD_GR_UserStandUp) == 5, "CMD_GR_UserStandUp is 5 bytes");
