/*
 * Builds sound paths from a root, a folder and a name, and passes them to SoundFun. The dialect
 * flag is the one piece of changing state: it is read whenever a spoken path is built, so
 * setPuTong affects later sounds only. Cards and claims take their folder from genderPath, while
 * playEffect uses the dialect folder without a gender.
 */
#include "Game/Table/ZelmoSoundFun.h"

#include <cstdlib>

#include "Game/Logic/CGameLogic.h"
#include "Game/Protocol/ZelmoTalkPhrase.h"
#include "GameLib/Game/Script/SoundFun.h"

namespace {
const char* kRoot = Zelmo::kSoundRoot;
const char* kExtension = ".mp3";
bool s_standard = true;

const char* dialect() { return s_standard ? "putong/" : "changsha/"; }

// A variant from 1 to n, drawn with the C library's 48-bit generator.
std::string variant(const std::string& name, long n) { return name + std::to_string(lrand48() % n + 1); }
}  // namespace

void ZelmoSoundFun::setPuTong(bool standard) { s_standard = standard; }

bool ZelmoSoundFun::isPuTong() { return s_standard; }

std::string ZelmoSoundFun::getPath() { return kRoot; }

std::string ZelmoSoundFun::genderPath(int gender) { return Zelmo::voiceFolder(s_standard, gender); }

// Only the low eight bits of the card count. Colour 5 drops the value, so its cards share one
// sound; a colour outside 1 to 5 gets the "mjt0_" prefix.
std::string ZelmoSoundFun::cardSoundName(int card) {
  Zelmo::CGameLogic* logic = Zelmo::CGameLogic::Instance();
  BYTE cb = static_cast<BYTE>(card);
  std::string value = std::to_string(logic->GetCardValue(cb));
  switch (logic->GetCardColor(cb)) {
    case 1: return "mjt2_" + value;
    case 2: return "mjt1_" + value;
    case 3: return "mjt3_" + value;
    case 4: return "mjt4_" + value;
    case 5: return "buhua";
    default: return "mjt0_" + value;
  }
}

// The variant is drawn anew on each call, so asking for a name and then playing the same kind may
// give different files, such as "peng1" and "peng4".
std::string ZelmoSoundFun::kindSoundName(const std::string& kind) {
  if (kind == "hu") return variant("hu", 3);
  if (kind == "gang") return variant("gang", 3);
  if (kind == "peng") return variant("peng", 4);
  if (kind == "chi") return variant("chi", 4);
  if (kind == "zimo") return variant("zimo", 2);
  return kind;
}

// No extension is added here, so the name must bring its own.
void ZelmoSoundFun::playBackMusic(const std::string& name) { SoundFun::Instance()->playBackMusic(kRoot + name); }

void ZelmoSoundFun::stopBackMusic() { SoundFun::Instance()->stopBackMusic(); }

void ZelmoSoundFun::playEffect(const std::string& name, bool preload) {
  SoundFun::Instance()->playEffect(std::string(kRoot) + dialect() + name + kExtension, preload);
}

void ZelmoSoundFun::playEffectEX(const std::string& name) { SoundFun::Instance()->playEffect(kRoot + name); }

void ZelmoSoundFun::playCardByGender(int gender, int card) {
  SoundFun::Instance()->playEffect(genderPath(gender) + cardSoundName(card) + kExtension);
}

void ZelmoSoundFun::playEffectByKind(int gender, const std::string& kind) {
  SoundFun::Instance()->playEffect(genderPath(gender) + kindSoundName(kind) + kExtension);
}

std::string ZelmoSoundFun::getDefineSound(int gender, int n) {
  return Zelmo::phraseSound(s_standard, gender, n);
}
