// The cards a meld shows and the cards a claim takes from the hand, by meld kind.
// Chows: 0x01 c, c+1, c+2; 0x02 c-1, c, c+1; 0x04 c-2, c-1, c; the honour chows
// 0x100-0x2000 give their triples around the claimed card c. Pungs and kongs show c.
#pragma once

#include "GameLib/Platform/PFDefine/types.h"

namespace ZelmoWeaveCards {

// The three cards drawn for a chow or pung of kind `kind` on card c (children "Card0"-
// "Card2"); false for other kinds.
bool shownCards(dword kind, int c, int out[3]);
// The two cards a claim of this kind on card c removes from the hand; false for kinds
// that remove none or others (kongs).
bool takenCards(dword kind, int c, int out[2]);

}  // namespace ZelmoWeaveCards
