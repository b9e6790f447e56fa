// Card constants and the logic's own records.
// Words: card byte = colour nibble (0-2 suits, 3 honours, 4 flowers) and value nibble;
//   card index = colour * 9 + value - 1 (0-33, flowers have none); counters = 34 bytes,
//   how many cards of each index a hand holds; wild card = the deal's stand-in for any
//   card; pi card = the deal's second special card; eye = the pair of a winning hand;
//   kind item = a candidate meld found in a hand during the analysis.
// Limits: a hand holds at most 14 cards and 4 melds.
#pragma once

#include <vector>

#include "Game/Logic/CMD_WeaveItem.h"
#include "GameLib/Platform/PFDefine/types.h"

namespace Zelmo {

constexpr BYTE MAX_INDEX = 34;       // number of card indices; also "no index"
constexpr BYTE MAX_COUNT = 14;       // cards in a hand, with the card just drawn
constexpr BYTE MAX_WEAVE = 4;        // melds of a winning hand
constexpr BYTE FULL_COUNT = 136;     // entries of the card table
constexpr BYTE MASK_COLOR = 0xF0;
constexpr BYTE MASK_VALUE = 0x0F;

// The logic's meld record; the operations read only dwKind and cbCard.
struct tagWeaveItem {
  dword dwKind;
  BYTE cbCard;
  BYTE cbOpen;
  word wProvider;
};

struct tagGangCardResult {
  BYTE cbCount;     // kong cards found
  BYTE cbCards[4];
};

// One decomposition of a winning hand. Melds 0 .. weave count - 1 are the hand's fixed
// melds in order, the rest are the melds found.
struct tagAnalyseItem {
  BYTE cbEyeCard;
  BYTE cbEyeIsMagic;  // 1 when a wild card stands in the pair
  dword dwKinds[MAX_WEAVE];
  BYTE cbCenters[MAX_WEAVE];
  BYTE cbCards[MAX_WEAVE][4];  // three-card melds use the first three
};

using AnalyseItemList = std::vector<tagAnalyseItem>;

// A candidate meld inside the analysis.
struct tagKindItem {
  dword dwKind;          // kActChowLow or kActPung
  BYTE cbCenter;         // card byte of the meld's lowest (or only) index
  BYTE cbIndex[3];       // the indices the meld is made of
  BYTE cbUsedIndex[3];   // the indices consumed; the wild index where a wild stands in
};

// Card byte of an index (colour = index / 9, value = index % 9 + 1); 0 above 33.
inline BYTE cardOfIndex(BYTE cbIndex) {
  return cbIndex < MAX_INDEX ? static_cast<BYTE>(((cbIndex / 9) << 4) | (cbIndex % 9 + 1)) : 0;
}

}  // namespace Zelmo
