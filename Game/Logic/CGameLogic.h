// The card arithmetic of the mahjong table: card bytes and counters, removal of cards,
// meld cards, the claims a discard allows, the kong search, sorting with wild cards
// first, the deal's wild and pi card indices, and the hand analysis (winning-hand
// decompositions, seven pairs and the other special shapes, waiting cards).
// Words: see ZelmoCardDefine.h (card byte, index, counters, wild card, pi card, eye).
// Failure handling: an invalid card, a card not present, a count above 14 or an index
// above 33 makes an operation return false, 0 or an empty result and leaves its inputs
// as they were; nothing is logged.
// Limits: main thread only; one instance per process (DuboSingleton).
#pragma once

#include <vector>

#include "Game/Logic/CChiHuRight.h"
#include "Game/Logic/ZelmoCardDefine.h"
#include "GameLib/Game/DUBO/DuboSingleton.h"

namespace Zelmo {

class CGameLogic : public DuboSingleton<CGameLogic> {
 public:
  CGameLogic();
  virtual ~CGameLogic();

  // The 136-entry card table: 0x01-0x09, 0x11-0x19, 0x21-0x29 four times each, then 28 zeros.
  static const BYTE m_cbCardDataArray[FULL_COUNT];

  // Conversions and tests.
  bool IsValidCard(BYTE cbCard) const;
  // MAX_INDEX (34) for a card without an index (invalid or flower).
  BYTE SwitchToCardIndex(BYTE cbCard) const;
  // 0 for an index above 33.
  BYTE SwitchToCardData(BYTE cbIndex) const;
  // Zeroes the counters and counts each card; returns cbCardCount, or 0 (counters
  // zeroed) when the count is above 14 or a card has no index.
  BYTE SwitchToCardIndex(const BYTE cbCardData[], BYTE cbCardCount, BYTE cbCardIndex[MAX_INDEX]) const;
  // Wild cards first, then the others ascending; returns the cards written (0 when the
  // counters hold more than 14 cards).
  BYTE SwitchToCardData(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCardData[MAX_COUNT]) const;
  BYTE GetCardCount(const BYTE cbCardIndex[MAX_INDEX]) const;
  bool IsMagicCard(BYTE cbCard) const;
  bool isHuaPai(BYTE cbCard) const;
  // Indices 0-34 (34 = none); anything above is refused.
  void SetMagicIndex(BYTE cbIndex);
  void setHuaPaiIndex(BYTE cbIndex);
  BYTE GetMagicIndex() const { return m_cbMagicIndex; }
  BYTE getHuaPaiIndex() const { return m_cbHuaPaiIndex; }
  BYTE GetCardColor(BYTE cbCard) const { return static_cast<BYTE>(((cbCard & MASK_COLOR) >> 4) + 1); }
  BYTE GetCardValue(BYTE cbCard) const { return static_cast<BYTE>(cbCard & MASK_VALUE); }

  // Hand edits.
  bool RemoveCard(BYTE cbCardIndex[MAX_INDEX], BYTE cbRemoveCard) const;
  bool RemoveCard(BYTE cbCardIndex[MAX_INDEX], const BYTE cbRemoveCard[], BYTE cbRemoveCount) const;
  bool RemoveValueCard(BYTE cbCardData[], BYTE cbCardCount, const BYTE cbRemoveCard[], BYTE cbRemoveCount) const;
  bool RemoveValueCardOne(BYTE cbCardData[], BYTE cbCardCount, BYTE cbCard) const;
  // Returns the new count (cbCardCount unchanged when nothing could be removed).
  BYTE RemoveValueCardAll(BYTE cbCardData[], BYTE cbCardCount, BYTE cbCard) const;
  bool SortCardList(BYTE cbCardData[], BYTE cbCardCount) const;
  // cbCardCount cards drawn without replacement from the first cbCardCount table entries.
  void RandCardData(BYTE cbCardData[], BYTE cbCardCount) const;

  // Melds and claims.
  // Writes 3 cards (4 for a kong) into cbCards; 0 for other kinds or a bad card.
  BYTE GetWeaveCard(dword dwKind, BYTE cbCenterCard, BYTE cbCards[4]) const;
  dword EstimateEatCard(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCurrentCard) const;
  dword EstimatePengCard(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCurrentCard) const;
  dword EstimateGangCard(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCurrentCard) const;
  dword AnalyseGangCard(const BYTE cbCardIndex[MAX_INDEX], const tagWeaveItem WeaveItem[], BYTE cbWeaveCount,
                        tagGangCardResult& GangCardResult) const;
  dword AnalyseGangCard(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount,
                        tagGangCardResult& GangCardResult) const;
  BYTE GetUserActionRank(dword dwUserAction) const;
  BYTE GetChiHuActionRank(const CChiHuRight& ChiHuRight) const;

  // Hand analysis. AnalyseCard appends every decomposition of the counters (with the
  // fixed melds) to the list and returns whether the list is non-empty.
  bool AnalyseCard(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount,
                   AnalyseItemList& AnalyseItemArray) const;
  // Clears the list, then appends every index's card that completes the hand.
  void getTingCardHZ(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount,
                     std::vector<BYTE>& TingCards) const;
  bool IsQiXiaoDui(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount,
                   BYTE cbCurrentCard) const;
  bool isShiSanLan(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCurrentCard) const;
  bool isLuanFeng(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount,
                  BYTE cbCurrentCard) const;
  bool IsQingYiSe(const BYTE cbCardIndex[MAX_INDEX], const tagWeaveItem WeaveItem[], BYTE cbItemCount,
                  BYTE cbCurrentCard) const;
  bool IsHuaZhu(const BYTE cbCardIndex[MAX_INDEX], const tagWeaveItem WeaveItem[], BYTE cbItemCount) const;
  bool IsPengPeng(const tagAnalyseItem& AnalyseItem) const;
  bool IsDaiYao(const tagAnalyseItem& AnalyseItem) const;
  bool IsJiangDui(const tagAnalyseItem& AnalyseItem) const;

 private:
  // Copies counters after checking they hold at most 14 cards; false otherwise.
  bool copyCounters(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCopy[MAX_INDEX]) const;
  // Copies counters and adds one card; false for a bad card or more than 14 cards.
  bool copyCountersWith(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCard, BYTE cbCopy[MAX_INDEX]) const;

  // Melds the analysis must find (k), or -1 when the hand has the wrong size.
  int meldsToFind(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount) const;
  // The pair of a two-card hand beside four melds.
  bool findLonePair(const BYTE cbCardIndex[MAX_INDEX], BYTE& cbEyeCard, BYTE& cbEyeIsMagic) const;
  // Whether AnalyseCard would find a decomposition, without building the list.
  bool hasDecomposition(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount) const;

  BYTE m_cbMagicIndex;
  BYTE m_cbHuaPaiIndex;
};

}  // namespace Zelmo
