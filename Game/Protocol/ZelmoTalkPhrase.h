// A quick phrase as the table's talk carries it (talk type 2): the path of the phrase's
// spoken sound, ":", then its words. The receiving table plays the sound and shows the
// words on the speaker's seat. Phrase n (1-10) is spoken by the voice set of the
// speaker's dialect and gender: "GameZelmo/sound/" + "putong/" (standard) or
// "changsha/" (regional) + "woman/" (gender 0) or "man/" + "fix_msg_" + n + ".mp3".
// The words are the script texts "GameTalkTxt" + (n - 1), assets of the game.
// Shared by the table's chat panel and the bot, which speaks the same way.
#pragma once

#include <string>

namespace Zelmo {

constexpr int kTalkPhraseCount = 10;
constexpr const char* kSoundRoot = "GameZelmo/sound/";

inline std::string voiceFolder(bool standardDialect, int gender) {
  return std::string(kSoundRoot) + (standardDialect ? "putong/" : "changsha/") + (gender == 0 ? "woman/" : "man/");
}

inline std::string phraseSound(bool standardDialect, int gender, int n) {
  return voiceFolder(standardDialect, gender) + "fix_msg_" + std::to_string(n) + ".mp3";
}

inline std::string phraseTalkText(const std::string& sound, const std::string& words) { return sound + ":" + words; }

// The script key of phrase index i (0-9) of the chat list.
inline std::string phraseKey(int index) { return "GameTalkTxt" + std::to_string(index); }

}  // namespace Zelmo
