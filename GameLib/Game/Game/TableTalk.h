// Reading a table talk as it arrives (main 100 sub 12): the 134-byte head, then, for
// a voice clip, exactly the clip's bytes. A pure function of the bytes, so that a
// damaged message is refused before anything of it is used.
// Refused: fewer bytes than the head, a type above 3, a clip longer than 20000 bytes,
// a voice message whose size is not the head plus the clip, and a text message with
// anything after its head. The text field is given NUL-terminated.
#pragma once

#include "GameLib/Platform/PFDefine/msg/CMD_GameFrame.h"

namespace table_talk {

enum TalkType { TALK_VOICE = 0, TALK_TEXT = 1, TALK_PHRASE = 2, TALK_EXPRESSION = 3 };

// The head copied out and the clip's bytes (inside `data`, null for no clip).
bool readTalk(const void* data, int size, CMD_GR_C_TableTalk& head, const BYTE*& voice);

}  // namespace table_talk
