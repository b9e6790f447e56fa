// The mahjong game's stream records: the card panel's hands message (sub 120) and the
// stored replay of one deal. Both are written and read with the data stream's
// StreamValue convention, so one function gives the wire order in both directions.
// Replay words: step = one thing that happened at the table, in playing order: a meld
//   (or, with code 0, a start-up win), a draw, a discard or a win.
#pragma once

#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/datastream.h"
#include "GameLib/Platform/PFDefine/types.h"

namespace Zelmo {

// One chair's hand in the card panel's hands message.
struct MasterHandCardEntry {
  int nChairID = 0;
  std::vector<unsigned char> kCards;

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) {
      kData.pushValue(nChairID);
      kData.pushValueVector(kCards);
    } else {
      kData.popValue(nChairID);
      kData.popValueVector(kCards);
    }
  }
};

// Sub 120: an int count, then each entry.
struct MasterHandCard {
  std::vector<MasterHandCardEntry> kHands;

  void StreamValue(datastream& kData, bool bSend) { streamList(kData, bSend, kHands); }
};

// Replay step kinds.
constexpr unsigned char RECORD_STEP_MELD = 1;
constexpr unsigned char RECORD_STEP_DRAW = 2;
constexpr unsigned char RECORD_STEP_DISCARD = 3;
constexpr unsigned char RECORD_STEP_WIN = 4;

struct ZelmoGameRecordPlayer {
  unsigned int dwUserID = 0;
  std::string kHead;        // not used by the replay
  std::string kNickName;    // UTF-8
  std::vector<unsigned char> kHandCard;  // 14 bytes: the 13 dealt cards, then 0

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) {
      kData.pushValue(dwUserID);
      kData.pushValue(kHead);
      kData.pushValue(kNickName);
      kData.pushValueVector(kHandCard);
    } else {
      kData.popValue(dwUserID);
      kData.popValue(kHead);
      kData.popValue(kNickName);
      kData.popValueVector(kHandCard);
    }
  }
};

struct ZelmoGameRecordOperateResult {
  unsigned char cbActionType = 0;
  unsigned short wOperateUser = 0;
  unsigned short wProvideUser = 0;
  unsigned int dwOperateCode = 0;
  unsigned char cbOperateCard = 0;

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) {
      kData.pushValue(cbActionType);
      kData.pushValue(wOperateUser);
      kData.pushValue(wProvideUser);
      kData.pushValue(dwOperateCode);
      kData.pushValue(cbOperateCard);
    } else {
      kData.popValue(cbActionType);
      kData.popValue(wOperateUser);
      kData.popValue(wProvideUser);
      kData.popValue(dwOperateCode);
      kData.popValue(cbOperateCard);
    }
  }
};

struct ZelmoGameRecord {
  std::vector<ZelmoGameRecordPlayer> kPlayers;
  std::vector<ZelmoGameRecordOperateResult> kAction;
  unsigned int dwGameRule = 0;   // the room's rule bits (not used by the replay)
  unsigned int dwBanker = 0;     // the deal's banker (not used by the replay)
  unsigned char cbMagicCard = 0;

  void StreamValue(datastream& kData, bool bSend) {
    streamList(kData, bSend, kPlayers);
    streamList(kData, bSend, kAction);
    if (bSend) {
      kData.pushValue(dwGameRule);
      kData.pushValue(dwBanker);
      kData.pushValue(cbMagicCard);
    } else {
      kData.popValue(dwGameRule);
      kData.popValue(dwBanker);
      kData.popValue(cbMagicCard);
    }
  }
};

}  // namespace Zelmo
