/*
 * Turns a replay record into plain text: a line per player, then the wild card, then the steps in
 * stored order. recordText leaves hands to handText and steps to stepText, and both write cards
 * through cardText, so a card reads the same everywhere. Nothing is kept between calls.
 */
#include "Game/Table/ZelmoRecordText.h"

#include <algorithm>
#include <vector>

#include "Game/Logic/CMD_WeaveItem.h"

namespace ZelmoRecordText {

namespace {

const char* meldName(unsigned int dwCode) {
  if (dwCode == 0) return "start-up win";
  if (dwCode == Zelmo::kActPung) return "pung";
  if (dwCode == Zelmo::kActKong) return "kong";
  if (Zelmo::isChowKind(dwCode)) return "chow";
  return "meld";
}

// Reads at most the first 13 entries and skips zeros among them. Sorting the raw bytes groups by
// colour, then value: 0x21, 0x02, 0x01 gives "1m 2m 1p".
std::string handText(const std::vector<unsigned char>& kCards) {
  std::vector<unsigned char> cards;
  for (size_t i = 0; i < kCards.size() && i < 13; i++) {
    if (kCards[i] != 0) cards.push_back(kCards[i]);
  }
  std::sort(cards.begin(), cards.end());
  std::string text;
  for (unsigned char card : cards) {
    if (!text.empty()) text += " ";
    text += cardText(card);
  }
  return text;
}

// A nickname on one line.
std::string oneLine(std::string text) {
  // A line break in a name would split the player's line in two.
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

}  // namespace

// The high four bits pick the colour letter and the low four the value: 0x25 is "5p", while 0x0A
// and 0x51 give "-".
std::string cardText(unsigned char cbCard) {
  const int colour = cbCard >> 4;
  const int value = cbCard & 0x0F;
  const char letters[] = {'m', 's', 'p', 'z', 'f'};
  if (cbCard == 0 || colour > 4 || value < 1 || value > 9) return "-";
  return std::to_string(value) + letters[colour];
}

std::string stepText(int nIndex, const Zelmo::ZelmoGameRecordOperateResult& kStep) {
  std::string text = std::to_string(nIndex) + " chair " + std::to_string(kStep.wOperateUser) + " ";
  const std::string card = cardText(kStep.cbOperateCard);
  // Differing chairs mean the card came from someone else, which adds the source to a meld and
  // tells such a win from a self-drawn one.
  const bool other = kStep.wOperateUser != kStep.wProvideUser;
  const std::string from = other ? " from chair " + std::to_string(kStep.wProvideUser) : "";
  switch (kStep.cbActionType) {
    case Zelmo::RECORD_STEP_MELD:
      if (kStep.dwOperateCode == 0) return text + meldName(0);
      return text + meldName(kStep.dwOperateCode) + " " + card + from;
    case Zelmo::RECORD_STEP_DRAW: return text + "draws " + card;
    case Zelmo::RECORD_STEP_DISCARD: return text + "discards " + card;
    case Zelmo::RECORD_STEP_WIN: return text + (other ? "wins on " + card + from : "wins self-drawn " + card);
    default: return text + "unknown step " + std::to_string(kStep.cbActionType);
  }
}

std::string recordText(const Zelmo::ZelmoGameRecord& kRecord) {
  std::string text;
  for (size_t i = 0; i < kRecord.kPlayers.size(); i++) {
    const Zelmo::ZelmoGameRecordPlayer& player = kRecord.kPlayers[i];
    text += "player " + std::to_string(i) + " " + std::to_string(player.dwUserID) + " " + oneLine(player.kNickName) +
            ": " + handText(player.kHandCard) + "\n";
  }
  text += "wild card " + cardText(kRecord.cbMagicCard) + "\n";
  for (size_t i = 0; i < kRecord.kAction.size(); i++) {
    // Steps are numbered from 1, the players above from 0.
    text += stepText(static_cast<int>(i + 1), kRecord.kAction[i]) + "\n";
  }
  return text;
}

}  // namespace ZelmoRecordText
