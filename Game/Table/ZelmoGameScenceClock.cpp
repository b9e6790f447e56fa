// ZelmoGameScence: the turn clock (whose turn, the countdown, the warning three seconds
// before it runs out, the local player's action buttons) and the wild-card display.
#include "Game/Logic/CGameLogic.h"
#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoSoundFun.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Widget/MoveExTxtTime.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "engine/core/log.h"

using Zelmo::CGameLogic;

// Moves the turn from one chair to the next and runs the countdown that goes with it.
// setCurrentPlayer first clears the old display, then picks a waiting time, starts the countdown
// and the warning timer, and opens the action panel if the local player has something to answer.
// The warning is found again by its owner and tag, so a new turn replaces the old one. Setting the
// wild card is separate and updates both the shared game logic and the pictures.
void ZelmoGameScence::defaultPlayerActionState() {
  engine::Node* clock = widget("TimeNode");
  for (int i = 0; i < 4; i++) {
    engine::Node* point = clock ? WidgetFun::getChildWidgetByName(clock, "TimePoint" + std::to_string(i)) : nullptr;
    if (point) point->setVisible(false);
  }
  if (engine::Node* time = widget("ActPlayerLastTime")) {
    // Stopped before the text is reset, or a running countdown could write over the "0".
    time->stopAllActions();
    WidgetFun::setText(time, "0");
  }
}

// Chair 4 is accepted and means nobody: the display is cleared and the chair recorded, but no
// countdown starts.
void ZelmoGameScence::setCurrentPlayer(int nChairID, dword dwActions, int nCard) {
  if (!KIV_CHECK(nChairID >= 0 && nChairID <= 4, "setCurrentPlayer")) return;
  defaultPlayerActionState();
  m_nCurrentUser = nChairID;
  ZelmoPlayer* player = nChairID < 4 ? getPlayerByChairID(nChairID) : nullptr;
  if (!player) return;
  int seconds = m_nOutCardWaitTime;
  // An offered action gets its own waiting time and lights no turn pointer; a plain turn lights
  // the pointer for its chair.
  if (dwActions != 0) {
    seconds = kActionWaitTime;
  } else if (engine::Node* clock = widget("TimeNode")) {
    if (engine::Node* point = WidgetFun::getChildWidgetByName(clock, "TimePoint" + std::to_string(nChairID))) {
      point->setVisible(true);
    }
  }
  if (engine::Node* time = widget("ActPlayerLastTime")) time->runAction(MoveExTxtTime::create(seconds));
  // A wait of 10 seconds gives a warning after 7.
  startWarning(static_cast<float>(seconds - 3));
  if (player == m_pPlayer[0] && dwActions != 0) {
    // Button_GangAction reads this later to work out the possible kongs.
    WidgetFun::setWidgetUserInfo(this, "NotifyCard", std::to_string(nCard));
    checkActionBtns(dwActions, nCard);
  }
}

void ZelmoGameScence::OnPlayWaring() { ZelmoSoundFun::playEffectEX("warning.mp3"); }

void ZelmoGameScence::startWarning(float fDelay) {
  TimeManager* timers = TimeManager::Instance();
  timers->removeByPointAndTag(this, kTimerWarning);
  Time_CBInfoBase* record = timers->addCerterTimeCB1<int>(
      [this](int) {
        OnPlayWaring();
        return false;
      },
      this, fDelay, 0, 0.0f);
  // Without the tag, removeByPointAndTag could not find this timer again.
  if (record) record->tag = kTimerWarning;
}

void ZelmoGameScence::stopWarning() { TimeManager::Instance()->removeByPointAndTag(this, kTimerWarning); }

void ZelmoGameScence::setMagicCard(BYTE cbPiCard, BYTE cbMagicCard) {
  CGameLogic* logic = CGameLogic::Instance();
  // MAX_INDEX stands for no such card when the given one is not valid.
  logic->SetMagicIndex(logic->IsValidCard(cbMagicCard) ? logic->SwitchToCardIndex(cbMagicCard) : Zelmo::MAX_INDEX);
  logic->setHuaPaiIndex(logic->IsValidCard(cbPiCard) ? logic->SwitchToCardIndex(cbPiCard) : Zelmo::MAX_INDEX);
  engine::Node* magic = WidgetFun::getChildWidget(this, "MagicCardBg:MagicCard");
  engine::Node* pi = WidgetFun::getChildWidget(this, "MagicCardBg:MagicCardPi");
  if (magic) ZelmoPlayer::setCardImagic(magic, cbMagicCard, WidgetFun::getWidgetUserInfo(magic, "Imagic"));
  if (pi) ZelmoPlayer::setCardImagic(pi, cbPiCard, WidgetFun::getWidgetUserInfo(pi, "Imagic"));
}
