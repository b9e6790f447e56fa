/*
 * Converts between the text notation and card bytes, so that tests state hands and print failures
 * in the same form. A card byte keeps its colour in the high nibble and its value in the low one.
 * The parser cards() underlies counts, card and indexOf, while cardText underlies notationOf and
 * describe. Malformed text throws instead of yielding a wrong hand.
 */
#include "tests/Game/Logic/hand_notation.h"

#include <stdexcept>

namespace zelmo_test {

namespace {

int colourOfLetter(char letter) {
  switch (letter) {
    case 'm': return 0;
    case 's': return 1;
    case 'p': return 2;
    case 'z': return 3;
    case 'f': return 4;
    default: return -1;
  }
}

// Indexed by colour, so the order must match the numbers returned by colourOfLetter.
const char kLetters[] = "mspzf";

std::string cardText(BYTE c) {
  const int colour = c >> 4;
  if (colour > 4) return "?";
  return std::string(1, static_cast<char>('0' + (c & 0x0F))) + kLetters[colour];
}

}  // namespace

std::vector<BYTE> cards(const std::string& notation) {
  std::vector<BYTE> out;
  std::string digits;
  for (char ch : notation) {
    if (ch == ' ') continue;
    if (ch >= '0' && ch <= '9') {
      digits += ch;
      continue;
    }
    const int colour = colourOfLetter(ch);
    if (colour < 0 || digits.empty()) throw std::invalid_argument("bad hand notation: " + notation);
    // Every digit collected so far takes the suit of this letter: "123m" gives 0x01 0x02 0x03. A
    // digit 0 passes here, but counts() rejects it.
    for (char d : digits) out.push_back(static_cast<BYTE>((colour << 4) | (d - '0')));
    digits.clear();
  }
  if (!digits.empty()) throw std::invalid_argument("digits without a suit: " + notation);
  return out;
}

Counts counts(const std::string& notation) {
  Counts c{};
  for (BYTE b : cards(notation)) {
    const int colour = b >> 4, value = b & 0x0F;
    if (colour > 3 || value < 1 || value > 9) throw std::invalid_argument("card without index: " + notation);
    // Nine slots per colour: 5s is 0x15, so its slot is 1 * 9 + 5 - 1 = 13.
    c[colour * 9 + value - 1]++;
  }
  return c;
}

BYTE card(const std::string& notation) { return cards(notation).at(0); }

BYTE indexOf(const std::string& notation) {
  const BYTE b = card(notation);
  return static_cast<BYTE>((b >> 4) * 9 + (b & 0x0F) - 1);
}

std::string notationOf(const std::vector<BYTE>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); i++) {
    const std::string t = cardText(list[i]);
    // The suit letter is written only where the suit changes or the list ends. The order is kept
    // as given, so 0x13 0x12 0x14 becomes "324s".
    const bool sameSuitNext = i + 1 < list.size() && (list[i + 1] >> 4) == (list[i] >> 4);
    out += sameSuitNext ? t.substr(0, 1) : t;
  }
  return out;
}

std::string notationOf(const Counts& c) {
  std::vector<BYTE> list;
  for (BYTE i = 0; i < Zelmo::MAX_INDEX; i++) {
    for (BYTE n = 0; n < c[i]; n++) list.push_back(Zelmo::cardOfIndex(i));
  }
  return notationOf(list);
}

std::string describe(const Zelmo::tagAnalyseItem& item) {
  std::string out = "eye " + cardText(item.cbEyeCard) + (item.cbEyeIsMagic ? "*" : "");
  for (int w = 0; w < Zelmo::MAX_WEAVE; w++) {
    out += " | ";
    // Whatever is neither a chow nor a pung is printed as K.
    out += Zelmo::isChowKind(item.dwKinds[w]) ? "C" : (item.dwKinds[w] == Zelmo::kActPung ? "P" : "K");
    out += std::to_string(item.dwKinds[w]) + " " + cardText(item.cbCenters[w]) + ":";
    std::vector<BYTE> meldCards;
    // A zero byte marks an unused slot and ends the meld, so three-card melds print three cards.
    for (int s = 0; s < 4 && item.cbCards[w][s] != 0; s++) meldCards.push_back(item.cbCards[w][s]);
    out += notationOf(meldCards);
  }
  return out;
}

std::string describe(const Zelmo::AnalyseItemList& items) {
  std::string out;
  for (const auto& item : items) out += describe(item) + "\n";
  return out;
}

Zelmo::CMD_WeaveItem meld(dword kind, BYTE c) {
  Zelmo::CMD_WeaveItem m{};
  m.dwKind = kind;
  m.cbCard = c;
  return m;
}

}  // namespace zelmo_test
