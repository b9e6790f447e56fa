// ZelmoGameScence: discarding by touch. A touch lifts a card of the local hand, a touch
// on the lifted card plays it, and a card dragged above y 210 is played on release. The
// hand changes only when the server's out-card broadcast arrives.
#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Widget/WidgetFun.h"

namespace {
constexpr float kPlayHeight = 210.0f;
const engine::Color3B kGrey(128, 128, 128);
}  // namespace

bool ZelmoGameScence::localIsCurrent() {
  return m_nCurrentUser == getLocalChair() && getGameState() == ZELMO_STATE_PLAYING;
}

bool ZelmoGameScence::ccTouchBegan(const engine::Vec2& kPos) {
  m_pTouchCardNode = nullptr;
  engine::Node* action = widget("SelfActionNode");
  engine::Node* trustee = widget("TuoGuanStateNode");
  if (!IsInGame() || (action && action->isVisible()) || (trustee && trustee->isVisible())) return false;
  if (!localIsCurrent()) return false;
  ZelmoPlayer* self = m_pPlayer[0];
  engine::Node* card = self->getTouchCardNode(kPos);
  if (!card) {
    self->seatDownCard();
    return false;
  }
  if (card->getColor() == kGrey) return false;
  m_kTouchCardPos = card->getPosition();
  if (card->getPositionY() != ZelmoPlayer::kLiftY) {
    self->seatDownCard();
    self->ClickCard(card);
    m_pTouchCardNode = card;
    return true;
  }
  SendOutCard(card);
  return false;
}

void ZelmoGameScence::ccTouchMoved(const engine::Vec2& kDelta) {
  engine::Node* card = m_pTouchCardNode.get();
  if (!card || !card->getParent()) return;
  card->setPosition(card->getPosition() + kDelta);
}

void ZelmoGameScence::ccTouchEnded(const engine::Vec2&) {
  engine::Node* card = m_pTouchCardNode.get();
  if (!card || !card->getParent()) return;
  engine::Vec2 at = card->getPosition();
  if (!(at.x == m_kTouchCardPos.x && at.y == ZelmoPlayer::kLiftY)) card->setPosition(m_kTouchCardPos);
  if (at.y > kPlayHeight) SendOutCard(card);
}

void ZelmoGameScence::SendOutCard(engine::Node* pCard) {
  if (!pCard || getGameState() != ZELMO_STATE_PLAYING) return;
  Zelmo::CMD_C_OutCard out = {m_pPlayer[0]->getTouchCardVlaue(pCard)};
  sendGameData(Zelmo::SUB_C_OUT_CARD, &out, sizeof(out));
}
