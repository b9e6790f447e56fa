// Wire records of the server list (main command 2) that the login server sends after
// a logon: game types, kinds, servers and match details, each an array of packed
// fixed records, then the list finish. Shared by the client and the reference server.
#pragma once

#include "GameLib/Platform/PFDefine/types.h"

#define MDM_GP_SERVER_LIST 2
#define SUB_GP_LIST_TYPE 100
#define SUB_GP_LIST_KIND 101
#define SUB_GP_LIST_SERVER 104
#define SUB_GP_LIST_MATCH 105
#define SUB_GP_LIST_FINISH 200
#define SUB_GP_ONLINE_COUNT_1 300
#define SUB_GP_ONLINE_COUNT_2 301
#define SUB_GP_ONLINE_COUNT_3 302

// Server type bits.
#define GAME_GENRE_MATCH 0x0004
#define GAME_GENRE_PRIVATE 0x0008

#define LEN_KIND 32
#define LEN_SERVER 32
#define LEN_SERVER_ADDR 32

#pragma pack(push, 1)

struct tagGameType {   // 38 bytes
  word wJoinID;
  word wSortID;
  word wTypeID;
  char szTypeName[LEN_KIND];
};

struct tagGameKind {   // 82 bytes
  word wTypeID;
  word wJoinID;
  word wSortID;
  word wKindID;
  word wGameID;
  dword dwOnLineCount;
  dword dwFullCount;
  char szKindName[LEN_KIND];
  char szProcessName[LEN_KIND];
};

struct tagGameServer {  // 108 bytes
  word wKindID;
  word wNodeID;
  word wSortID;
  word wServerID;
  word wServerType;
  word wServerPort;
  SCORE lCellScore;
  BYTE cbReserved1[8];
  dword dwReserved2;
  dword dwOnLineCount;
  dword dwFullCount;
  dword dwReserved3;
  char szServerAddr[LEN_SERVER_ADDR];
  char szServerName[LEN_SERVER];
};

struct tagGameMatch {   // 99 bytes
  word wServerID;
  dword dwMatchID;
  BYTE cbMatchRest[93];
};

#pragma pack(pop)

static_assert(sizeof(tagGameType) == 38, "tagGameType is 38 bytes");
static_assert(sizeof(tagGameKind) == 82, "tagGameKind is 82 bytes");
static_assert(sizeof(tagGameServer) == 108, "tagGameServer is 108 bytes");
static_assert(sizeof(tagGameMatch) == 99, "tagGameMatch is 99 bytes");
