/*
 * Judges hands given as counters per card index, adding flags and points to what the shared card
 * logic finds. That logic is a single instance holding the wild and pi indices, so winShape gives
 * the right answer only while a CardLogicScope for the deal is alive.
 */
#include "server/mahjong/HandJudge.h"

#include "Game/Logic/CGameLogic.h"

namespace server {
namespace mahjong {

namespace {

Zelmo::CGameLogic& logic() { return *Zelmo::CGameLogic::Instance(); }

BYTE indexOrNone(BYTE card) { return logic().IsValidCard(card) ? logic().SwitchToCardIndex(card) : Zelmo::MAX_INDEX; }

}  // namespace

// The old indices are saved before the new ones are set, so scopes can nest: each destructor puts
// back what the enclosing scope had.
CardLogicScope::CardLogicScope(BYTE wildCard, BYTE piCard)
    : savedWild_(logic().GetMagicIndex()), savedPi_(logic().getHuaPaiIndex()) {
  logic().SetMagicIndex(indexOrNone(wildCard));
  logic().setHuaPaiIndex(indexOrNone(piCard));
}

CardLogicScope::~CardLogicScope() {
  logic().SetMagicIndex(savedWild_);
  logic().setHuaPaiIndex(savedPi_);
}

dword winShape(const BYTE counts[34], const Zelmo::CMD_WeaveItem melds[], BYTE meldCount, bool wildGame) {
  Zelmo::CGameLogic& l = logic();
  dword rights = 0;
  // The special shapes take the hand without one card and that card.
  BYTE without[34];
  BYTE last = 0;
  for (int i = 0; i < 34; ++i) without[i] = counts[i];
  // Takes out one card of the highest index held. Empty counters leave last at 0 and are no win.
  for (int i = 33; i >= 0 && last == 0; --i) {
    if (without[i] > 0) {
      --without[i];
      last = l.SwitchToCardData(static_cast<BYTE>(i));
    }
  }
  if (last == 0) return 0;
  if (meldCount == 0 && l.IsQiXiaoDui(without, melds, meldCount, last)) rights |= kRightQiDui;
  Zelmo::AnalyseItemList items;
  if (l.AnalyseCard(counts, melds, meldCount, items)) {
    for (const Zelmo::tagAnalyseItem& item : items) {
      if (l.IsPengPeng(item)) rights |= kRightPengPeng;
      if (l.IsJiangDui(item)) rights |= kRightJiangJiang;
    }
    // Plain only if no decomposition and no seven pairs gave a bigger right.
    if (rights == 0) rights |= kRightPingHu;
  }
  if (rights == 0) return 0;
  Zelmo::tagWeaveItem weave[Zelmo::MAX_WEAVE] = {};
  for (BYTE i = 0; i < meldCount && i < Zelmo::MAX_WEAVE; ++i) {
    weave[i].dwKind = melds[i].dwKind;
    weave[i].cbCard = melds[i].cbCard;
  }
  if (l.IsQingYiSe(without, weave, meldCount, last)) rights |= kRightQingYiSe;
  if ((rights & kBigHandRights) != 0) rights &= ~kRightPingHu;
  const BYTE wild = l.GetMagicIndex();
  // The range test comes first because a deal without a wild card has no valid index into counts.
  if (wildGame && (wild >= Zelmo::MAX_INDEX || counts[wild] == 0)) rights |= kRightYingHu;
  return rights;
}

dword startUpKinds(const BYTE counts[34]) {
  dword kinds = 0;
  int triplets = 0;
  bool suit[3] = {false, false, false};
  bool has258 = false;
  for (int i = 0; i < 27; ++i) {
    if (counts[i] == 0) continue;
    suit[i / 9] = true;
    const int value = i % 9 + 1;
    if (value == 2 || value == 5 || value == 8) has258 = true;
    if (counts[i] == 4) kinds |= kStartFourOfAKind;
    // Four equal cards count here too: a four and a three set both the four-of-a-kind and the
    // two-triplets flags.
    if (counts[i] >= 3) ++triplets;
  }
  if (!has258) kinds |= kStartNo258;
  if (!suit[0] || !suit[1] || !suit[2]) kinds |= kStartMissingSuit;
  if (triplets >= 2) kinds |= kStartTwoTriplets;
  return kinds;
}

int startUpKindCount(dword kinds) {
  int n = 0;
  for (dword bit = 1; bit <= kStartTwoTriplets; bit <<= 1) n += (kinds & bit) ? 1 : 0;
  return n;
}

int handValue(dword rights) {
  int value = 0;
  for (dword bit : {kRightQiDui, kRightPengPeng, kRightQingYiSe, kRightJiangJiang}) {
    if (rights & bit) value += 6;
  }
  // Big rights add up before the doublings: seven pairs in one suit without a wild card give (6 +
  // 6) × 2 = 24, a plain win on the last card 2 × 2 = 4.
  if (value == 0) value = 2;
  for (dword bit : {kRightGangKai, kRightHaiDi, kRightYingHu}) {
    if (rights & bit) value *= 2;
  }
  return value;
}

bool birdHits(BYTE bird, word winner, word banker) {
  const int value = bird & 0x0F;
  if (value < 1 || value > 9 || winner >= 4 || banker >= 4) return false;
  // With winner 1 and banker 3 the distance is (3 + 4 - 1) % 4 = 2, so values 3 and 7 hit.
  return (banker + 4 - winner) % 4 == (value - 1) % 4;
}

}  // namespace mahjong
}  // namespace server
