// The table's sounds: game events turned into sound file names under
// "GameZelmo/sound/" and handed to the client's sound player (SoundFun). Spoken sounds
// live in a dialect folder ("putong/" standard, "changsha/" regional) and a gender
// folder ("woman/" for gender 0, "man/" otherwise): root + dialect + gender + name +
// ".mp3". Card names follow the card's colour ("mjt2_" + value for 0x01-0x09, "mjt1_"
// for 0x11-0x19, "mjt3_" for 0x21-0x29, "mjt4_" for honours, "buhua" for flowers);
// claims get a random variant ("peng1".."peng4", "hu1".."hu3", ...).
// Words: claim kind = "hu", "gang", "peng", "chi", "zimo"; any other kind is spoken
// under its own name.
// Limits: main thread only; all operations are static; the dialect is process-wide.
// Depends on SoundFun, CGameLogic (card colour and value).
#pragma once

#include <string>

#include "GameLib/Platform/PFDefine/types.h"

class ZelmoSoundFun {
 public:
  static void setPuTong(bool standard);
  static bool isPuTong();

  static void playBackMusic(const std::string& name);
  static void stopBackMusic();
  // root + dialect + name + ".mp3", the flag passed on to the player.
  static void playEffect(const std::string& name, bool preload);
  // root + name, as an effect.
  static void playEffectEX(const std::string& name);
  static void playCardByGender(int gender, int card);
  static void playEffectByKind(int gender, const std::string& kind);
  // Full path of quick phrase n.
  static std::string getDefineSound(int gender, int n);
  static std::string getPath();

  // The names the operations above play (without playing).
  static std::string genderPath(int gender);
  static std::string cardSoundName(int card);
  static std::string kindSoundName(const std::string& kind);
};
