// Basic wire types shared by the client and the reference servers. All wire integers
// are little-endian and all wire records are packed.
//   BYTE  8-bit unsigned, word 16-bit unsigned, dword 32-bit unsigned,
//   SCORE signed 64-bit (scores and balances).
// 0xFFFF in a chair, table or server number means "none".
#pragma once

#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t word;
typedef uint32_t dword;
typedef long long SCORE;

#define INVALID_WORD ((word)0xFFFF)
#define INVALID_CHAIR INVALID_WORD
#define INVALID_TABLE INVALID_WORD
#define INVALID_DWORD ((dword)0xFFFFFFFF)

#ifndef CountArray
#define CountArray(a) (sizeof(a) / sizeof((a)[0]))
#endif
