// The readable text of a stored deal, for the exported replay: the players with their
// dealt hands, then one line per step in playing order, then the wild card. Cards are
// written in the short notation: value then colour letter (m, s, p for the suits, z for
// honours, f for flowers), "-" for no card; a hand as its sorted cards ("123m 55z").
// Words: step = a meld (a start-up win when its code is 0), a draw, a discard or a win.
// Limits: pure text, no table and no files. Depends on the replay record only.
#pragma once

#include <string>

#include "Game/Protocol/ZelmoStreamRecords.h"

namespace ZelmoRecordText {

std::string cardText(unsigned char cbCard);
// One step: "12 chair 1 pung 5p from chair 0".
std::string stepText(int nIndex, const Zelmo::ZelmoGameRecordOperateResult& kStep);
std::string recordText(const Zelmo::ZelmoGameRecord& kRecord);

}  // namespace ZelmoRecordText
