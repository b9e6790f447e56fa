// ZelmoGameScence: the replay of a stored deal. The record (players with their dealt
// hands, then the steps in playing order) is re-enacted on the four seats, one step per
// interval, with play, pause, slower, faster, one step back or on, and exit. A jump to a
// step rebuilds the seats from the record: the steps before the last one change only
// the seats' card lists (no animation, no sound), then the last one is played on screen,
// so the table looks as it does when played up to that step (ZelmoGameScenceRecordJump.cpp).
// Words: record chair = the chair in the record; record self chair = the chair of the
//   local user in the record (0 when the user did not play the deal), shown at seat 0.
#include <algorithm>

#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoRecordStep.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/GameNet/ImagicDownManager.h"

using Zelmo::ZelmoGameRecordOperateResult;
using Zelmo::ZelmoGameRecordPlayer;

namespace {
// Interval before a step at the start of a replay; StartRecord puts it back for each new record,
// so a speed chosen earlier does not carry over.
constexpr float kRecordStartTime = 2.0f;
constexpr float kRecordTimeStep = 0.5f;
constexpr float kRecordMinTime = 0.2f;
constexpr float kRecordFloorTime = 0.5f;
constexpr int kRecordShownCards = 13;
// One byte more than the cards shown: startRecordSeats copies at most 14 bytes of a dealt hand,
// but passes the count 13.
constexpr int kRecordHandBytes = 14;

}  // namespace

// Runs once, when StartRecord finds no record object yet. Button_GameRecordLeft makes the replay
// slower and Button_GameRecordRight faster.
void ZelmoGameScence::loadRecordScence() {
  WidgetScenceXMLparse("Script/KivGameRecordChild.xml", this);
  WidgetManager* manager = WidgetManager::Instance();
  manager->addButtonCB("Button_GameRecordPlay", this, &ZelmoGameScence::Button_GameRecordPlay);
  manager->addButtonCB("Button_GameRecordPase", this, &ZelmoGameScence::Button_GameRecordPase);
  manager->addButtonCB("Button_GameRecordLeft", this, &ZelmoGameScence::Button_GameRecordLeft);
  manager->addButtonCB("Button_GameRecordRight", this, &ZelmoGameScence::Button_GameRecordRight);
  manager->addButtonCB("Button_GameRecordExit", this, &ZelmoGameScence::Button_GameRecordExit);
  manager->addButtonCB("Button_GameRecordStepBack", this, &ZelmoGameScence::Button_GameRecordStepBack);
  manager->addButtonCB("Button_GameRecordStepNext", this, &ZelmoGameScence::Button_GameRecordStepNext);
  manager->addButtonCB("Button_GameRecordDealLast", this, &ZelmoGameScence::Button_GameRecordDealLast);
  manager->addButtonCB("Button_GameRecordDealNext", this, &ZelmoGameScence::Button_GameRecordDealNext);
}

// Leaves the record and the position as they are; the timer goes first, so no step fires once the
// controls are hidden.
void ZelmoGameScence::defaultRecordState() {
  stopRecordTimer();
  hideWidget("GameRecordControlPlane");
}

// Gives 0 before the first StartRecord, so callers can compare a position with it without testing
// the pointer.
int ZelmoGameScence::getRecordStepCount() const {
  return m_pGameRecord ? static_cast<int>(m_pGameRecord->kAction.size()) : 0;
}

bool ZelmoGameScence::StartRecord(datastream kData) {
  // The record object doubles as the mark that the control panel is loaded: later replays reuse
  // both and just empty the record.
  if (!m_pGameRecord) {
    m_pGameRecord = std::make_unique<Zelmo::ZelmoGameRecord>();
    loadRecordScence();
  }
  defaultState();
  hideWidget("PrivateInfo");
  showWidget("GameRecordControlPlane", true);
  WidgetFun::setText(this, "GameRecordPercentTxt", "0%");
  *m_pGameRecord = Zelmo::ZelmoGameRecord();
  showWidget("Button_GameRecordPlay", true);
  hideWidget("Button_GameRecordPase");
  stopRecordTimer();
  m_iActRecordIdex = 0;
  m_fRecordTime = kRecordStartTime;
  // The deal list is dropped here, so setRecordDeals has to be called after StartRecord. It also
  // needs m_kRecordData, which loadRecord fills, to find the deal being shown.
  m_kRecordDeals.clear();
  m_iRecordDeal = -1;
  showRecordDealChoice();
  if (!loadRecord(kData)) {
    defaultRecordState();
    ExitGame();
    return false;
  }
  startRecordSeats();
  showRecordProgress();
  // Plays nothing yet: it sets up the timer, and the first step follows after m_fRecordTime.
  Button_GameRecordPlay(nullptr, nullptr);
  hideWidget("Button_Master");
  hideWidget("GoldRoomInfo");
  return true;
}

// Reads into a local record and takes it over only when it has exactly four players. On false the
// former record, its data and the self chair are untouched, which lets showRecordDeal give up
// without disturbing the deal on the table.
bool ZelmoGameScence::loadRecord(datastream kData) {
  Zelmo::ZelmoGameRecord record;
  // Reading works on a copy, so the bytes kept in m_kRecordData stay whole; setRecordDeals
  // compares them with each deal's data.
  datastream copy = kData;
  record.StreamValue(copy, false);
  if (record.kPlayers.size() != 4) return false;
  *m_pGameRecord = std::move(record);
  m_kRecordData = std::move(kData);
  setMagicCard(m_pGameRecord->cbMagicCard, m_pGameRecord->cbMagicCard);
  // Reset first, or a deal without the local user would keep the self chair of the deal before it.
  m_wRecordSelfChairID = 0;
  for (size_t i = 0; i < m_pGameRecord->kPlayers.size(); i++) {
    if (m_pGameRecord->kPlayers[i].dwUserID == UserInfo::Instance()->getUserID()) {
      m_wRecordSelfChairID = static_cast<word>(i);
    }
  }
  for (const ZelmoGameRecordPlayer& player : m_pGameRecord->kPlayers) getUserIndividual(player.dwUserID);
  return true;
}

// Turns a record chair into a seat, counting against the chair order from the self chair. With
// self chair 2, chairs 2, 1, 0, 3 land on seats 0, 1, 2, 3; the + 4 keeps the remainder from going
// negative. Chairs outside 0-3 give nullptr, which showRecordStep relies on when it passes -1 for
// "no marked discard".
ZelmoPlayer* ZelmoGameScence::getPlayerByRecordChair(int nChair) {
  if (nChair < 0 || nChair >= 4) return nullptr;
  return getPlayerByView((m_wRecordSelfChairID - nChair + 4) % 4);
}

// Every seat at the deal's start: reset, replayed, its dealt hand laid open.
void ZelmoGameScence::startRecordSeats() {
  for (size_t i = 0; i < m_pGameRecord->kPlayers.size(); i++) {
    const ZelmoGameRecordPlayer& player = m_pGameRecord->kPlayers[i];
    ZelmoPlayer* seat = getPlayerByRecordChair(static_cast<int>(i));
    if (!seat) continue;
    seat->defaultState();
    seat->setGameRecord(true);
    seat->setRecordChair(static_cast<int>(i));
    seat->PlayerEnter();
    seat->startGameNoTime();
    // Zero-filled, so a record with a shorter hand leaves zeros in the remaining places.
    BYTE hand[kRecordHandBytes] = {};
    std::copy_n(player.kHandCard.begin(), std::min<size_t>(player.kHandCard.size(), kRecordHandBytes), hand);
    seat->setHandCard(hand, kRecordShownCards);
    seat->showHandCard();
    seat->showCard();
    WidgetFun::setText(seat->getSeatNode(), "Name", player.kNickName);
    WidgetFun::setVisible(seat->getSeatNode(), "GoldImagic", false);
  }
}

// An id of 0 means no timer is pending, so calling this twice does no harm.
void ZelmoGameScence::stopRecordTimer() {
  if (m_iRecordTimeID != 0) TimeManager::Instance()->removeByID(m_iRecordTimeID);
  m_iRecordTimeID = 0;
}

// Sets up the timer for one step; NextRecordAction calls this again after playing it, and that
// chain is the running replay. With no step left it shows the play button and sets up nothing.
void ZelmoGameScence::Button_GameRecordPlay(engine::Node*, WidgetUserInfo*) {
  bool stepsLeft = m_iActRecordIdex < getRecordStepCount();
  showWidget("Button_GameRecordPlay", !stepsLeft);
  showWidget("Button_GameRecordPase", stepsLeft);
  // Without this a second call would leave two timers pending, and the steps would come in double
  // time.
  stopRecordTimer();
  if (!stepsLeft) return;
  Time_CBInfoBase* timer =
      TimeManager::Instance()->addCerterTimeCB(&ZelmoGameScence::NextRecordAction, this, m_fRecordTime, false);
  m_iRecordTimeID = timer ? timer->id : 0;
}

// The position stays, so playing resumes with the same step after a full interval.
void ZelmoGameScence::Button_GameRecordPase(engine::Node*, WidgetUserInfo*) {
  showWidget("Button_GameRecordPlay", true);
  hideWidget("Button_GameRecordPase");
  stopRecordTimer();
}

void ZelmoGameScence::Button_GameRecordLeft(engine::Node*, WidgetUserInfo*) { m_fRecordTime += kRecordTimeStep; }

// From 2.0 the presses give 1.5, 1.0 and 0.5; the next would give 0.0, which is under 0.2 and
// becomes 0.5 again. A changed interval counts from the next timer set up, as with the slower
// button.
void ZelmoGameScence::Button_GameRecordRight(engine::Node*, WidgetUserInfo*) {
  m_fRecordTime -= kRecordTimeStep;
  if (m_fRecordTime < kRecordMinTime) m_fRecordTime = kRecordFloorTime;
}

void ZelmoGameScence::Button_GameRecordExit(engine::Node*, WidgetUserInfo*) {
  stopRecordTimer();
  ExitGame();
}

// Steps are not undone: showRecordStep pauses, deals the seats again and replays up to the target.
// It also clamps, so going back from 0 stays at 0.
void ZelmoGameScence::Button_GameRecordStepBack(engine::Node*, WidgetUserInfo*) {
  showRecordStep(m_iActRecordIdex - 1);
}

// Takes the same way as stepping back. From position 5 it folds steps 0 to 4 again and plays step
// 5 on screen.
void ZelmoGameScence::Button_GameRecordStepNext(engine::Node*, WidgetUserInfo*) {
  showRecordStep(m_iActRecordIdex + 1);
}

// m_iActRecordIdex counts the steps already played and so is also the index of the next one. With
// no step left, or the table hidden or out of the game, the replay pauses and the index stays.
void ZelmoGameScence::NextRecordAction() {
  stopRecordTimer();  // the pending step, when this one was not called by it
  if (!m_pGameRecord || m_iActRecordIdex >= getRecordStepCount() || !isVisible() || !IsInGame()) {
    Button_GameRecordPase(nullptr, nullptr);
    WidgetFun::setText(this, "GameRecordPercentTxt", "100%");
    return;
  }
  playRecordStep(m_pGameRecord->kAction[m_iActRecordIdex]);
  // Must come before the play call, which compares the index with the step count: after the last
  // step it has to find none left.
  m_iActRecordIdex++;
  Button_GameRecordPlay(nullptr, nullptr);
  showRecordProgress();
}

void ZelmoGameScence::showRecordProgress() {
  int count = getRecordStepCount();
  // Whole-number division rounds down: 7 of 40 steps show 17%. A record without steps shows 0%
  // instead of dividing by zero.
  int percent = count > 0 ? m_iActRecordIdex * 100 / count : 0;
  WidgetFun::setText(this, "GameRecordPercentTxt", std::to_string(percent) + "%");
  engine::Node* stepText = widget("GameRecordStepTxt");
  if (!stepText) return;
  // The pattern is read from the widget's user info, not from the shown text, so its "#" is still
  // there at the next update.
  std::string pattern = WidgetFun::getWidgetUserInfo(stepText, "Txt");
  WidgetFun::setText(stepText, utility::StringReplace(pattern, "#", std::to_string(m_iActRecordIdex), false));
}

// One step on screen, with its animations and sounds.
void ZelmoGameScence::playRecordStep(const ZelmoGameRecordOperateResult& kStep) {
  ZelmoPlayer* actor = getPlayerByRecordChair(kStep.wOperateUser);
  BYTE card = kStep.cbOperateCard;
  // foldRecordStep handles the same action types on the card lists alone. A change to what a step
  // does to the cards belongs in both, or a jump ends with another table than playing does.
  // Unknown types change nothing, yet the position still moves on.
  switch (kStep.cbActionType) {
    case Zelmo::RECORD_STEP_MELD:
      playRecordMeld(kStep);
      break;
    case Zelmo::RECORD_STEP_DRAW:
      if (!actor || card == 0) break;
      actor->addNewInCard(card);
      actor->showHandCard();
      actor->showCard();
      break;
    case Zelmo::RECORD_STEP_DISCARD:
      clearRecordMarkers();
      if (!actor) break;
      actor->sendOutCard(card);
      actor->showHandCard();
      actor->showCard();
      break;
    case Zelmo::RECORD_STEP_WIN:
      clearRecordMarkers();
      playRecordWin(kStep);
      break;
    default:
      break;
  }
}

// Every seat's enlarged discard and pointer cleared, its hand laid open.
void ZelmoGameScence::clearRecordMarkers() {
  for (ZelmoPlayer* seat : m_pPlayer) {
    if (!seat) continue;
    seat->setActOutCard(-1, true);
    seat->showCard();
  }
}

void ZelmoGameScence::playRecordMeld(const ZelmoGameRecordOperateResult& kStep) {
  ZelmoPlayer* actor = getPlayerByRecordChair(kStep.wOperateUser);
  ZelmoPlayer* provider = getPlayerByRecordChair(kStep.wProvideUser);
  // Done before the actor is tested, so the claimed card leaves the provider's row even when the
  // actor's chair is out of range.
  if (provider && ZelmoRecordStep::takesDiscard(kStep)) {
    provider->removeHandOutCard(kStep.cbOperateCard);
    provider->setActOutCard(-1, true);
  }
  if (!actor) return;
  // Operate code 0 is an animation without a card change; foldRecordStep therefore skips it.
  if (kStep.dwOperateCode == 0) {
    actor->runAniXiaoHu(0);
    return;
  }
  Zelmo::CMD_S_OperateResult result = ZelmoRecordStep::operateResult(kStep);
  actor->setOperateResoult(&result);
  actor->showHandCard();
  actor->showCard();
}

void ZelmoGameScence::playRecordWin(const ZelmoGameRecordOperateResult& kStep) {
  ZelmoPlayer* actor = getPlayerByRecordChair(kStep.wOperateUser);
  ZelmoPlayer* provider = getPlayerByRecordChair(kStep.wProvideUser);
  if (!actor) return;
  actor->showEffect("Hu");
  // Winner and provider being the same chair means a self-drawn win, and no card is added.
  // Otherwise the winning card goes into the winner's hand and out of the provider's row.
  if (kStep.wOperateUser == kStep.wProvideUser) {
    actor->showHuPai(true);
    actor->showStatusImagic("ZiMo");
    actor->runAniZiMo();
  } else {
    actor->addNewInCard(kStep.cbOperateCard);
    actor->showHandCard();
    actor->showHuPai(false);
    actor->showStatusImagic("Hu");
    if (provider) {
      provider->runAniDianPao();
      provider->removeHandOutCard(kStep.cbOperateCard);
    }
  }
  actor->showHandCard();
  actor->showCard();
}

void ZelmoGameScence::showRecordHead(TAG_UserIndividual* pUserIndividual) {
  if (!pUserIndividual || !m_pGameRecord) return;
  engine::Node* plane = widget("GameRecordControlPlane");
  // The panel's visibility tells whether a replay is on; the record pointer cannot, since it stays
  // set after defaultRecordState.
  if (!plane || !plane->isVisible() || pUserIndividual->kHeadHttp.empty()) return;
  for (size_t i = 0; i < m_pGameRecord->kPlayers.size(); i++) {
    if (m_pGameRecord->kPlayers[i].dwUserID != pUserIndividual->dwUserID) continue;
    ZelmoPlayer* seat = getPlayerByRecordChair(static_cast<int>(i));
    engine::Node* head = seat ? WidgetFun::getChildWidget(seat->getSeatNode(), "HeadImagic") : nullptr;
    if (head) {
      ImagicDownManager::Instance()->addDown(head, pUserIndividual->kHeadHttp,
                                             static_cast<int>(pUserIndividual->dwUserID), true);
    }
  }
}
