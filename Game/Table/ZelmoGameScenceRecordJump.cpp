// ZelmoGameScence: the replay's jump to a step. The seats are dealt again from the record
// and every step before the last one changes only their card lists and discard rows (no
// animation, no sound, no redraw); the seats are then drawn once, the last discard still
// marked gets its marker back, and the last step is played on screen, so the table shows
// what playing up to the step shows.
#include <algorithm>

#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoRecordStep.h"

using Zelmo::ZelmoGameRecordOperateResult;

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
      if (provider && ZelmoRecordStep::takesDiscard(kStep)) {
        provider->removeHandOutCard(card);
        provider->sortHandCards();
      }
      if (!actor || kStep.dwOperateCode == 0) break;
      Zelmo::CMD_S_OperateResult result = ZelmoRecordStep::operateResult(kStep);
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
    if (ZelmoRecordStep::takesDiscard(kStep)) lastMarked = -1;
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
