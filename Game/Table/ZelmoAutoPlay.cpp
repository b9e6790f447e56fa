/*
 * Plays the local seat by synthetic touches instead of calling the table's handlers, so each
 * choice passes the same button and card code as a person's. The frame update gathers waiting time
 * and then asks for one decision, which looks up visible widgets or the hand's card nodes and taps
 * the first match. The switch and think time are shared by all instances, while the waiting time
 * belongs to each one.
 */
#include "Game/Table/ZelmoAutoPlay.h"

#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"

namespace {
bool s_enabled = false;
float s_thinkTime = ZelmoAutoPlay::kThinkTime;
}  // namespace

ZelmoAutoPlay* ZelmoAutoPlay::create(ZelmoGameScence* pScence) {
  auto* player = new ZelmoAutoPlay();
  player->m_pScence = pScence;
  if (!player->init()) {
    delete player;
    return nullptr;
  }
  return engine::autorelease(player);
}

void ZelmoAutoPlay::setEnabled(bool bEnabled) { s_enabled = bEnabled; }

bool ZelmoAutoPlay::isEnabled() { return s_enabled; }

// Negative input becomes 0, which lets a decision run on every frame.
void ZelmoAutoPlay::setThinkTime(float seconds) { s_thinkTime = seconds > 0.0f ? seconds : 0.0f; }

bool ZelmoAutoPlay::init() {
  if (!engine::Node::init()) return false;
  scheduleUpdate();
  return true;
}

void ZelmoAutoPlay::update(float dt) {
  if (!s_enabled || !m_pScence) return;
  m_fWait += dt;
  if (m_fWait < s_thinkTime) return;
  // The wait restarts only after a touch. A decision that found nothing is tried again on the next
  // frame, so a button that appears late is tapped at once.
  if (decide()) m_fWait = 0.0f;
}

void ZelmoAutoPlay::tapAt(const engine::Vec2& kWorld) {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->dispatchTouchBegan(0, kWorld);
  dispatcher->dispatchTouchEnded(0, kWorld);
}

bool ZelmoAutoPlay::tapWidget(const std::string& kName) {
  engine::Node* node = WidgetFun::getChildWidgetByName(m_pScence, kName);
  if (!node || !node->isVisibleInTree()) return false;
  engine::Size size = node->getContentSize();
  tapAt(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  return true;
}

bool ZelmoAutoPlay::decide() {
  if (!m_pScence->IsInGame()) return false;
  if (tapWidget("ZelmoButton_JieSuanStart")) return true;
  if (tapWidget("ZelmoButton_Ready")) return true;
  if (tapWidget("ZelmoButton_QuXiaoTuoGuan")) return true;
  engine::Node* panel = WidgetFun::getChildWidgetByName(m_pScence, "SelfActionNode");
  if (panel && panel->isVisibleInTree()) {
    // While this panel shows, its result is final: with none of the three buttons visible the
    // decision fails and no card is played under an open offer.
    return tapWidget("ZelmoButton_HuAction") || tapWidget("ZelmoButton_GangAction_Card0") ||
           tapWidget("ZelmoButton_GuoAction");
  }
  if (m_pScence->getCurrentChair() != m_pScence->getLocalChair() ||
      m_pScence->getGameState() != ZELMO_STATE_PLAYING) {
    return false;
  }
  ZelmoPlayer* self = m_pScence->getPlayerByView(0);
  std::vector<engine::Node*> cards = self ? self->handCardNodes() : std::vector<engine::Node*>();
  // A hand that may discard holds 3n + 2 cards: 14, 11, 8, 5 or 2. With 13 cards the remainder is
  // 1 and it waits for the draw. An empty hand gives 0 and also stops here, so back() below has an
  // element.
  if (cards.size() % 3 != 2) return false;
  engine::Node* newest = cards.back();
  engine::Size size = newest->getContentSize();
  tapAt(newest->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  return true;
}
