// ZelmoPlayer: the discard rows, the enlarged last discard and its pointer, the open
// hands at a win and the touch operations on the local hand.
#include "Game/Logic/CGameLogic.h"
#include "Game/Table/ZelmoPlayer.h"
#include "Game/Table/ZelmoSeatInfo.h"
#include "Game/Table/ZelmoSoundFun.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"

using Zelmo::CGameLogic;

// Adds a discard to the row and makes it the last one, which the enlarged card and the pointer
// follow. If a node or the skin is missing, list and last card stay unchanged.
engine::Node* ZelmoPlayer::addHandOutCard(int nCard) {
  engine::Node* parent = child("CardNode2");
  engine::Node* start = child("OutPosNode");
  if (!parent || !start) return nullptr;
  int n = static_cast<int>(m_kOutCardList.size());
  int rowLength = (m_iIdex == 0 || m_iIdex == 2) ? 16 : 7;
  // The list size before adding is the new card's index: with rows of 16, index 18 lands in row 1,
  // column 2.
  int row = n / rowLength;
  int column = n % rowLength;
  engine::Node* widget = WidgetManager::Instance()->createWidget("ZELMO_OUT_" + std::to_string(m_iIdex), parent);
  if (!widget) return nullptr;
  widget->setLocalZOrder(n * ZelmoSeatInfo::integer(start, "AddOder"));
  widget->setPosition(start->getPosition() + ZelmoSeatInfo::point(start, "OutAddPos") * static_cast<float>(column) +
                      ZelmoSeatInfo::point(start, "NextAddPos") * static_cast<float>(row));
  setCardImagic(widget, nCard, ZelmoSeatInfo::text(widget, "Imagic"));
  m_pLastOutCard = widget;
  m_kOutCardList.push_back(OutCardInfo{widget, nCard});
  return widget;
}

// The discard widget must exist before setActOutCard runs, which copies its scale and position to
// the enlarged card.
void ZelmoPlayer::sendOutCard(int nCard) {
  engine::Node* widget = addHandOutCard(nCard);
  if (widget) {
    widget->setVisible(false);
    WidgetFun::runWidgetAction(widget, "OutAni");
  }
  setActOutCard(nCard, true);
}

// A negative card ends the display: the enlarged card and pointer go, and the sorted hand takes in
// the new card. Otherwise the card is shown and voiced, and bRemoveHand says whether it still has
// to leave the hand.
void ZelmoPlayer::setActOutCard(int nCard, bool bRemoveHand) {
  engine::Node* big = child("BigOutNode");
  if (big) big->setVisible(nCard >= 0);
  if (nCard < 0) {
    if (engine::Node* point = child("MJPoint")) WidgetFun::runWidgetAction(point, "End");
    sortHand();
    showHandCard();
    return;
  }
  if (big) {
    setCardImagic(big, nCard, ZelmoSeatInfo::text(big, "Imagic"));
    if (m_pLastOutCard) {
      big->setScale(m_pLastOutCard->getScaleX(), m_pLastOutCard->getScaleY());
      engine::Vec2 at = m_pLastOutCard->getPosition();
      // The place in the row is stored as whole numbers, "x y", and must be set before the "Start"
      // action runs.
      WidgetFun::setWidgetUserInfo(big, "OutHandPos",
                                   std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
      WidgetFun::runWidgetAction(big, "Start");
      showMJPoint();
    }
  }
  ZelmoSoundFun::playCardByGender(GetGender(), nCard);
  if (bRemoveHand) takeOutCardFromHand(nCard);
  // Redraws after the removal, so the discarded card is gone from the hand.
  showHandCard();
}

void ZelmoPlayer::takeOutCardFromHand(int nCard) {
  if (isTrackingHand()) {
    BYTE card = static_cast<BYTE>(nCard);
    removeFromHand(&card, 1);
  }
  // Lowered for every seat, as removeFromHand changes only the cards and an untracked seat has
  // just its count.
  if (m_kHandCardCout > 0) m_kHandCardCout--;
  // Sorting needs the lowered count, and moves a kept new card from the end to its place.
  if (isTrackingHand()) sortHand();
}

void ZelmoPlayer::showMJPoint() {
  if (!m_pLastOutCard) return;
  engine::Node* point = child("MJPoint");
  if (!point) return;
  if (engine::Node* pic = child("GameMJPointPic")) pic->stopAllActions();
  point->setVisible(false);
  point->setPosition(m_pLastOutCard->getPosition());
  WidgetFun::runWidgetAction(point, "Start");
}

void ZelmoPlayer::removeHandOutCard(int nCard) {
  // Only the newest discard can be taken back, and only if it is the named card; otherwise the row
  // stays as it is.
  if (m_kOutCardList.empty() || m_kOutCardList.back().nCardDarw != nCard) return;
  engine::Node* widget = m_kOutCardList.back().pCardNode;
  m_kOutCardList.pop_back();
  // The pointer is dropped before the widget leaves its parent, as removal may destroy it;
  // showMJPoint then does nothing until the next discard.
  if (widget == m_pLastOutCard) m_pLastOutCard = nullptr;
  if (widget) widget->removeFromParent();
}

// Callers pair the node at index i with the hand card at index i, which holds because showHandCard
// creates the widgets in hand order.
std::vector<engine::Node*> ZelmoPlayer::handCardNodes() const {
  std::vector<engine::Node*> nodes;
  engine::Node* parent = child("CardNode1");
  if (!parent) return nodes;
  for (engine::Node* node : parent->getChildren()) {
    if (node->getTag() == kTagHandCard) nodes.push_back(node);
  }
  return nodes;
}

void ZelmoPlayer::showHuPai(bool bZiMo) {
  std::vector<engine::Node*> nodes = handCardNodes();
  for (size_t i = 0; i < nodes.size(); i++) {
    nodes[i]->setScale(ZelmoSeatInfo::number(nodes[i], "HuScale"));
    bool last = i + 1 == nodes.size();
    // On a win by discard the last card of the hand is shown; on a self-drawn win it stays face
    // down like the others.
    int card = (last && !bZiMo && m_kHandCardCout > 0) ? m_kHandCardData[m_kHandCardCout - 1] : 0;
    setCardImagic(nodes[i], card, ZelmoSeatInfo::text(nodes[i], "MingImagic"));
  }
}

void ZelmoPlayer::showCard() { showCard(m_kHandCardData, m_kHandCardCout); }

// Opens the hand with the winning card moved to the end. For 5 7 9 won on 7, index 0 shows 5,
// index 1 takes the next card, 9, and index 2 shows 7. Nodes beyond the list are drawn face down.
void ZelmoPlayer::showCard(const BYTE* pCards, int nCount) {
  if (nCount > Zelmo::MAX_HAND) nCount = Zelmo::MAX_HAND;
  std::vector<engine::Node*> nodes = handCardNodes();
  bool taken = false;
  for (int i = 0; i < static_cast<int>(nodes.size()); i++) {
    nodes[i]->setScale(ZelmoSeatInfo::number(nodes[i], "HuScale"));
    int card = 0;
    if (i < nCount) {
      if (!taken && m_cbChiHuCard != 0 && pCards[i] == m_cbChiHuCard) taken = true;
      // Testing for the last index first keeps the pCards[i + 1] below within the list.
      if (taken && i == nCount - 1) {
        card = m_cbChiHuCard;
      } else {
        card = taken ? pCards[i + 1] : pCards[i];
      }
    }
    setCardImagic(nodes[i], card, ZelmoSeatInfo::text(nodes[i], "MingImagic"));
  }
}

engine::Node* ZelmoPlayer::getTouchCardNode(const engine::Vec2& kTouchPos) {
  for (engine::Node* node : handCardNodes()) {
    if (WidgetFun::isSpriteTouched(node, kTouchPos)) return node;
  }
  return nullptr;
}

// Finds the card by the node's index, so nodes and hand list must be in the same order: redraw
// after changing or sorting the hand. Gives 0 for a node that is not in the hand.
BYTE ZelmoPlayer::getTouchCardVlaue(engine::Node* pNode) {
  std::vector<engine::Node*> nodes = handCardNodes();
  for (size_t i = 0; i < nodes.size() && i < m_kHandCardCout; i++) {
    if (nodes[i] == pNode) return m_kHandCardData[i];
  }
  return 0;
}

void ZelmoPlayer::ClickCard(engine::Node* pNode) {
  if (!pNode) return;
  // Anything not exactly at rest goes down: 70 becomes 110, while 110 or a dragged 150 becomes 70.
  pNode->setPositionY(pNode->getPositionY() == kRestY ? kLiftY : kRestY);
}

// Lowers the whole hand; called before ClickCard, it leaves just the clicked card lifted.
void ZelmoPlayer::seatDownCard() {
  for (engine::Node* node : handCardNodes()) node->setPositionY(kRestY);
}

// The grey is more than a look: ccTouchBegan refuses a card of this colour. An empty list greys
// the whole hand. Call it after showHandCard, which replaces the coloured widgets.
void ZelmoPlayer::setMaskHandCard(const std::vector<BYTE>& kCards) {
  std::vector<engine::Node*> nodes = handCardNodes();
  for (size_t i = 0; i < nodes.size() && i < m_kHandCardCout; i++) {
    bool listed = false;
    for (BYTE card : kCards) listed = listed || card == m_kHandCardData[i];
    nodes[i]->setColor(listed ? engine::Color3B(255, 255, 255) : engine::Color3B(128, 128, 128));
  }
}
