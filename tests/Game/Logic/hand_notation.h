// Short hand notation for card-logic tests: digits followed by their suit letter,
// "123m456s789p11z" = 0x01 0x02 0x03, 0x14 0x15 0x16, 0x27 0x28 0x29, 0x31 0x31.
// Letters: m colour 0, s colour 1, p colour 2, z honours (1-7), f flowers (1-8).
// Spaces are ignored; a bad notation throws (test code only). Face-down cards (0) are
// written as literal bytes instead.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Game/Logic/ZelmoCardDefine.h"

namespace zelmo_test {

using Counts = std::array<BYTE, Zelmo::MAX_INDEX>;

std::vector<BYTE> cards(const std::string& notation);
Counts counts(const std::string& notation);
BYTE card(const std::string& notation);  // the first card of the notation
BYTE indexOf(const std::string& notation);

std::string notationOf(const std::vector<BYTE>& cards);
std::string notationOf(const Counts& counts);
// "eye 5m* | P8 1z:111z | C1 1m:15z3m": the pair (* when a wild card stands in), then
// each meld's kind code, defining card and cards (a wild card shows its own byte).
std::string describe(const Zelmo::tagAnalyseItem& item);
std::string describe(const Zelmo::AnalyseItemList& items);

Zelmo::CMD_WeaveItem meld(dword kind, BYTE card);

}  // namespace zelmo_test
