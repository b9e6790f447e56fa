/*
 * Decodes a replay and plays its steps on four multisets of concealed cards, for comparison with
 * the game-end hands. Melded cards leave the sets and are not kept. Mismatches become test
 * failures, not return values.
 */
#include "tests/server/mahjong/replay_reader.h"

#include <gtest/gtest.h>

#include "Game/Logic/CMD_WeaveItem.h"

namespace mahjong_test {

Zelmo::ZelmoGameRecord readRecord(const std::vector<uint8_t>& bytes) {
  datastream stream(bytes.data(), bytes.size());
  Zelmo::ZelmoGameRecord record;
  record.StreamValue(stream, false);
  // Leftover bytes mean the reader and writer disagree on the fields.
  EXPECT_TRUE(stream.empty());
  return record;
}

// Needs four players with at least 13 cards each; the banker's 14th arrives as a draw step.
std::vector<std::multiset<BYTE>> replayHands(const Zelmo::ZelmoGameRecord& record) {
  std::vector<std::multiset<BYTE>> hands(4);
  for (int chair = 0; chair < 4; ++chair) {
    for (int i = 0; i < 13; ++i) hands[chair].insert(record.kPlayers[chair].kHandCard[i]);
  }
  auto take = [&](int chair, BYTE c, int n) {
    for (int i = 0; i < n; ++i) {
      auto it = hands[chair].find(c);
      // Leaves only the lambda, so the replay continues after a missing card.
      ASSERT_NE(it, hands[chair].end()) << "chair " << chair << " lacks " << int(c);
      hands[chair].erase(it);
    }
  };
  for (const auto& step : record.kAction) {
    const int actor = step.wOperateUser;
    const BYTE c = step.cbOperateCard;
    switch (step.cbActionType) {
      case Zelmo::RECORD_STEP_DRAW: hands[actor].insert(c); break;
      case Zelmo::RECORD_STEP_DISCARD: take(actor, c, 1); break;
      case Zelmo::RECORD_STEP_WIN:
        // A self-drawn card is already in hand from its draw step.
        if (step.wProvideUser != actor) hands[actor].insert(c);
        break;
      case Zelmo::RECORD_STEP_MELD:
        if (step.dwOperateCode == Zelmo::kActPung) take(actor, c, 2);
        // The claimed card never enters the hand: a low chow of 5 takes 6 and 7.
        if (step.dwOperateCode == Zelmo::kActChowLow) { take(actor, c + 1, 1); take(actor, c + 2, 1); }
        if (step.dwOperateCode == Zelmo::kActChowMiddle) { take(actor, c - 1, 1); take(actor, c + 1, 1); }
        if (step.dwOperateCode == Zelmo::kActChowHigh) { take(actor, c - 1, 1); take(actor, c - 2, 1); }
        if (step.dwOperateCode == Zelmo::kActKong) {
          const int held = static_cast<int>(hands[actor].count(c));
          // Three for a claimed discard, four if concealed, one if added to a pung.
          take(actor, c, step.wProvideUser != actor ? 3 : (held == 4 ? 4 : 1));
        }
        break;
      default: ADD_FAILURE() << "unknown step kind " << int(step.cbActionType);
    }
  }
  return hands;
}

}  // namespace mahjong_test
