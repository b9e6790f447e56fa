// The table-talk record (main 100 sub 12) as the game room relays it: a head of 134
// bytes, then, for a voice clip, the clip's bytes. Held here until the game scene's
// records land in GameLib.
#pragma once

#include <cstddef>

#include "GameLib/Platform/PFDefine/types.h"

#define LEN_TALK_TEXT 128
#define LEN_TALK_VOICE 20000

#pragma pack(push, 1)
struct CMD_GR_C_TableTalk {
  BYTE cbType;    // 0 voice, 1 free text, 2 preset phrase, 3 expression
  BYTE cbChairID;
  char strString[LEN_TALK_TEXT];
  dword iTalkSize;  // bytes of the clip that follows (voice only)
};
#pragma pack(pop)

static_assert(sizeof(CMD_GR_C_TableTalk) == 134, "the table-talk head is 134 bytes");
static_assert(offsetof(CMD_GR_C_TableTalk, iTalkSize) == 130, "clip length at offset 130");
