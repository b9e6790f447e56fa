// The readable moves of a stored deal: card notation, one line per step kind, and the
// whole text of a small record (players with sorted hands, the wild card, the steps).
#include <gtest/gtest.h>

#include "Game/Logic/CMD_WeaveItem.h"
#include "Game/Table/ZelmoRecordText.h"

using namespace Zelmo;

// The high nibble picks the suit letter (0 m, 1 s, 2 p, 3 z, 4 f) and the low nibble is the
// number, so 0x25 reads "5p". Other codes give "-": 0x00 has number 0, 0x0A has number 10 and 0x51
// has no suit letter.
TEST(RecordText, CardNotation) {
  const std::pair<unsigned char, const char*> cases[] = {
      {0x01, "1m"}, {0x19, "9s"}, {0x25, "5p"}, {0x31, "1z"}, {0x41, "1f"}, {0x00, "-"}, {0x0A, "-"}, {0x51, "-"}};
  for (const auto& [card, text] : cases) EXPECT_EQ(ZelmoRecordText::cardText(card), text) << int(card);
}

TEST(RecordText, OneLinePerStepKind) {
  struct Case {
    ZelmoGameRecordOperateResult step;
    const char* text;
  };
  // Each step lists kind, acting chair, providing chair, action code and card. Melds and wins name
  // the provider when it differs from the acting chair; a win with both set to 1 reads
  // "self-drawn".
  const Case cases[] = {
      {{RECORD_STEP_DRAW, 2, 2, 0, 0x13}, "7 chair 2 draws 3s"},
      {{RECORD_STEP_DISCARD, 1, 1, 0, 0x27}, "7 chair 1 discards 7p"},
      {{RECORD_STEP_MELD, 3, 0, kActPung, 0x05}, "7 chair 3 pung 5m from chair 0"},
      {{RECORD_STEP_MELD, 3, 2, kActChowLow, 0x05}, "7 chair 3 chow 5m from chair 2"},
      {{RECORD_STEP_MELD, 0, 0, kActKong, 0x31}, "7 chair 0 kong 1z"},
      {{RECORD_STEP_MELD, 0, 0, 0, 0}, "7 chair 0 start-up win"},
      {{RECORD_STEP_WIN, 1, 3, kActHu, 0x22}, "7 chair 1 wins on 2p from chair 3"},
      {{RECORD_STEP_WIN, 1, 1, kActHu, 0x22}, "7 chair 1 wins self-drawn 2p"},
      {{9, 1, 1, 0, 0}, "7 chair 1 unknown step 9"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZelmoRecordText::stepText(7, c.step), c.text);
}

TEST(RecordText, WholeRecord) {
  ZelmoGameRecord record;
  record.cbMagicCard = 0x15;
  for (unsigned int chair = 0; chair < 2; chair++) {
    ZelmoGameRecordPlayer player;
    player.dwUserID = 10 + chair;
    // The line break in the name must come out as a space, or this player would take two lines.
    player.kNickName = chair == 0 ? "a\nb" : "c";
    player.kHandCard = {0x21, 0x01, 0x11};
    // Three cards and eleven zero slots; the zeros must print nothing.
    player.kHandCard.resize(14, 0);
    record.kPlayers.push_back(player);
  }
  record.kAction.push_back({RECORD_STEP_DRAW, 0, 0, 0, 0x09});
  record.kAction.push_back({RECORD_STEP_DISCARD, 0, 0, 0, 0x09});
  EXPECT_EQ(ZelmoRecordText::recordText(record),
            "player 0 10 a b: 1m 1s 1p\n"
            "player 1 11 c: 1m 1s 1p\n"
            "wild card 5s\n"
            "1 chair 0 draws 9m\n"
            "2 chair 0 discards 9m\n");
}
