// The bot's chat at the table: now and then, after one of its own discards, it says a
// quick phrase the way the table's chat list sends one (the phrase's sound in the
// standard voice set of the bot's gender, ":", the phrase's words), and it reads what
// the others say.
// Words: phrase index = 0-9, the position in the chat list; every = about one phrase
//   per this many own discards (0: the bot never speaks).
// Choices come from a generator of their own, seeded by the bot's seed, so a run
// repeats and the bot's play does not change with its chat.
// Limits: the phrases' words are read once from the game's script texts (assets);
// without them the bot cannot speak. Depends on the talk record, the script value
// reader and the phrase convention shared with the table (Game/Protocol).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/msg/CMD_GameFrame.h"

namespace bot {

// What a talk received at the table said.
struct HeardTalk {
  int chair = 0;
  int type = 0;       // 0 voice, 1 text, 2 phrase, 3 expression
  std::string text;   // the phrase's words, the text or the expression's file; printable
};

class BotChat {
 public:
  BotChat(uint64_t seed, int every) : random_(seed ^ 0x6368617474657273ull), every_(every) {}

  // Reads the phrases' words from the game's script value file; false when the file
  // does not read or holds fewer than the ten phrases.
  bool loadPhrases(const std::string& valueFile);
  bool enabled() const { return every_ > 0 && phrases_.size() == static_cast<size_t>(kPhrases); }

  // After an own discard: the phrase index to say, or -1 for none this time.
  int nextPhrase();
  // The talk record of phrase `index` as the chat list sends it, for a speaker of
  // that gender at that chair (134 bytes).
  CMD_GR_C_TableTalk phraseTalk(int index, int gender, int chair) const;

  // A talk as it arrives (the record, then a voice clip's bytes); false for one that
  // is not a talk record.
  static bool readHeard(const void* data, int size, HeardTalk& out);

 private:
  static constexpr int kPhrases = 10;
  std::mt19937_64 random_;
  int every_ = 0;
  std::vector<std::string> phrases_;
};

}  // namespace bot
