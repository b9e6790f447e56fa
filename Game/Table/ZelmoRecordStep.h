// What one replay step means for the seats, shared by playing a step and by rebuilding
// the table at a step: whether a meld takes its card from the provider's discards, and
// the operate result a meld step stands for.
// Depends on the replay record and the game's operate result only.
#pragma once

#include "Game/Logic/CMD_WeaveItem.h"
#include "Game/Protocol/CMD_Zelmo.h"
#include "Game/Protocol/ZelmoStreamRecords.h"

namespace ZelmoRecordStep {

// A pung, a chow or a kong of another chair's discard.
inline bool takesDiscard(const Zelmo::ZelmoGameRecordOperateResult& kStep) {
  dword code = kStep.dwOperateCode;
  return kStep.cbActionType == Zelmo::RECORD_STEP_MELD &&
         (code == Zelmo::kActPung || Zelmo::isChowKind(code) ||
          (code == Zelmo::kActKong && kStep.wOperateUser != kStep.wProvideUser));
}

inline Zelmo::CMD_S_OperateResult operateResult(const Zelmo::ZelmoGameRecordOperateResult& kStep) {
  Zelmo::CMD_S_OperateResult result = {};
  result.wOperateUser = kStep.wOperateUser;
  result.wProvideUser = kStep.wProvideUser;
  result.dwOperateCode = kStep.dwOperateCode;
  result.cbOperateCard = kStep.cbOperateCard;
  return result;
}

}  // namespace ZelmoRecordStep
