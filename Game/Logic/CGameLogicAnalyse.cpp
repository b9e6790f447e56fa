// Hand analysis of the card logic: winning-hand decomposition, waiting cards and the
// special shapes (seven pairs, thirteen apart, all honours, one suit, all three suits,
// all pungs, terminals in every set, all 2-5-8 pungs).
#include <cstring>

#include "Game/Logic/CGameLogic.h"
#include "Game/Logic/HandAnalysis.h"

namespace Zelmo {

namespace {

bool isHonourCard(BYTE cbCard) { return (cbCard & MASK_COLOR) == 0x30; }

bool isTerminalValue(BYTE cbCard) {
  const BYTE value = cbCard & MASK_VALUE;
  return value == 1 || value == 9;
}

bool isTwoFiveEight(BYTE cbCard) {
  const BYTE value = cbCard & MASK_VALUE;
  return value == 2 || value == 5 || value == 8;
}

// The untyped pointer lets both meld types share this check; null is accepted only with a count of
// 0.
bool meldsValid(const void* melds, BYTE count) { return count <= MAX_WEAVE && (count == 0 || melds != nullptr); }

}  // namespace

int CGameLogic::meldsToFind(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                            BYTE cbWeaveCount) const {
  if (cbCardIndex == nullptr || !meldsValid(WeaveItem, cbWeaveCount)) return -1;
  const BYTE n = GetCardCount(cbCardIndex);
  // A complete hand is one pair plus threes, so 2, 5, 8, 11 or 14 cards pass. Eleven cards give k
  // = 3 and need exactly one fixed meld beside them; twelve give -1.
  if (n < 2 || n > MAX_COUNT || (n - 2) % 3 != 0) return -1;
  const int k = (n - 2) / 3;
  return k + cbWeaveCount == MAX_WEAVE ? k : -1;
}

bool CGameLogic::findLonePair(const BYTE cbCardIndex[MAX_INDEX], BYTE& cbEyeCard, BYTE& cbEyeIsMagic) const {
  const bool hasMagic = m_cbMagicIndex < MAX_INDEX;
  const BYTE wilds = hasMagic ? cbCardIndex[m_cbMagicIndex] : 0;
  for (BYTE i = 0; i < MAX_INDEX; i++) {
    // Relies on meldsToFind having returned 0, so the counters hold exactly two cards. Either one
    // index has both, or a single card is completed by one wild: 0x05 with a wild gives the eye
    // 0x05.
    const bool pair = cbCardIndex[i] == 2 || (hasMagic && i != m_cbMagicIndex && cbCardIndex[i] + wilds == 2);
    if (!pair) continue;
    cbEyeCard = SwitchToCardData(i);
    // The flag is set when a wild card fills in for a missing copy or the eye is the wild card
    // itself.
    cbEyeIsMagic = (cbCardIndex[i] < 2 || i == m_cbMagicIndex) ? 1 : 0;
    return true;
  }
  return false;
}

bool CGameLogic::AnalyseCard(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount,
                             AnalyseItemList& AnalyseItemArray) const {
  const int k = meldsToFind(cbCardIndex, WeaveItem, cbWeaveCount);
  if (k < 0) return false;
  tagAnalyseItem fixed;
  // The fixed melds fill the first slots of this item; zeroing keeps the slots after them empty.
  std::memset(&fixed, 0, sizeof(fixed));
  for (BYTE w = 0; w < cbWeaveCount; w++) {
    fixed.dwKinds[w] = WeaveItem[w].dwKind;
    fixed.cbCenters[w] = WeaveItem[w].cbCard;
    GetWeaveCard(WeaveItem[w].dwKind, WeaveItem[w].cbCard, fixed.cbCards[w]);
  }
  // With four fixed melds only the pair is left to find, so the search is skipped.
  if (k == 0) {
    if (!findLonePair(cbCardIndex, fixed.cbEyeCard, fixed.cbEyeIsMagic)) return false;
    AnalyseItemArray.push_back(fixed);
    return true;
  }
  HandAnalysis::analyse(cbCardIndex, m_cbMagicIndex, static_cast<BYTE>(k), fixed, HandAnalysis::Enumeration::Pruned,
                        AnalyseItemArray);
  // Nothing here empties the list, so pass an empty one if the result is to speak for this hand
  // alone.
  return !AnalyseItemArray.empty();
}

bool CGameLogic::hasDecomposition(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                                  BYTE cbWeaveCount) const {
  // The size test and the lone-pair case mirror AnalyseCard. Change both together, or the waiting
  // cards will disagree with the analysis.
  const int k = meldsToFind(cbCardIndex, WeaveItem, cbWeaveCount);
  if (k < 0) return false;
  if (k == 0) {
    BYTE eye = 0, eyeIsMagic = 0;
    return findLonePair(cbCardIndex, eye, eyeIsMagic);
  }
  return HandAnalysis::completes(cbCardIndex, m_cbMagicIndex, static_cast<BYTE>(k));
}

void CGameLogic::getTingCardHZ(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount,
                               std::vector<BYTE>& TingCards) const {
  TingCards.clear();
  if (cbCardIndex == nullptr || !meldsValid(WeaveItem, cbWeaveCount)) return;
  // A full hand has no room for another card, so the list stays empty.
  if (GetCardCount(cbCardIndex) >= MAX_COUNT) return;
  for (BYTE i = 0; i < MAX_INDEX; i++) {
    const BYTE card = SwitchToCardData(i);
    // The shape tests add the card themselves and so take the counters without it. isShiSanLan has
    // no meld parameter, so the requirement of no melds is checked here.
    bool waiting = IsQiXiaoDui(cbCardIndex, WeaveItem, cbWeaveCount, card) ||
                   (cbWeaveCount == 0 && isShiSanLan(cbCardIndex, card)) ||
                   isLuanFeng(cbCardIndex, WeaveItem, cbWeaveCount, card);
    if (!waiting) {
      // Only whether a decomposition exists matters here, so the search stops at the first.
      BYTE counts[MAX_INDEX];
      // The order matters: counts is uninitialised until copyCountersWith has succeeded.
      waiting = copyCountersWith(cbCardIndex, card, counts) && hasDecomposition(counts, WeaveItem, cbWeaveCount);
    }
    if (waiting) TingCards.push_back(card);
  }
}

bool CGameLogic::IsQiXiaoDui(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount,
                             BYTE cbCurrentCard) const {
  (void)WeaveItem;
  BYTE counts[MAX_INDEX];
  if (cbWeaveCount != 0 || !copyCountersWith(cbCardIndex, cbCurrentCard, counts)) return false;
  BYTE odd = 0;
  for (BYTE i = 0; i < MAX_INDEX; i++) {
    // A single or a triple leaves one card without a partner; four copies count as two pairs.
    if (i != m_cbMagicIndex && (counts[i] == 1 || counts[i] == 3)) odd++;
  }
  // Must return before the next line, because an unset index of MAX_INDEX would read past the end
  // of counts.
  if (m_cbMagicIndex >= MAX_INDEX) return odd == 0;
  // Each odd card uses up one wild. In a 14-card hand the wilds left over are even in number and
  // pair among themselves: two odd cards with four wilds leave one pair of wilds.
  return odd <= counts[m_cbMagicIndex];
}

bool CGameLogic::isShiSanLan(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCurrentCard) const {
  BYTE counts[MAX_INDEX];
  // copyCountersWith refuses more than 14 cards and this test refuses fewer, so exactly 14 go on.
  if (!copyCountersWith(cbCardIndex, cbCurrentCard, counts) || GetCardCount(counts) < MAX_COUNT) return false;
  for (BYTE i = 0; i < MAX_INDEX; i++) {
    // Applies to honours too, which have no distance rule below; only the wild card may repeat.
    if (i != m_cbMagicIndex && counts[i] > 1) return false;
  }
  for (BYTE suit = 0; suit < 3; suit++) {
    for (BYTE p = 0; p < 9; p++) {
      const BYTE a = static_cast<BYTE>(suit * 9 + p);
      if (a == m_cbMagicIndex || counts[a] == 0) continue;
      for (BYTE q = static_cast<BYTE>(p + 1); q < 9; q++) {
        const BYTE b = static_cast<BYTE>(suit * 9 + q);
        if (b == m_cbMagicIndex || counts[b] == 0) continue;
        // Any two cards of a suit must lie three or six apart. Values 1, 4, 7 pass; 1, 4, 8 fail
        // because 4 and 8 are four apart.
        if (q != p + 3 && q != p + 6) return false;
      }
    }
  }
  return true;
}

bool CGameLogic::isLuanFeng(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], BYTE cbWeaveCount,
                            BYTE cbCurrentCard) const {
  BYTE counts[MAX_INDEX];
  if (!meldsValid(WeaveItem, cbWeaveCount) || !copyCountersWith(cbCardIndex, cbCurrentCard, counts)) return false;
  for (BYTE w = 0; w < cbWeaveCount; w++) {
    if (WeaveItem[w].dwKind & kActChowBits) return false;
    if (!isHonourCard(WeaveItem[w].cbCard)) return false;
  }
  for (BYTE i = 0; i < MAX_INDEX; i++) {
    // Being an honour or a wild card is all that is asked of the hand; no sets or pair are looked
    // for.
    if (i != m_cbMagicIndex && counts[i] > 0 && !isHonourCard(SwitchToCardData(i))) return false;
  }
  return true;
}

bool CGameLogic::IsQingYiSe(const BYTE cbCardIndex[MAX_INDEX], const tagWeaveItem WeaveItem[], BYTE cbItemCount,
                            BYTE cbCurrentCard) const {
  BYTE counts[MAX_INDEX];
  // The current card is not added to the counters here; it is compared on its own further down.
  if (!meldsValid(WeaveItem, cbItemCount) || !copyCounters(cbCardIndex, counts)) return false;
  if (SwitchToCardIndex(cbCurrentCard) >= MAX_INDEX) return false;
  // The start value is -1 because 0 is a real colour, that of 0x01 to 0x09.
  int colour = -1;
  for (BYTE i = 0; i < MAX_INDEX; i++) {
    if (i == m_cbMagicIndex || counts[i] == 0) continue;
    const int c = SwitchToCardData(i) & MASK_COLOR;
    if (colour >= 0 && c != colour) return false;
    colour = c;
  }
  if (colour < 0) {
    // Only wild cards in hand: the first meld gives the colour.
    if (cbItemCount == 0) return false;
    colour = WeaveItem[0].cbCard & MASK_COLOR;
  }
  // A wild current card passes whatever its own colour.
  if ((cbCurrentCard & MASK_COLOR) != colour && !IsMagicCard(cbCurrentCard)) return false;
  for (BYTE w = 0; w < cbItemCount; w++) {
    if ((WeaveItem[w].cbCard & MASK_COLOR) != colour) return false;
  }
  return true;
}

bool CGameLogic::IsHuaZhu(const BYTE cbCardIndex[MAX_INDEX], const tagWeaveItem WeaveItem[], BYTE cbItemCount) const {
  BYTE counts[MAX_INDEX];
  if (!meldsValid(WeaveItem, cbItemCount) || !copyCounters(cbCardIndex, counts)) return false;
  bool present[3] = {false, false, false};
  for (BYTE i = 0; i < 27; i++) {
    // Nine indices make a suit, so index 20 marks suit 2; the loop stops at 27, before the
    // honours.
    if (counts[i] > 0) present[i / 9] = true;
  }
  for (BYTE w = 0; w < cbItemCount; w++) {
    const BYTE colour = static_cast<BYTE>((WeaveItem[w].cbCard & MASK_COLOR) >> 4);
    // Without the validity test a meld card of 0 would mark suit 0 as present.
    if (IsValidCard(WeaveItem[w].cbCard) && colour < 3) present[colour] = true;
  }
  return present[0] && present[1] && present[2];
}

bool CGameLogic::IsPengPeng(const tagAnalyseItem& AnalyseItem) const {
  for (BYTE w = 0; w < MAX_WEAVE; w++) {
    // Passes by exclusion: a slot fails only on a chow bit, so pungs and kongs need no test of
    // their own.
    if (AnalyseItem.dwKinds[w] & kActChowBits) return false;
  }
  return true;
}

bool CGameLogic::IsDaiYao(const tagAnalyseItem& AnalyseItem) const {
  if (!isTerminalValue(AnalyseItem.cbEyeCard)) return false;
  for (BYTE w = 0; w < MAX_WEAVE; w++) {
    if (AnalyseItem.dwKinds[w] & kActChowBits) {
      const BYTE* cards = AnalyseItem.cbCards[w];
      // One terminal card is enough for a run, so 1-2-3 and 7-8-9 pass while 4-5-6 fails. The
      // other melds repeat one card, so their centre decides.
      if (!isTerminalValue(cards[0]) && !isTerminalValue(cards[1]) && !isTerminalValue(cards[2])) return false;
    } else if (!isTerminalValue(AnalyseItem.cbCenters[w])) {
      return false;
    }
  }
  return true;
}

bool CGameLogic::IsJiangDui(const tagAnalyseItem& AnalyseItem) const {
  // IsPengPeng has to come first: it rules out runs, so the centre tested below stands for every
  // card of its meld. A run of 4-5-6 centred on 5 would otherwise pass.
  if (!IsPengPeng(AnalyseItem) || !isTwoFiveEight(AnalyseItem.cbEyeCard)) return false;
  for (BYTE w = 0; w < MAX_WEAVE; w++) {
    if (!isTwoFiveEight(AnalyseItem.cbCenters[w])) return false;
  }
  return true;
}

}  // namespace Zelmo
