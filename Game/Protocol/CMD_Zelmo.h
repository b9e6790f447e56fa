// The mahjong game's own messages, carried as sub-commands of the game frame's main
// command 200, and the two scene snapshots of a returning player.
// Words: banker = the dealer of the deal; current = the chair whose turn it is; wild
//   card = the deal's stand-in for any card; pi card = the card turned up to choose it;
//   start-up win = a win declared on the dealt hand before play; bird cards = cards
//   turned after a win that may raise its score; trustee = the server plays the seat.
// Layout: every record is packed, little-endian, chairs are u16 (0xFFFF = none), cards
//   are card bytes (colour nibble, value nibble, 0 = none). Sizes are checked below.
// Receivers take a record only when the payload has exactly its size.
#pragma once

#include <cstddef>

#include "Game/Logic/CMD_WeaveItem.h"
#include "GameLib/Platform/PFDefine/types.h"

namespace Zelmo {

constexpr word GAME_PLAYER = 4;
constexpr BYTE MAX_HAND = 14;       // hand cards with the card just drawn
constexpr BYTE MAX_MELDS = 4;       // melds beside a hand
constexpr BYTE MAX_DISCARDS = 60;   // discard row slots per chair in the scene
constexpr BYTE MAX_BIRDS = 6;       // bird cards of one deal
constexpr BYTE CARD_KINDS = 34;     // card indices

// Game status bytes of the scene snapshot (main 100).
constexpr BYTE GS_MJ_FREE = 0;
constexpr BYTE GS_MJ_PLAY = 101;
constexpr BYTE GS_MJ_XIAOHU = 102;  // start-up wins being decided

// Server to client sub-commands.
constexpr word SUB_S_GAME_START = 100;
constexpr word SUB_S_OUT_CARD = 101;
constexpr word SUB_S_SEND_CARD = 102;
constexpr word SUB_S_SEND_CARD_CSGANG = 103;
constexpr word SUB_S_OPERATE_NOTIFY = 104;
constexpr word SUB_S_OPERATE_RESULT = 105;
constexpr word SUB_S_GAME_END = 106;
constexpr word SUB_S_TRUSTEE = 107;
constexpr word SUB_S_CHI_HU = 108;
constexpr word SUB_S_GANG_SCORE = 110;
constexpr word SUB_S_OUT_CARD_CSGANG = 111;
constexpr word SUB_S_XIAO_HU = 112;
constexpr word SUB_S_MASTER_HANDCARD = 120;
constexpr word SUB_S_MASTER_LEFTCARD = 121;

// Client to server sub-commands.
constexpr word SUB_C_OUT_CARD = 1;
constexpr word SUB_C_OPERATE_CARD = 3;
constexpr word SUB_C_TRUSTEE = 4;
constexpr word SUB_C_XIAOHU = 5;
constexpr word SUB_C_MASTER_LEFTCARD = 6;
constexpr word SUB_C_MASTER_CHEAKCARD = 7;
constexpr word SUB_C_MASTER_ZHANIAO = 8;

constexpr BYTE NIAO_COUNT_NONE = 0xFF;  // card panel: no bird count chosen

#pragma pack(push, 1)

// Sub 100. Each chair receives its own copy: slot 0 holds the receiver's 13 dealt
// cards, the other slots stay zero.
struct CMD_S_GameStart {
  dword lSiceCount;          // dice (high word: first throw, low word: second)
  word wBankerUser;
  word wCurrentUser;
  dword dwUserAction;
  BYTE cbCardData[GAME_PLAYER][MAX_HAND];
  BYTE cbLeftCardCount;      // cards left in the wall
  BYTE cbXiaoHuTag;          // 1: start-up wins are decided first
  BYTE cbPiCard;
  BYTE cbMagicCard;
};

// Sub 101.
struct CMD_S_OutCard {
  word wOutCardUser;
  BYTE cbOutCardData;
};

// Sub 102. The drawer receives its card and its actions; the others a face-down card.
struct CMD_S_SendCard {
  BYTE cbCardData;           // 0 = nothing drawn
  dword dwActionMask;
  word wCurrentUser;
  BYTE cbTail;               // 1: a kong's replacement draw
};

// Sub 104: a claim offered on another chair's discard (or a start-up win).
struct CMD_S_OperateNotify {
  word wResumeUser;
  dword dwActionMask;
  BYTE cbActionCard;
};

// Sub 105.
struct CMD_S_OperateResult {
  word wOperateUser;
  word wProvideUser;
  dword dwOperateCode;
  BYTE cbOperateCard;
};

// Sub 106.
struct CMD_S_GameEnd {
  BYTE cbCardCount[GAME_PLAYER];
  BYTE cbCardData[GAME_PLAYER][MAX_HAND];
  BYTE cbReserved0[8];
  dword dwChiHuRight[GAME_PLAYER];     // 0 none, 0x1000000 fed the win, else a winner
  BYTE cbReserved1[16];
  SCORE lHuScore[GAME_PLAYER];         // part A: the win
  SCORE lGameScore[GAME_PLAYER];       // the deal's total
  BYTE cbReserved2[24];
  SCORE lGangScore[GAME_PLAYER];       // part B: kongs and start-up wins
  BYTE cbReserved3[36];
  BYTE cbLiuJu;                        // 1: drawn game
  BYTE cbWeaveCount[GAME_PLAYER];
  CMD_WeaveItem WeaveItemArray[GAME_PLAYER][MAX_MELDS];
  BYTE cbBaoCount[GAME_PLAYER];        // wild cards discarded
  BYTE cbHuaCount[GAME_PLAYER];        // pi cards discarded
  BYTE cbNiaoCard[MAX_BIRDS];
  BYTE cbNiaoCount;
  BYTE cbNiaoPick;                     // birds that hit
};

// Sub 107.
struct CMD_S_Trustee {
  BYTE bTrustee;
  word wChairID;
};

// Sub 108.
struct CMD_S_ChiHu {
  word wChiHuUser;
  word wProviderUser;
  BYTE cbChiHuCard;
  dword dwChiHuRight;
  BYTE cbReserved[6];
};

// Sub 110 (not sent by this table; the client ignores it).
struct CMD_S_GangScore {
  word wChairId;
  BYTE cbReserved;
  SCORE lGangScore[GAME_PLAYER];
};

// Sub 111 (not sent by this table).
struct CMD_S_OutCard_CSGang {
  word wOutCardUser;
  BYTE cbOutCardData1;
  BYTE cbOutCardData2;
};

// Sub 112: a declared start-up win with the cards that show it.
struct CMD_S_XiaoHu {
  word wXiaoHuUser;
  dword dwXiaoHuKind;
  BYTE cbCardCount;
  BYTE cbCardData[MAX_HAND];
};

// Sub 121: the card panel's wall view.
struct MasterLeftCard {
  BYTE cbCardCount[CARD_KINDS];  // cards left in the wall per card index
  BYTE cbChosenCard;             // the card chosen to come next, 0 = none
};

// Scene snapshot, status GS_MJ_FREE.
struct CMD_S_StatusFree {
  SCORE lCellScore;
  word wBankerUser;
  dword dwGameRule;
};

// Scene snapshot, status GS_MJ_PLAY or GS_MJ_XIAOHU: the receiver's view.
struct CMD_S_StatusPlay {
  SCORE lCellScore;
  word wBankerUser;
  word wCurrentUser;                   // 0xFFFF while a claim is open
  BYTE cbActionCard;
  dword dwActionMask;                  // the receiver's pending offer
  BYTE cbLeftCardCount;
  BYTE cbTrustee[GAME_PLAYER];
  BYTE cbReserved0[8];
  word wOutCardUser;                   // last discard, 0xFFFF = none
  BYTE cbOutCardData;
  BYTE cbDiscardCount[GAME_PLAYER];
  BYTE cbDiscardCard[GAME_PLAYER][MAX_DISCARDS];
  BYTE cbCardCount;                    // the receiver's hand
  BYTE cbCardData[MAX_HAND];
  BYTE cbSendCardData;
  BYTE cbWeaveCount[GAME_PLAYER];
  CMD_WeaveItem WeaveItemArray[GAME_PLAYER][MAX_MELDS];
  BYTE cbHasCSGang[GAME_PLAYER];
  BYTE cbPiCard;
  BYTE cbMagicCard;
};

// Sub 1.
struct CMD_C_OutCard {
  BYTE cbCardData;
};

// Sub 3: 0 pass, a chow code (card 0), 0x08 pung, 0x10 kong with its card, 0x20 hu.
struct CMD_C_OperateCard {
  dword dwOperateCode;
  BYTE cbOperateCard;
};

// Sub 4.
struct CMD_C_Trustee {
  BYTE bTrustee;
};

// Sub 5: pass on start-up wins.
struct CMD_C_XiaoHu {
  dword dwOperateCode;
  BYTE cbOperateCard;
};

// Sub 7.
struct CMD_C_MasterCheakCard {
  BYTE cbCheakCard;
};

// Sub 8.
struct CMD_C_MasterZhaNiao {
  BYTE cbNiaoCount;  // 1-6, or NIAO_COUNT_NONE
};

#pragma pack(pop)

static_assert(sizeof(CMD_S_GameStart) == 72, "CMD_S_GameStart is 72 bytes");
static_assert(sizeof(CMD_S_OutCard) == 3, "CMD_S_OutCard is 3 bytes");
static_assert(sizeof(CMD_S_SendCard) == 8, "CMD_S_SendCard is 8 bytes");
static_assert(sizeof(CMD_S_OperateNotify) == 7, "CMD_S_OperateNotify is 7 bytes");
static_assert(sizeof(CMD_S_OperateResult) == 9, "CMD_S_OperateResult is 9 bytes");
static_assert(sizeof(CMD_S_GameEnd) == 405, "CMD_S_GameEnd is 405 bytes");
static_assert(offsetof(CMD_S_GameEnd, dwChiHuRight) == 68, "hu rights at 68");
static_assert(offsetof(CMD_S_GameEnd, lHuScore) == 100, "part A at 100");
static_assert(offsetof(CMD_S_GameEnd, lGameScore) == 132, "totals at 132");
static_assert(offsetof(CMD_S_GameEnd, lGangScore) == 188, "part B at 188");
static_assert(offsetof(CMD_S_GameEnd, cbLiuJu) == 256, "drawn flag at 256");
static_assert(offsetof(CMD_S_GameEnd, WeaveItemArray) == 261, "melds at 261");
static_assert(offsetof(CMD_S_GameEnd, cbBaoCount) == 389, "bao counts at 389");
static_assert(offsetof(CMD_S_GameEnd, cbNiaoCard) == 397, "birds at 397");
static_assert(sizeof(CMD_S_Trustee) == 3, "CMD_S_Trustee is 3 bytes");
static_assert(sizeof(CMD_S_ChiHu) == 15, "CMD_S_ChiHu is 15 bytes");
static_assert(sizeof(CMD_S_GangScore) == 35, "CMD_S_GangScore is 35 bytes");
static_assert(sizeof(CMD_S_OutCard_CSGang) == 4, "CMD_S_OutCard_CSGang is 4 bytes");
static_assert(sizeof(CMD_S_XiaoHu) == 21, "CMD_S_XiaoHu is 21 bytes");
static_assert(sizeof(MasterLeftCard) == 35, "MasterLeftCard is 35 bytes");
static_assert(sizeof(CMD_S_StatusFree) == 14, "CMD_S_StatusFree is 14 bytes");
static_assert(sizeof(CMD_S_StatusPlay) == 431, "CMD_S_StatusPlay is 431 bytes");
static_assert(offsetof(CMD_S_StatusPlay, wOutCardUser) == 30, "last discard at 30");
static_assert(offsetof(CMD_S_StatusPlay, cbCardCount) == 277, "hand count at 277");
static_assert(offsetof(CMD_S_StatusPlay, cbWeaveCount) == 293, "meld counts at 293");
static_assert(offsetof(CMD_S_StatusPlay, cbPiCard) == 429, "pi card at 429");
static_assert(sizeof(CMD_C_OutCard) == 1, "CMD_C_OutCard is 1 byte");
static_assert(sizeof(CMD_C_OperateCard) == 5, "CMD_C_OperateCard is 5 bytes");
static_assert(sizeof(CMD_C_Trustee) == 1, "CMD_C_Trustee is 1 byte");
static_assert(sizeof(CMD_C_XiaoHu) == 5, "CMD_C_XiaoHu is 5 bytes");
static_assert(sizeof(CMD_C_MasterCheakCard) == 1, "CMD_C_MasterCheakCard is 1 byte");
static_assert(sizeof(CMD_C_MasterZhaNiao) == 1, "CMD_C_MasterZhaNiao is 1 byte");

}  // namespace Zelmo
