// ZelmoPlayer: the hand and meld model, the hand layout and the meld a claim makes.
#include <algorithm>
#include <cstring>

#include "Game/Logic/CGameLogic.h"
#include "Game/Table/ZelmoPlayer.h"
#include "Game/Table/ZelmoSeatInfo.h"
#include "Game/Table/ZelmoWeaveCards.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"

using Zelmo::CGameLogic;
using Zelmo::CMD_WeaveItem;

namespace {
// Keeps a count within the fixed hand array: -3 becomes 0, and 20 becomes 14.
BYTE cutCount(int count) { return static_cast<BYTE>(std::max(0, std::min<int>(count, Zelmo::MAX_HAND))); }
}  // namespace

void ZelmoPlayer::sortHand() { CGameLogic::Instance()->SortCardList(m_kHandCardData, m_kHandCardCout); }

// Only the counted cards are read, so a shorter list than 14 is safe.
void ZelmoPlayer::setHandCard(const BYTE* pCards, int nCount) {
  // Slots past the count must read 0, because getNewInCard may look at one of them.
  std::memset(m_kHandCardData, 0, sizeof(m_kHandCardData));
  m_kHandCardCout = cutCount(nCount);
  // A null list still sets the count, leaving zero cards: enough for a seat of which only the
  // number of cards is known.
  if (pCards) std::memcpy(m_kHandCardData, pCards, m_kHandCardCout);
  sortHand();
}

// Unlike setHandCard this keeps the given order, so a new card at the end stays there.
void ZelmoPlayer::setHandCard_EX(const std::vector<BYTE>& kCards) {
  std::memset(m_kHandCardData, 0, sizeof(m_kHandCardData));
  m_kHandCardCout = cutCount(static_cast<int>(kCards.size()));
  std::copy(kCards.begin(), kCards.begin() + m_kHandCardCout, m_kHandCardData);
}

void ZelmoPlayer::setWeaveItem(const CMD_WeaveItem* pItems, int nCount) {
  std::memset(m_kWeaveItemArray, 0, sizeof(m_kWeaveItemArray));
  // As with the hand, a null list leaves the counted melds zeroed.
  m_kWeaveCount = static_cast<BYTE>(std::max(0, std::min<int>(nCount, Zelmo::MAX_MELDS)));
  if (pItems) std::memcpy(m_kWeaveItemArray, pItems, m_kWeaveCount * sizeof(CMD_WeaveItem));
}

// The card is appended without sorting, because the layout and getNewInCard both expect the new
// card last. A full hand ignores it.
void ZelmoPlayer::addNewInCard(int nCard) {
  if (m_kHandCardCout >= Zelmo::MAX_HAND) return;
  m_kHandCardData[m_kHandCardCout++] = static_cast<BYTE>(nCard);
}

BYTE ZelmoPlayer::getNewInCard() const {
  // Each meld stands for three cards, a kong too, since its fourth is made up by a replacement
  // draw. With two melds the resting hand is 7 cards at 0 to 6, so the new card is at index 7.
  // This holds until the hand is sorted.
  int index = 13 - 3 * m_kWeaveCount;
  return index >= 0 && index < Zelmo::MAX_HAND ? m_kHandCardData[index] : 0;
}

// Removes the cards (all or none) and closes the gap; the count is the caller's.
void ZelmoPlayer::removeFromHand(const BYTE* pCards, int nCount) {
  CGameLogic::Instance()->RemoveValueCard(m_kHandCardData, m_kHandCardCout, pCards, static_cast<BYTE>(nCount));
}

void ZelmoPlayer::setOperateResoult(const Zelmo::CMD_S_OperateResult* pResult) {
  if (!pResult) return;
  dword code = pResult->dwOperateCode;
  // When the operating user also provided the card, nobody discarded it, so a kong takes the
  // concealed animation.
  bool self = pResult->wOperateUser == pResult->wProvideUser;
  if (code == Zelmo::kActPung) runAniPeng();
  if (Zelmo::isChowKind(code)) runAniChi();
  if (code == Zelmo::kActKong) self ? runAniAnGang() : runAniMingGang();
  // The lists must change before the redraw, or the new meld would be missing from it.
  applyOperateResult(pResult);
  showHandCard();
}

// Chows and pungs take two cards from the hand, the third being the claimed discard. Kongs are
// handled apart because they can grow out of a pung and are followed by a replacement draw. Code 0
// changes nothing.
void ZelmoPlayer::applyOperateResult(const Zelmo::CMD_S_OperateResult* pResult) {
  if (!pResult) return;
  dword code = pResult->dwOperateCode;
  BYTE card = pResult->cbOperateCard;
  bool self = pResult->wOperateUser == pResult->wProvideUser;
  if (code != Zelmo::kActKong && code != 0) {
    if (m_kWeaveCount < Zelmo::MAX_MELDS) {
      m_kWeaveItemArray[m_kWeaveCount++] = CMD_WeaveItem{code, card, 1, pResult->wProvideUser};
    }
    int taken[2];
    if (isTrackingHand() && ZelmoWeaveCards::takenCards(code, card, taken)) {
      BYTE remove[2] = {static_cast<BYTE>(taken[0]), static_cast<BYTE>(taken[1])};
      removeFromHand(remove, 2);
      // removeFromHand leaves the count alone, so it is lowered here.
      m_kHandCardCout = static_cast<BYTE>(std::max(0, m_kHandCardCout - 2));
    } else if (!isTrackingHand()) {
      // The count of an unknown hand follows from the melds: after the first claim 14 - 3 = 11
      // cards remain, one of which is to be discarded.
      m_kHandCardCout = cutCount(14 - 3 * m_kWeaveCount);
    }
  } else if (code == Zelmo::kActKong) {
    CMD_WeaveItem* pung = nullptr;
    for (int i = 0; i < m_kWeaveCount; i++) {
      if (m_kWeaveItemArray[i].dwKind == Zelmo::kActPung && m_kWeaveItemArray[i].cbCard == card) {
        pung = &m_kWeaveItemArray[i];
      }
    }
    // A pung of the same card is turned into the kong in place, so the number of melds does not
    // grow.
    if (pung) {
      *pung = CMD_WeaveItem{code, card, 1, pResult->wProvideUser};
    } else if (m_kWeaveCount < Zelmo::MAX_MELDS) {
      // cbOpen 0 marks a concealed kong, which drawWeave shows face down.
      m_kWeaveItemArray[m_kWeaveCount++] = CMD_WeaveItem{code, card, static_cast<BYTE>(self ? 0 : 1),
                                                         pResult->wProvideUser};
    }
    if (isTrackingHand()) {
      // Takes out every copy, which suits all kinds of kong: four when concealed, three when
      // claimed, one when added to a pung.
      CGameLogic::Instance()->RemoveValueCardAll(m_kHandCardData, m_kHandCardCout, card);
    }
    // The count before the replacement draw. A first concealed kong takes 4 of 14 cards and leaves
    // 10, which is 13 - 3; adding to a pung takes 1 of 11 and also leaves 10.
    m_kHandCardCout = cutCount(13 - 3 * m_kWeaveCount);
    // Zeroes the tail, so getNewInCard gives 0 until the replacement card arrives.
    std::fill(m_kHandCardData + m_kHandCardCout, m_kHandCardData + Zelmo::MAX_HAND, 0);
  }
}

int ZelmoPlayer::getGangCard(BYTE cbNotifyCard, std::vector<BYTE>& kCards) const {
  CGameLogic* logic = CGameLogic::Instance();
  kCards.clear();
  BYTE index[Zelmo::MAX_INDEX] = {};
  logic->SwitchToCardIndex(m_kHandCardData, m_kHandCardCout, index);
  // A count of 14, 11 or 8 leaves 2 when divided by 3 and means the seat is due to discard, so the
  // notified card is not one to claim. At 13, 10 or 7 it is tested, and it comes first in the
  // list.
  if (logic->IsValidCard(cbNotifyCard) && m_kHandCardCout % 3 != 2 && logic->EstimateGangCard(index, cbNotifyCard)) {
    kCards.push_back(cbNotifyCard);
  }
  Zelmo::tagGangCardResult result = {};
  logic->AnalyseGangCard(index, m_kWeaveItemArray, m_kWeaveCount, result);
  for (int i = 0; i < result.cbCount && i < 4; i++) kCards.push_back(result.cbCards[i]);
  return static_cast<int>(kCards.size());
}

void ZelmoPlayer::showHandCard() {
  showHandCard(m_kWeaveItemArray, m_kWeaveCount, m_kHandCardData, m_kHandCardCout, seatChair());
}

engine::Node* ZelmoPlayer::drawWeave(engine::Node* pParent, const CMD_WeaveItem& kWeave, int nChair, int nView,
                                     bool bShowHidden) {
  bool kong = kWeave.dwKind == Zelmo::kActKong;
  std::string name = std::string(kong ? "ZELMO_GANG_" : "ZELMO_PENG_") + std::to_string(nView);
  engine::Node* widget = WidgetManager::Instance()->createWidget(name, pParent);
  if (!widget) return nullptr;
  std::string prefix = ZelmoSeatInfo::text(widget, "Imagic");
  // -1 makes setCardImagic draw the card face down.
  int c = kWeave.cbOpen == 0 ? -1 : kWeave.cbCard;
  int cards[4] = {c, c, c, c};
  if (kong) {
    // The fourth card tells which kong it is. For a concealed one it stays face up for the local
    // view, an open hand or the settlement, and face down otherwise.
    bool hidden = kWeave.cbOpen == 0 && !m_bMingPai && nView != 0 && !bShowHidden;
    cards[3] = hidden ? -1 : kWeave.cbCard;
  } else {
    ZelmoWeaveCards::shownCards(kWeave.dwKind, c, cards);
    if (kWeave.dwKind == Zelmo::kActPung) {
      for (int step = 1; step <= 3; step++) {
        // The card turned down shows who gave the pung: for chair 0 and provider 2, step 2 matches
        // and the middle card, index 1, is turned.
        if (kWeave.wProvider == (nChair + step) % 4) cards[step - 1] = -1;
      }
    }
  }
  for (int i = 0; i < (kong ? 4 : 3); i++) {
    engine::Node* card = WidgetFun::getChildWidget(widget, "Card" + std::to_string(i));
    if (card) setCardImagic(card, cards[i], prefix);
  }
  return widget;
}

void ZelmoPlayer::showHandCard(const CMD_WeaveItem* pWeave, int nWeaveCount, const BYTE* pCards, int nCardCount,
                               int nChair) {
  nWeaveCount = std::max(0, std::min<int>(nWeaveCount, Zelmo::MAX_MELDS));
  nCardCount = cutCount(nCardCount);
  // True while a drawn or claimed card awaits a discard, such as one meld and 11 cards: 3 + 11 =
  // 14.
  bool newIn = 3 * nWeaveCount + nCardCount == 14;
  engine::Node* parent = child("CardNode1");
  engine::Node* start = child("HandPosNode");
  if (!parent || !start) return;
  // The hand is rebuilt from nothing, so card nodes fetched earlier are no longer part of it, and
  // lifts and grey masks are lost.
  parent->removeAllChildren();
  engine::Vec2 pos = start->getPosition();
  int zStep = ZelmoSeatInfo::integer(start, "AddOder");
  engine::Vec2 handStep = ZelmoSeatInfo::point(start, "HandAddPos");
  engine::Vec2 weaveStep = ZelmoSeatInfo::point(start, "WeaveAddPos") * 3;
  engine::Vec2 newInStep = ZelmoSeatInfo::point(start, "NewInAddPos");
  // Side seats shift along their column by 6 for each meld short of four: 24 with none, 0 with
  // four.
  if (m_iIdex == 1) pos.y += (4 - nWeaveCount) * 6;
  if (m_iIdex == 3) pos.y -= (4 - nWeaveCount) * 6;
  int z = 0;
  for (int i = 0; i < nWeaveCount; i++) {
    engine::Node* widget = drawWeave(parent, pWeave[i], nChair, m_iIdex, false);
    if (widget) {
      widget->setLocalZOrder(z);
      widget->setPosition(pos);
    }
    // The position advances even if the widget could not be made, so the other cards keep their
    // places.
    pos += weaveStep;
    z += zStep;
  }
  std::string name = "ZELMO_HAND_" + std::to_string(m_iIdex);
  bool open = m_bMingPai || m_bGameRecord;
  for (int i = 0; i < nCardCount; i++) {
    engine::Node* widget = WidgetManager::Instance()->createWidget(name, parent);
    if (widget) {
      // The tag tells hand cards from meld widgets under the same parent; handCardNodes depends on
      // it.
      widget->setTag(kTagHandCard);
      widget->setLocalZOrder(z);
      widget->setPosition(pos);
      if (m_iIdex == 0) {
        setCardImagic(widget, pCards[i], ZelmoSeatInfo::text(widget, "Imagic"));
      } else if (open) {
        widget->setScale(ZelmoSeatInfo::number(widget, "HuScale"));
        setCardImagic(widget, pCards[i], ZelmoSeatInfo::text(widget, "MingImagic"));
      }
    }
    // The wider step follows the last but one card: with 11 cards it comes after index 9 and sets
    // index 10 apart.
    pos += (newIn && i == nCardCount - 2) ? newInStep : handStep;
    z += zStep;
  }
}

void ZelmoPlayer::showJieSuanCard(engine::Node* pCardNode, const CMD_WeaveItem* pWeave, int nWeaveCount,
                                  const BYTE* pCards, int nCardCount) {
  if (!pCardNode) return;
  pCardNode->removeAllChildren();
  nWeaveCount = std::max(0, std::min<int>(nWeaveCount, Zelmo::MAX_MELDS));
  nCardCount = cutCount(nCardCount);
  engine::Vec2 pos;
  int zStep = ZelmoSeatInfo::integer(pCardNode, "AddOder");
  engine::Vec2 step = ZelmoSeatInfo::point(pCardNode, "JieSuanAddPos");
  engine::Vec2 gap = ZelmoSeatInfo::point(pCardNode, "JieSuanWeaveGap");
  engine::Vec2 huPos = ZelmoSeatInfo::point(pCardNode, "JieSuanChiHuPos");
  int z = 0;
  for (int i = 0; i < nWeaveCount; i++) {
    // View 0 with bShowHidden set uses the local seat's skins for every seat and reveals the
    // fourth card of a concealed kong.
    engine::Node* widget = drawWeave(pCardNode, pWeave[i], GetChairID(), 0, true);
    if (widget) {
      widget->setLocalZOrder(z);
      widget->setPosition(pos);
    }
    pos += step * 3 + gap;
    z += zStep;
  }
  bool skipped = false;
  auto place = [&](BYTE card, engine::Vec2 at) {
    engine::Node* widget = WidgetManager::Instance()->createWidget("ZELMO_HAND_0", pCardNode);
    if (!widget) return;
    widget->setTag(kTagHandCard);
    widget->setLocalZOrder(z);
    widget->setPosition(at);
    setCardImagic(widget, card, ZelmoSeatInfo::text(widget, "MingImagic"));
  };
  for (int i = 0; i < nCardCount; i++) {
    // Only the first copy of the winning card is held back. A hand 5 7 7 9 won on 7 is laid out as
    // 5 7 9, then the 7 at its offset. A winning card of 0 means none.
    if (!skipped && m_cbChiHuCard != 0 && pCards[i] == m_cbChiHuCard) {
      skipped = true;
      continue;
    }
    place(pCards[i], pos);
    pos += step;
    z += zStep;
  }
  if (skipped) place(m_cbChiHuCard, pos + huPos);
}
