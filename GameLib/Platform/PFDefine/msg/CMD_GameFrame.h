// Wire records of the game frame (main command 100) that carries the game to the game
// scene: the game option and user ready from the client, the game status and scene
// from the server; main 200 carries the game's own messages. Included by
// CMD_GameServer.h.
#pragma once

#include <cstddef>

#include "GameLib/Platform/PFDefine/types.h"

#define SUB_GF_GAME_OPTION 1
#define SUB_GF_USER_READY 2
#define SUB_GF_USER_CHAT 10
#define SUB_GF_USER_EXPRESSION 11
#define SUB_GF_TABLE_TALK 12
#define SUB_GF_GAME_STATUS 100
#define SUB_GF_GAME_SCENE 101
#define SUB_GF_LOOKON_STATUS 102
#define SUB_GF_SYSTEM_MESSAGE 200
#define SUB_GF_ACTION_MESSAGE 201
#define SUB_GF_MATCH_WAIT 404

// Table talk (sub 12): the text field and the largest voice clip.
#define LEN_TALK_TEXT 128
#define LEN_TALK_VOICE 20000

// The largest frame payload: a packet of SOCKET_TCP_BUFFER less its header.
#define MAX_GF_PAYLOAD (32768 - 8)

#pragma pack(push, 1)

// Main 100 sub 1, client to server.
struct CMD_GF_GameOption {
  BYTE cbAllowLookon;  // the unit setting, 0
  dword dwFrameVersion;
  dword dwClientVersion;
};

// Main 100 sub 100, exactly 2 bytes.
struct CMD_GF_GameStatus {
  BYTE cbGameStatus;
  BYTE cbAllowLookon;  // not read
};

// Main 100 sub 12, both ways: the 134-byte head of a table talk; a voice clip's
// bytes follow the head (types 1 to 3 travel as the head alone).
struct CMD_GR_C_TableTalk {
  BYTE cbType;    // 0 voice, 1 free text, 2 preset phrase, 3 expression
  BYTE cbChairID;
  char strString[LEN_TALK_TEXT];  // NUL-terminated, types 1 to 3
  dword iTalkSize;                // bytes of the clip that follows (voice only)
};

#pragma pack(pop)

static_assert(sizeof(CMD_GR_C_TableTalk) == 134, "the table-talk head is 134 bytes");
static_assert(offsetof(CMD_GR_C_TableTalk, iTalkSize) == 130, "clip length at offset 130");
static_assert(sizeof(CMD_GF_GameOption) == 9, "CMD_GF_GameOption is 9 bytes");
static_assert(offsetof(CMD_GF_GameOption, dwClientVersion) == 5, "game version at offset 5");
static_assert(sizeof(CMD_GF_GameStatus) == 2, "CMD_GF_GameStatus is 2 bytes");
