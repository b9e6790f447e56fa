// The sound player of the client over the engine's audio service: background music,
// effects, male/female voiced effects, mute, and the pause/resume pair the voice
// messages use (music silent for the playing time, the voice on the effects channel
// at up to ten times the chosen effect volume).
// Words: stored volume = the last volume given by the settings screens; the engine
// gets stored volume x (muted ? 0 : 1). At most one delayed music resume and one
// delayed effects resume are pending; a new pause or resume cancels the old one.
// Limits: main thread only; file names go to the engine unchanged, a missing file is
// the engine's business. Depends on engine/audio, engine/platform (UserDefault),
// TimeManager, DuboSingleton.
#pragma once

#include <string>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Script/TimeNode.h"

class SoundFun : public TimeNode, public DuboSingleton<SoundFun> {
 public:
  SoundFun() = default;

  void SetSoundBackground(float volume);
  void SetSoundEffect(float volume);

  void playBackMusic(const std::string& file);
  void stopBackMusic();

  // Nothing while muted; preload only loads the file.
  void playEffect(const std::string& file, bool preload = false);
  void playEffectDirect(const std::string& file, bool preload = false);
  void playCustomEffect(const std::string& file);
  // "M_" + name for gender 0, "F_" + name for any other gender.
  void playCardByGender(int gender, const std::string& name, bool preload = false);
  void PreloadEffectByGender(const std::string& name);

  // Applies the stored volumes under the new flag and saves it as "Mute".
  void setMute(bool mute);
  bool isMute() const { return muted_; }

  void PaseBackMusic();
  void OnResumeBackMusic();
  // Raises the effects volume for a voice, then resumes the music after `delay`
  // seconds (at once when delay is 0.01 s or less).
  void ResumeBackMusic(float delay);
  void PaseEffectMusic();
  void OnResumeEffectMusic();
  void ResumeEffectMusic(float delay);

  void setPlayButton(bool on) { playButton_ = on; }
  void playButtonEffect();

  float getSoundBackground() const { return musicVolume_; }
  float getSoundEffect() const { return effectVolume_; }

 private:
  float heard(float volume) const { return muted_ ? 0.0f : volume; }

  bool muted_ = false;
  float musicVolume_ = 0.0f;
  float effectVolume_ = 0.0f;
  bool playButton_ = false;
};
