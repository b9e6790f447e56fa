// The bot's play: a simple policy over the card logic, with no state of its own.
// Words: hand = the concealed cards (card bytes, colour nibble and value nibble);
//   ready = one card away from a winning hand; wild card = the deal's stand-in card
//   (0 when the game has none).
// It claims every win, declares start-up wins, takes kongs and pungs while the hand is
// not ready (a ready hand keeps its shape), never chows, and discards the card whose
// loss leaves the hand most ready and, among those, the one with the fewest partners
// (equal cards and neighbours in its suit). The wild card is kept. A tie is broken by
// the seed and the hand alone, so the same hand always gives the same card (a bot
// started again plays on as it would have).
#pragma once

#include <cstdint>
#include <vector>

#include "GameLib/Platform/PFDefine/types.h"

namespace bot {

struct Answer {
  dword code = 0;  // 0 pass, else the operate code
  BYTE card = 0;
};

class BotPolicy {
 public:
  explicit BotPolicy(uint64_t seed) : seed_(seed) {}

  // The card to discard from a hand of 3k + 2 cards (0 for an empty hand).
  BYTE chooseDiscard(const std::vector<BYTE>& hand, BYTE wildCard) const;
  // The answer to an offer on another chair's discard (or a start-up win, card 0).
  Answer answerClaim(dword mask, BYTE card, const std::vector<BYTE>& hand, BYTE wildCard) const;
  // The answer to the actions offered with the bot's own draw; pass means discard.
  Answer answerTurn(dword mask, const std::vector<BYTE>& hand, const std::vector<BYTE>& pungs, BYTE wildCard) const;

  // Whether a hand of 3k + 1 cards waits on at least one card; the number of cards
  // (of the 27 suited ones) that would complete it.
  static int waits(const std::vector<BYTE>& hand, BYTE wildCard);

 private:
  uint64_t seed_;
};

}  // namespace bot
