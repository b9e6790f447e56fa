// What a hand is worth: whether counters with melds make a winning hand and with which
// hu rights, and which start-up wins a dealt hand holds. The decompositions and special
// shapes come from the card logic (Game/Logic), with the deal's wild card set for the
// duration of each call.
// Words: hu right = one flag of the win's description (the client shows a text per
//   flag); start-up win = a shape of the 13 dealt cards that scores before play.
#pragma once

#include "Game/Logic/CMD_WeaveItem.h"
#include "GameLib/Platform/PFDefine/types.h"

namespace server {
namespace mahjong {

// Hu-right flags this table sets (all within the 28 flags the client has texts for).
constexpr dword kRightPingHu = 0x1;        // a plain winning hand
constexpr dword kRightZiMo = 0x2;          // self-drawn
constexpr dword kRightQiDui = 0x4;         // seven pairs
constexpr dword kRightPengPeng = 0x8;      // all pungs
constexpr dword kRightQingYiSe = 0x10;     // one suit
constexpr dword kRightJiangJiang = 0x20;   // all pungs of 2, 5 and 8
constexpr dword kRightGangKai = 0x80;      // won on a kong's replacement draw
constexpr dword kRightHaiDi = 0x100;       // won on the last card of the wall
constexpr dword kRightYingHu = 0x200;      // wild-card game, no wild card in the hand
constexpr dword kRightFangPao = 0x1000000; // fed the win with a discard (not a winner)
constexpr dword kBigHandRights = kRightQiDui | kRightPengPeng | kRightQingYiSe | kRightJiangJiang;

// Start-up win kinds (the start-up-win message's kind bits).
constexpr dword kStartFourOfAKind = 0x1;   // four equal cards
constexpr dword kStartNo258 = 0x2;         // no 2, 5 or 8
constexpr dword kStartMissingSuit = 0x4;   // one of the three suits missing
constexpr dword kStartTwoTriplets = 0x8;   // two sets of three equal cards

// Sets the card logic's wild and pi indices for one deal's call and restores them.
class CardLogicScope {
 public:
  CardLogicScope(BYTE wildCard, BYTE piCard);
  ~CardLogicScope();
  CardLogicScope(const CardLogicScope&) = delete;
  CardLogicScope& operator=(const CardLogicScope&) = delete;

 private:
  BYTE savedWild_;
  BYTE savedPi_;
};

// The shape rights of a complete hand (counters including the winning card, 14 − 3 ×
// melds cards): 0 when it is no winning hand, else kRightPingHu or the big-hand flags,
// plus kRightYingHu in a wild-card game when no wild card is held. Needs the scope.
dword winShape(const BYTE counts[34], const Zelmo::CMD_WeaveItem melds[], BYTE meldCount, bool wildGame);

// The start-up wins of a dealt 13-card hand (no wild card in play).
dword startUpKinds(const BYTE counts[34]);
int startUpKindCount(dword kinds);

// Whether a bird card hits the winner: its value, counted from the winner, reaches the
// banker (winner = banker: 1, 5, 9; banker one chair after the winner: 2, 6; two
// after: 3, 7; three after: 4, 8).
bool birdHits(BYTE bird, word winner, word banker);

// The hand's value in points before the payers are counted.
int handValue(dword rights);

}  // namespace mahjong
}  // namespace server
