// ZelmoGameScence: the replay of a stored deal. The record (players with their dealt
// hands, then the steps in playing order) is re-enacted on the four seats, one step per
// interval, with play, pause, slower, faster, one step back or on, and exit. A jump to a
// step rebuilds the seats from the record: the steps before the last one change only
// the seats' card lists (no animation, no sound), then the last one is played on screen,
// so the table looks as it does when played up to that step.
// Words: record chair = the chair in the record; record self chair = the chair of the
//   local user in the record (0 when the user did not play the deal), shown at seat 0.
#include <algorithm>

#include "Game/Table/ZelmoGameScence.h"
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
constexpr float kRecordStartTime = 2.0f;
constexpr float kRecordTimeStep = 0.5f;
constexpr float kRecordMinTime = 0.2f;
constexpr float kRecordFloorTime = 0.5f;
constexpr int kRecordShownCards = 13;
constexpr int kRecordHandBytes = 14;

// Whether a meld takes its card from the provider's discards.
bool takesDiscard(const ZelmoGameRecordOperateResult& kStep) {
  dword code = kStep.dwOperateCode;
  return code == Zelmo::kActPung || Zelmo::isChowKind(code) ||
         (code == Zelmo::kActKong && kStep.wOperateUser != kStep.wProvideUser);
}

Zelmo::CMD_S_OperateResult operateResultOf(const ZelmoGameRecordOperateResult& kStep) {
  Zelmo::CMD_S_OperateResult result = {};
  result.wOperateUser = kStep.wOperateUser;
  result.wProvideUser = kStep.wProvideUser;
  result.dwOperateCode = kStep.dwOperateCode;
  result.cbOperateCard = kStep.cbOperateCard;
  return result;
}
}  // namespace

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
}

void ZelmoGameScence::defaultRecordState() {
  stopRecordTimer();
  hideWidget("GameRecordControlPlane");
}

int ZelmoGameScence::getRecordStepCount() const {
  return m_pGameRecord ? static_cast<int>(m_pGameRecord->kAction.size()) : 0;
}

bool ZelmoGameScence::StartRecord(datastream kData) {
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
  m_pGameRecord->StreamValue(kData, false);
  if (m_pGameRecord->kPlayers.size() != 4) {
    defaultRecordState();
    ExitGame();
    return false;
  }
  setMagicCard(m_pGameRecord->cbMagicCard, m_pGameRecord->cbMagicCard);
  m_wRecordSelfChairID = 0;
  for (size_t i = 0; i < m_pGameRecord->kPlayers.size(); i++) {
    if (m_pGameRecord->kPlayers[i].dwUserID == UserInfo::Instance()->getUserID()) {
      m_wRecordSelfChairID = static_cast<word>(i);
    }
  }
  for (const ZelmoGameRecordPlayer& player : m_pGameRecord->kPlayers) getUserIndividual(player.dwUserID);
  startRecordSeats();
  showRecordProgress();
  Button_GameRecordPlay(nullptr, nullptr);
  hideWidget("Button_Master");
  hideWidget("GoldRoomInfo");
  return true;
}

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
    BYTE hand[kRecordHandBytes] = {};
    std::copy_n(player.kHandCard.begin(), std::min<size_t>(player.kHandCard.size(), kRecordHandBytes), hand);
    seat->setHandCard(hand, kRecordShownCards);
    seat->showHandCard();
    seat->showCard();
    WidgetFun::setText(seat->getSeatNode(), "Name", player.kNickName);
    WidgetFun::setVisible(seat->getSeatNode(), "GoldImagic", false);
  }
}

void ZelmoGameScence::stopRecordTimer() {
  if (m_iRecordTimeID != 0) TimeManager::Instance()->removeByID(m_iRecordTimeID);
  m_iRecordTimeID = 0;
}

void ZelmoGameScence::Button_GameRecordPlay(engine::Node*, WidgetUserInfo*) {
  bool stepsLeft = m_iActRecordIdex < getRecordStepCount();
  showWidget("Button_GameRecordPlay", !stepsLeft);
  showWidget("Button_GameRecordPase", stepsLeft);
  stopRecordTimer();
  if (!stepsLeft) return;
  Time_CBInfoBase* timer =
      TimeManager::Instance()->addCerterTimeCB(&ZelmoGameScence::NextRecordAction, this, m_fRecordTime, false);
  m_iRecordTimeID = timer ? timer->id : 0;
}

void ZelmoGameScence::Button_GameRecordPase(engine::Node*, WidgetUserInfo*) {
  showWidget("Button_GameRecordPlay", true);
  hideWidget("Button_GameRecordPase");
  stopRecordTimer();
}

void ZelmoGameScence::Button_GameRecordLeft(engine::Node*, WidgetUserInfo*) { m_fRecordTime += kRecordTimeStep; }

void ZelmoGameScence::Button_GameRecordRight(engine::Node*, WidgetUserInfo*) {
  m_fRecordTime -= kRecordTimeStep;
  if (m_fRecordTime < kRecordMinTime) m_fRecordTime = kRecordFloorTime;
}

void ZelmoGameScence::Button_GameRecordExit(engine::Node*, WidgetUserInfo*) {
  stopRecordTimer();
  ExitGame();
}

void ZelmoGameScence::Button_GameRecordStepBack(engine::Node*, WidgetUserInfo*) {
  showRecordStep(m_iActRecordIdex - 1);
}

void ZelmoGameScence::Button_GameRecordStepNext(engine::Node*, WidgetUserInfo*) {
  showRecordStep(m_iActRecordIdex + 1);
}

void ZelmoGameScence::NextRecordAction() {
  stopRecordTimer();  // the pending step, when this one was not called by it
  if (!m_pGameRecord || m_iActRecordIdex >= getRecordStepCount() || !isVisible() || !IsInGame()) {
    Button_GameRecordPase(nullptr, nullptr);
    WidgetFun::setText(this, "GameRecordPercentTxt", "100%");
    return;
  }
  playRecordStep(m_pGameRecord->kAction[m_iActRecordIdex]);
  m_iActRecordIdex++;
  Button_GameRecordPlay(nullptr, nullptr);
  showRecordProgress();
}

void ZelmoGameScence::showRecordProgress() {
  int count = getRecordStepCount();
  int percent = count > 0 ? m_iActRecordIdex * 100 / count : 0;
  WidgetFun::setText(this, "GameRecordPercentTxt", std::to_string(percent) + "%");
  engine::Node* stepText = widget("GameRecordStepTxt");
  if (!stepText) return;
  std::string pattern = WidgetFun::getWidgetUserInfo(stepText, "Txt");
  WidgetFun::setText(stepText, utility::StringReplace(pattern, "#", std::to_string(m_iActRecordIdex), false));
}

// One step on screen, with its animations and sounds.
void ZelmoGameScence::playRecordStep(const ZelmoGameRecordOperateResult& kStep) {
  ZelmoPlayer* actor = getPlayerByRecordChair(kStep.wOperateUser);
  ZelmoPlayer* provider = getPlayerByRecordChair(kStep.wProvideUser);
  BYTE card = kStep.cbOperateCard;
  auto clearAllMarkers = [this]() {
    for (ZelmoPlayer* seat : m_pPlayer) {
      if (!seat) continue;
      seat->setActOutCard(-1, true);
      seat->showCard();
    }
  };
  switch (kStep.cbActionType) {
    case Zelmo::RECORD_STEP_MELD: {
      if (provider && takesDiscard(kStep)) {
        provider->removeHandOutCard(card);
        provider->setActOutCard(-1, true);
      }
      if (!actor) break;
      if (kStep.dwOperateCode == 0) {
        actor->runAniXiaoHu(0);
        break;
      }
      Zelmo::CMD_S_OperateResult result = operateResultOf(kStep);
      actor->setOperateResoult(&result);
      actor->showHandCard();
      actor->showCard();
      break;
    }
    case Zelmo::RECORD_STEP_DRAW:
      if (!actor || card == 0) break;
      actor->addNewInCard(card);
      actor->showHandCard();
      actor->showCard();
      break;
    case Zelmo::RECORD_STEP_DISCARD:
      clearAllMarkers();
      if (!actor) break;
      actor->sendOutCard(card);
      actor->showHandCard();
      actor->showCard();
      break;
    case Zelmo::RECORD_STEP_WIN:
      clearAllMarkers();
      if (!actor) break;
      actor->showEffect("Hu");
      if (kStep.wOperateUser == kStep.wProvideUser) {
        actor->showHuPai(true);
        actor->showStatusImagic("ZiMo");
        actor->runAniZiMo();
      } else {
        actor->addNewInCard(card);
        actor->showHandCard();
        actor->showHuPai(false);
        actor->showStatusImagic("Hu");
        if (provider) {
          provider->runAniDianPao();
          provider->removeHandOutCard(card);
        }
      }
      actor->showHandCard();
      actor->showCard();
      break;
    default:
      break;
  }
}

// One step on the seats' card lists only (the discard rows too, without animation).
void ZelmoGameScence::foldRecordStep(const ZelmoGameRecordOperateResult& kStep) {
  ZelmoPlayer* actor = getPlayerByRecordChair(kStep.wOperateUser);
  ZelmoPlayer* provider = getPlayerByRecordChair(kStep.wProvideUser);
  BYTE card = kStep.cbOperateCard;
  auto sortAll = [this]() {
    for (ZelmoPlayer* seat : m_pPlayer) {
      if (seat) seat->sortHandCards();
    }
  };
  switch (kStep.cbActionType) {
    case Zelmo::RECORD_STEP_MELD: {
      if (provider && takesDiscard(kStep)) {
        provider->removeHandOutCard(card);
        provider->sortHandCards();
      }
      if (!actor || kStep.dwOperateCode == 0) break;
      Zelmo::CMD_S_OperateResult result = operateResultOf(kStep);
      actor->applyOperateResult(&result);
      break;
    }
    case Zelmo::RECORD_STEP_DRAW:
      if (actor && card != 0) actor->addNewInCard(card);
      break;
    case Zelmo::RECORD_STEP_DISCARD:
      sortAll();
      if (!actor) break;
      if (engine::Node* out = actor->addHandOutCard(card)) out->setVisible(true);
      actor->takeOutCardFromHand(card);
      break;
    case Zelmo::RECORD_STEP_WIN:
      // A win ends the deal: it is always the last step, played on screen.
      playRecordStep(kStep);
      break;
    default:
      break;
  }
}

void ZelmoGameScence::showRecordStep(int nStep) {
  if (!m_pGameRecord || m_pGameRecord->kPlayers.size() != 4) return;
  Button_GameRecordPase(nullptr, nullptr);
  int count = getRecordStepCount();
  nStep = std::max(0, std::min(nStep, count));
  startRecordSeats();
  int lastMarked = -1;  // the record chair whose last discard still shows its marker
  for (int i = 0; i + 1 < nStep; i++) {
    const ZelmoGameRecordOperateResult& kStep = m_pGameRecord->kAction[i];
    foldRecordStep(kStep);
    if (kStep.cbActionType == Zelmo::RECORD_STEP_DISCARD) lastMarked = kStep.wOperateUser;
    if (kStep.cbActionType == Zelmo::RECORD_STEP_MELD && takesDiscard(kStep)) lastMarked = -1;
  }
  for (ZelmoPlayer* seat : m_pPlayer) {
    if (!seat) continue;
    seat->showHandCard();
    seat->showCard();
  }
  if (ZelmoPlayer* marked = getPlayerByRecordChair(lastMarked)) {
    if (!marked->getOutCards().empty()) marked->setActOutCard(marked->getOutCards().back().nCardDarw, false);
    marked->showCard();
  }
  if (nStep > 0) playRecordStep(m_pGameRecord->kAction[nStep - 1]);
  m_iActRecordIdex = nStep;
  showRecordProgress();
}

void ZelmoGameScence::onGPAccountInfoHttpIP(TAG_UserIndividual* pUserIndividual) {
  GameBase::onGPAccountInfoHttpIP(pUserIndividual);
  if (!pUserIndividual || !m_pGameRecord) return;
  engine::Node* plane = widget("GameRecordControlPlane");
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
