// Card bytes and counters, hand edits, meld cards, claim tests, kong search, sorting.
#include "Game/Logic/CGameLogic.h"

#include <cstdlib>
#include <cstring>

namespace Zelmo {

namespace {

// Copies of the pung or kong card a meld kind makes, or 0 when it is not one.
BYTE equalCardsOf(dword dwKind) {
  // The kind is compared as a whole, not bit by bit, so pass a single meld kind here and not a
  // mask of several claims.
  if (dwKind == kActPung) return 3;
  if (dwKind == kActKong) return 4;
  return 0;
}

// One body serves both meld types, which need only dwKind and cbCard. Four copies in the hand are
// listed first, in index order, then pungs that the hand can extend; the search stops at four
// results. The result is cleared before the checks, so refused input leaves a count of 0.
template <class Weave>
dword analyseGang(const CGameLogic& logic, const BYTE cbCardIndex[MAX_INDEX], const Weave WeaveItem[],
                  BYTE cbWeaveCount, tagGangCardResult& result) {
  std::memset(&result, 0, sizeof(result));
  if (cbCardIndex == nullptr || cbWeaveCount > MAX_WEAVE || (cbWeaveCount > 0 && WeaveItem == nullptr)) return 0;
  if (logic.GetCardCount(cbCardIndex) > MAX_COUNT) return 0;
  for (BYTE i = 0; i < MAX_INDEX && result.cbCount < 4; i++) {
    // Four wild cards are not offered as a kong.
    if (i == logic.GetMagicIndex()) continue;
    if (cbCardIndex[i] == 4) result.cbCards[result.cbCount++] = logic.SwitchToCardData(i);
  }
  for (BYTE w = 0; w < cbWeaveCount && result.cbCount < 4; w++) {
    if (WeaveItem[w].dwKind != kActPung) continue;
    const BYTE index = logic.SwitchToCardIndex(WeaveItem[w].cbCard);
    // The meld already holds three copies, so one in the hand completes the kong. The index test
    // comes first because a bad meld card gives MAX_INDEX, one past the counters.
    if (index < MAX_INDEX && cbCardIndex[index] == 1) result.cbCards[result.cbCount++] = WeaveItem[w].cbCard;
  }
  return result.cbCount > 0 ? kActKong : kActNull;
}

}  // namespace

// Each ZELMO_RUN is nine cards of one colour, so four runs in three colours give 4 * 9 * 3 = 108
// entries; the language zero-fills the rest.
const BYTE CGameLogic::m_cbCardDataArray[FULL_COUNT] = {
#define ZELMO_RUN(c) c | 0x01, c | 0x02, c | 0x03, c | 0x04, c | 0x05, c | 0x06, c | 0x07, c | 0x08, c | 0x09
#define ZELMO_FOUR(c) ZELMO_RUN(c), ZELMO_RUN(c), ZELMO_RUN(c), ZELMO_RUN(c)
    ZELMO_FOUR(0x00), ZELMO_FOUR(0x10), ZELMO_FOUR(0x20),
#undef ZELMO_FOUR
#undef ZELMO_RUN
    // the remaining 28 entries are zero
};

// MAX_INDEX stands for no card, so IsMagicCard and isHuaPai answer false until a setter supplies a
// lower index.
CGameLogic::CGameLogic() : m_cbMagicIndex(MAX_INDEX), m_cbHuaPaiIndex(MAX_INDEX) {}

CGameLogic::~CGameLogic() = default;

bool CGameLogic::IsValidCard(BYTE cbCard) const {
  const BYTE colour = static_cast<BYTE>((cbCard & MASK_COLOR) >> 4);
  const BYTE value = static_cast<BYTE>(cbCard & MASK_VALUE);
  switch (colour) {
    case 0:
    case 1:
    case 2:
      return value >= 1 && value <= 9;
    case 3:
      return value >= 1 && value <= 7;
    case 4:
      return value >= 1 && value <= 8;
    default:
      return false;
  }
}

BYTE CGameLogic::SwitchToCardIndex(BYTE cbCard) const {
  // Colour 4 passes IsValidCard but has no counter, so it needs its own test here.
  if (!IsValidCard(cbCard) || (cbCard & MASK_COLOR) > 0x30) return MAX_INDEX;
  // Nine indices per colour: 0x15 gives 1 * 9 + 5 - 1 = 13, and 0x37 gives 3 * 9 + 7 - 1 = 33, the
  // last one.
  return static_cast<BYTE>(((cbCard & MASK_COLOR) >> 4) * 9 + (cbCard & MASK_VALUE) - 1);
}

BYTE CGameLogic::SwitchToCardData(BYTE cbIndex) const {
  return cardOfIndex(cbIndex);
}

BYTE CGameLogic::SwitchToCardIndex(const BYTE cbCardData[], BYTE cbCardCount, BYTE cbCardIndex[MAX_INDEX]) const {
  if (cbCardIndex == nullptr) return 0;
  std::memset(cbCardIndex, 0, MAX_INDEX);
  if (cbCardCount > MAX_COUNT || (cbCardCount > 0 && cbCardData == nullptr)) return 0;
  for (BYTE i = 0; i < cbCardCount; i++) {
    // One bad card wipes the counts made so far, so partial counters never get out. An empty list
    // also returns 0, so the result alone does not tell an empty hand from a refused one.
    if (SwitchToCardIndex(cbCardData[i]) >= MAX_INDEX) {
      std::memset(cbCardIndex, 0, MAX_INDEX);
      return 0;
    }
    cbCardIndex[SwitchToCardIndex(cbCardData[i])]++;
  }
  return cbCardCount;
}

BYTE CGameLogic::SwitchToCardData(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCardData[MAX_COUNT]) const {
  // The total is checked before the first write because the output has room for MAX_COUNT cards
  // only.
  if (cbCardIndex == nullptr || cbCardData == nullptr || GetCardCount(cbCardIndex) > MAX_COUNT) return 0;
  BYTE count = 0;
  // Wild cards are written here and skipped in the loop below, so they lead the hand and appear
  // once. With index 13 wild, one card at index 0 and two at 13 come out as 0x15, 0x15, 0x01.
  if (m_cbMagicIndex < MAX_INDEX) {
    for (BYTE n = 0; n < cbCardIndex[m_cbMagicIndex]; n++) cbCardData[count++] = SwitchToCardData(m_cbMagicIndex);
  }
  for (BYTE i = 0; i < MAX_INDEX; i++) {
    if (i == m_cbMagicIndex) continue;
    for (BYTE n = 0; n < cbCardIndex[i]; n++) cbCardData[count++] = SwitchToCardData(i);
  }
  return count;
}

BYTE CGameLogic::GetCardCount(const BYTE cbCardIndex[MAX_INDEX]) const {
  if (cbCardIndex == nullptr) return 0;
  unsigned total = 0;
  for (BYTE i = 0; i < MAX_INDEX; i++) total += cbCardIndex[i];
  // The sum is capped, not cut to a byte: a total of 256 would otherwise wrap to 0 and pass the
  // MAX_COUNT checks that rely on this method.
  return total > 0xFF ? 0xFF : static_cast<BYTE>(total);
}

bool CGameLogic::IsMagicCard(BYTE cbCard) const {
  // Without this test a card that has no index would match an unset wild index, since both are
  // MAX_INDEX, and would count as wild.
  if (m_cbMagicIndex >= MAX_INDEX) return false;
  return SwitchToCardIndex(cbCard) == m_cbMagicIndex;
}

bool CGameLogic::isHuaPai(BYTE cbCard) const {
  // The same guard as in IsMagicCard, for the same clash of two MAX_INDEX values.
  if (m_cbHuaPaiIndex >= MAX_INDEX) return false;
  return SwitchToCardIndex(cbCard) == m_cbHuaPaiIndex;
}

void CGameLogic::SetMagicIndex(BYTE cbIndex) {
  if (cbIndex <= MAX_INDEX) m_cbMagicIndex = cbIndex;
}

void CGameLogic::setHuaPaiIndex(BYTE cbIndex) {
  if (cbIndex <= MAX_INDEX) m_cbHuaPaiIndex = cbIndex;
}

bool CGameLogic::RemoveCard(BYTE cbCardIndex[MAX_INDEX], BYTE cbRemoveCard) const {
  if (cbCardIndex == nullptr) return false;
  const BYTE index = SwitchToCardIndex(cbRemoveCard);
  if (index >= MAX_INDEX || cbCardIndex[index] == 0) return false;
  cbCardIndex[index]--;
  return true;
}

bool CGameLogic::RemoveCard(BYTE cbCardIndex[MAX_INDEX], const BYTE cbRemoveCard[], BYTE cbRemoveCount) const {
  if (cbCardIndex == nullptr || cbRemoveCount > MAX_COUNT || (cbRemoveCount > 0 && cbRemoveCard == nullptr)) {
    return false;
  }
  for (BYTE i = 0; i < cbRemoveCount; i++) {
    if (RemoveCard(cbCardIndex, cbRemoveCard[i])) continue;
    // Puts back what was already taken, so the removal happens in full or not at all. Removing
    // 0x01 twice from a hand with one copy takes the first, fails on the second and restores the
    // first. The cards before i were removed, so their indices are valid.
    for (BYTE j = 0; j < i; j++) cbCardIndex[SwitchToCardIndex(cbRemoveCard[j])]++;
    return false;
  }
  return true;
}

bool CGameLogic::RemoveValueCard(BYTE cbCardData[], BYTE cbCardCount, const BYTE cbRemoveCard[],
                                 BYTE cbRemoveCount) const {
  if (cbCardCount > MAX_COUNT || cbRemoveCount > cbCardCount) return false;
  if (cbRemoveCount > 0 && (cbCardData == nullptr || cbRemoveCard == nullptr)) return false;
  // Cards are only marked at first, so the array is untouched if a later card is not found. The
  // marks also make two equal cards to remove claim two different positions.
  bool removed[MAX_COUNT] = {};
  for (BYTE r = 0; r < cbRemoveCount; r++) {
    if (!IsValidCard(cbRemoveCard[r])) return false;
    BYTE i = 0;
    while (i < cbCardCount && (removed[i] || cbCardData[i] != cbRemoveCard[r])) i++;
    if (i == cbCardCount) return false;
    removed[i] = true;
  }
  // Closes the gaps in place. kept never runs ahead of i, so no card is overwritten before it is
  // read. Removing 0x01 from 0x01, 0x01, 0x05 leaves 0x01, 0x05, 0.
  BYTE kept = 0;
  for (BYTE i = 0; i < cbCardCount; i++) {
    if (!removed[i]) cbCardData[kept++] = cbCardData[i];
  }
  while (kept < cbCardCount) cbCardData[kept++] = 0;
  return true;
}

bool CGameLogic::RemoveValueCardOne(BYTE cbCardData[], BYTE cbCardCount, BYTE cbCard) const {
  return RemoveValueCard(cbCardData, cbCardCount, &cbCard, 1);
}

BYTE CGameLogic::RemoveValueCardAll(BYTE cbCardData[], BYTE cbCardCount, BYTE cbCard) const {
  if (cbCardData == nullptr || cbCardCount > MAX_COUNT || !IsValidCard(cbCard)) return cbCardCount;
  BYTE copies = 0;
  for (BYTE i = 0; i < cbCardCount; i++) {
    if (cbCardData[i] == cbCard) copies++;
  }
  if (copies == 0) return cbCardCount;
  BYTE removeList[MAX_COUNT];
  // The list is filled with the one card, and only its first copies entries are used; copies
  // cannot exceed MAX_COUNT, so it fits.
  std::memset(removeList, cbCard, sizeof(removeList));
  if (!RemoveValueCard(cbCardData, cbCardCount, removeList, copies)) return cbCardCount;
  return static_cast<BYTE>(cbCardCount - copies);
}

bool CGameLogic::SortCardList(BYTE cbCardData[], BYTE cbCardCount) const {
  if (cbCardData == nullptr || cbCardCount == 0 || cbCardCount > MAX_COUNT) return false;
  // Subtracting 64 puts a wild card below every other: the highest card with an index is 0x37, or
  // 55, which becomes -9. The card bytes themselves do not change.
  auto key = [this](BYTE card) { return IsMagicCard(card) ? static_cast<int>(card) - 64 : static_cast<int>(card); };
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (BYTE i = 0; i + 1 < cbCardCount; i++) {
      // The comparison must stay strict, because swapping equal keys would keep the outer loop
      // running for ever.
      if (key(cbCardData[i]) > key(cbCardData[i + 1])) {
        const BYTE t = cbCardData[i];
        cbCardData[i] = cbCardData[i + 1];
        cbCardData[i + 1] = t;
        swapped = true;
      }
    }
  }
  return true;
}

void CGameLogic::RandCardData(BYTE cbCardData[], BYTE cbCardCount) const {
  if (cbCardData == nullptr || cbCardCount > FULL_COUNT) return;
  BYTE pool[FULL_COUNT];
  std::memcpy(pool, m_cbCardDataArray, cbCardCount);
  BYTE left = cbCardCount;
  for (BYTE i = 0; i < cbCardCount; i++) {
    // left is at least 1 at each draw, since it starts at the number of draws and falls by one
    // each time, so the modulo never divides by zero.
    const BYTE pick = static_cast<BYTE>(std::rand() % left);
    cbCardData[i] = pool[pick];
    // The last entry still in the pool fills the drawn slot, so no entry is drawn twice. With
    // three left and pick 0, entry 2 moves to slot 0 and two remain.
    pool[pick] = pool[--left];
  }
}

BYTE CGameLogic::GetWeaveCard(dword dwKind, BYTE cbCenterCard, BYTE cbCards[4]) const {
  if (cbCards == nullptr || SwitchToCardIndex(cbCenterCard) >= MAX_INDEX) return 0;
  const BYTE equal = equalCardsOf(dwKind);
  if (equal > 0) {
    for (BYTE i = 0; i < equal; i++) cbCards[i] = cbCenterCard;
    return equal;
  }
  int offsets[3];
  // The centre card always comes first, and the kind says where it sits in the run. For 0x15, low
  // gives 0x15, 0x16, 0x17, middle gives 0x15, 0x14, 0x16 and high gives 0x15, 0x14, 0x13.
  if (dwKind == kActChowLow) {
    offsets[0] = 0, offsets[1] = 1, offsets[2] = 2;
  } else if (dwKind == kActChowMiddle) {
    offsets[0] = 0, offsets[1] = -1, offsets[2] = 1;
  } else if (dwKind == kActChowHigh) {
    offsets[0] = 0, offsets[1] = -1, offsets[2] = -2;
  } else {
    return 0;
  }
  // A run stays inside one suit.
  const int value = cbCenterCard & MASK_VALUE;
  if ((cbCenterCard & MASK_COLOR) > 0x20) return 0;
  for (int offset : offsets) {
    // All offsets are checked before anything is written, so a refused run leaves cbCards as it
    // was. 0x19 as the low card would need a value of 10 and returns 0.
    if (value + offset < 1 || value + offset > 9) return 0;
  }
  for (int i = 0; i < 3; i++) cbCards[i] = static_cast<BYTE>(cbCenterCard + offsets[i]);
  return 3;
}

dword CGameLogic::EstimateEatCard(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCurrentCard) const {
  const BYTE index = SwitchToCardIndex(cbCurrentCard);
  if (cbCardIndex == nullptr || index >= MAX_INDEX || cbCurrentCard >= 0x31 || IsMagicCard(cbCurrentCard)) {
    return kActNull;
  }
  static const dword kPlacement[3] = {kActChowLow, kActChowMiddle, kActChowHigh};
  const BYTE value = index % 9;
  dword mask = kActNull;
  // offset is the place of the claimed card in the run, and the other two must be in the hand.
  // Claiming 0x05 (index 4) while holding only indices 2 and 3 succeeds at offset 2 alone and
  // returns kActChowHigh. Several bits can be set together.
  for (BYTE offset = 0; offset < 3; offset++) {
    // Keeps the run inside its suit: a nine has value 8, so only offset 2, with the run starting
    // at 6, remains.
    if (value < offset || value - offset > 6) continue;
    const BYTE first = static_cast<BYTE>(index - offset);
    // A run that includes the wild card's own index is refused even when that card is held, so a
    // wild card is not used here at its face value.
    if (m_cbMagicIndex < MAX_INDEX && m_cbMagicIndex >= first && m_cbMagicIndex <= first + 2) continue;
    bool held = true;
    for (BYTE k = first; k < first + 3; k++) {
      if (k != index && cbCardIndex[k] == 0) held = false;
    }
    if (held) mask |= kPlacement[offset];
  }
  return mask;
}

dword CGameLogic::EstimatePengCard(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCurrentCard) const {
  const BYTE index = SwitchToCardIndex(cbCurrentCard);
  if (cbCardIndex == nullptr || index >= MAX_INDEX || IsMagicCard(cbCurrentCard)) return kActNull;
  // Only copies of the card itself count; wild cards in the hand do not help a pung or, below, a
  // kong.
  return cbCardIndex[index] >= 2 ? kActPung : kActNull;
}

dword CGameLogic::EstimateGangCard(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCurrentCard) const {
  const BYTE index = SwitchToCardIndex(cbCurrentCard);
  if (cbCardIndex == nullptr || index >= MAX_INDEX || IsMagicCard(cbCurrentCard)) return kActNull;
  return cbCardIndex[index] == 3 ? kActKong : kActNull;
}

dword CGameLogic::AnalyseGangCard(const BYTE cbCardIndex[MAX_INDEX], const tagWeaveItem WeaveItem[],
                                  BYTE cbWeaveCount, tagGangCardResult& GangCardResult) const {
  return analyseGang(*this, cbCardIndex, WeaveItem, cbWeaveCount, GangCardResult);
}

dword CGameLogic::AnalyseGangCard(const BYTE cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                                  BYTE cbWeaveCount, tagGangCardResult& GangCardResult) const {
  return analyseGang(*this, cbCardIndex, WeaveItem, cbWeaveCount, GangCardResult);
}

BYTE CGameLogic::GetUserActionRank(dword dwUserAction) const {
  // Tests run from the strongest claim down, so a mask with several bits takes the rank of its
  // best one: hu with pung gives 4.
  if (dwUserAction & kActHu) return 4;
  if (dwUserAction & kActKong) return 3;
  if (dwUserAction & kActPung) return 2;
  if (dwUserAction & kActChowBits) return 1;
  return 0;
}

BYTE CGameLogic::GetChiHuActionRank(const CChiHuRight& /*ChiHuRight*/) const { return 0; }

bool CGameLogic::copyCounters(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCopy[MAX_INDEX]) const {
  if (cbCardIndex == nullptr || GetCardCount(cbCardIndex) > MAX_COUNT) return false;
  std::memcpy(cbCopy, cbCardIndex, MAX_INDEX);
  return true;
}

bool CGameLogic::copyCountersWith(const BYTE cbCardIndex[MAX_INDEX], BYTE cbCard, BYTE cbCopy[MAX_INDEX]) const {
  const BYTE index = SwitchToCardIndex(cbCard);
  if (index >= MAX_INDEX || !copyCounters(cbCardIndex, cbCopy)) return false;
  cbCopy[index]++;
  // The total is checked again because a hand of 14 passes copyCounters but holds 15 after the
  // addition. In that case cbCopy has been written although the result is false.
  return GetCardCount(cbCopy) <= MAX_COUNT;
}

}  // namespace Zelmo
