// The meld record as it travels in game messages and replay data, and the action
// codes that the server's action masks and the meld kinds share.
// Words: meld = a chow, pung or kong laid open or concealed beside the hand;
//   chow = three cards in a run; pung = three equal cards; kong = four equal cards;
//   hu = a winning claim.
// Layout: packed, little-endian, 8 bytes. No code here; shared with the game protocol.
#pragma once

#include "GameLib/Platform/PFDefine/types.h"

namespace Zelmo {

// Action codes (one bit vocabulary for action masks and meld kinds).
constexpr dword kActNull = 0x00;
constexpr dword kActChowLow = 0x01;     // claimed card lowest: c, c+1, c+2
constexpr dword kActChowMiddle = 0x02;  // claimed card in the middle: c-1, c, c+1
constexpr dword kActChowHigh = 0x04;    // claimed card highest: c-2, c-1, c
constexpr dword kActPung = 0x08;
constexpr dword kActKong = 0x10;
constexpr dword kActHu = 0x20;          // the only win code the client sends
constexpr dword kActHuOther = 0x40;     // a second win code, also lights the Hu button
// Honour chows: their three cards come from the code alone.
constexpr dword kActHonourChow213 = 0x100;   // 0x32, 0x31, 0x34
constexpr dword kActHonourChow124 = 0x200;   // 0x31, 0x32, 0x34
constexpr dword kActHonourChow142 = 0x400;   // 0x31, 0x34, 0x32
constexpr dword kActHonourChow314 = 0x800;   // 0x33, 0x31, 0x34
constexpr dword kActHonourChow134 = 0x1000;  // 0x31, 0x33, 0x34
constexpr dword kActHonourChow143 = 0x2000;  // 0x31, 0x34, 0x33
constexpr dword kActChowBits = kActChowLow | kActChowMiddle | kActChowHigh;
constexpr dword kActHonourChowBits = 0x3F00;

// True for a chow-type code: one plain chow or one of the six honour chows.
constexpr bool isChowKind(dword kind) {
  return kind == kActChowLow || kind == kActChowMiddle || kind == kActChowHigh ||
         kind == kActHonourChow213 || kind == kActHonourChow124 || kind == kActHonourChow142 ||
         kind == kActHonourChow314 || kind == kActHonourChow134 || kind == kActHonourChow143;
}

#pragma pack(push, 1)
struct CMD_WeaveItem {
  dword dwKind;    // meld kind: one action code
  BYTE cbCard;     // defining card: a chow's claimed card, a pung's or kong's card
  BYTE cbOpen;     // 0 concealed, 1 exposed
  word wProvider;  // chair that supplied the card
};
#pragma pack(pop)

static_assert(sizeof(CMD_WeaveItem) == 8, "CMD_WeaveItem is 8 packed bytes");

}  // namespace Zelmo
