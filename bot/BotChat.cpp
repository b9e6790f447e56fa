/*
 * Turns a phrase number into an outgoing talk record, and a received record into one printable
 * line. A successful loadPhrases comes first: until then enabled() is false and nextPhrase answers
 * -1.
 */
#include "bot/BotChat.h"

#include <cstring>

#include "Game/Protocol/ZelmoTalkPhrase.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/platform/file_utils.h"

namespace bot {

static_assert(Zelmo::kTalkPhraseCount == 10, "the chat list holds ten phrases");

bool BotChat::loadPhrases(const std::string& valueFile) {
  phrases_.clear();
  const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(valueFile);
  if (bytes.empty()) return false;
  ScriptXMLparse values(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!values.ok()) return false;
  for (int i = 0; i < kPhrases; ++i) {
    const std::string words = utility::getScriptString(Zelmo::phraseKey(i), false);
    // A partial list is dropped whole, since enabled() wants all kPhrases entries.
    if (words.empty()) {
      phrases_.clear();
      return false;
    }
    phrases_.push_back(words);
  }
  return true;
}

int BotChat::nextPhrase() {
  if (!enabled()) return -1;
  // With every_ = 4 the draw is 0 to 3 and one value in four speaks. enabled() has ruled out
  // every_ = 0, which would make the range invalid.
  if (std::uniform_int_distribution<int>(0, every_ - 1)(random_) != 0) return -1;
  return std::uniform_int_distribution<int>(0, kPhrases - 1)(random_);
}

CMD_GR_C_TableTalk BotChat::phraseTalk(int index, int gender, int chair) const {
  CMD_GR_C_TableTalk talk;
  std::memset(&talk, 0, sizeof talk);
  talk.cbType = 2;
  talk.cbChairID = static_cast<BYTE>(chair);
  // An index outside the list gives a record with type and chair but zeroed text.
  if (index < 0 || index >= static_cast<int>(phrases_.size())) return talk;
  const std::string text =
      Zelmo::phraseTalkText(Zelmo::phraseSound(true, gender, index + 1), phrases_[static_cast<size_t>(index)]);
  wire::copyTextField(talk.strString, text.c_str(), text.size(), wire::TextEncoding::Utf8);
  return talk;
}

bool BotChat::readHeard(const void* data, int size, HeardTalk& out) {
  CMD_GR_C_TableTalk talk;
  if (!wire::readRecord(data, size, talk, wire::RecordSize::AtLeast) || talk.cbType > 3) return false;
  out.chair = talk.cbChairID;
  out.type = talk.cbType;
  // strnlen stops at the field's end when the sender left no terminator.
  std::string text(talk.strString, strnlen(talk.strString, sizeof talk.strString));
  if (talk.cbType == 2) {
    // Only the first colon splits sound from words, so "a:b:c" gives "b:c".
    const size_t colon = text.find(':');
    if (colon != std::string::npos) text = text.substr(colon + 1);
  }
  if (talk.cbType == 0) text.clear();
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';  // one output line per talk
  out.text = text;
  return true;
}

}  // namespace bot
