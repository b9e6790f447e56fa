// The table-talk record (main 100 sub 12) the game room relays: the one wire
// definition shared with the client.
#pragma once

#include "GameLib/Platform/PFDefine/msg/CMD_GameFrame.h"
