/*
 * Passes playback and volume requests to the engine's audio service, filtered by the mute flag.
 * Volumes are kept as chosen and scaled only on the way to the engine, so muting loses nothing.
 * Delayed resumes are TimeManager callbacks owned by this object, and each pause or resume first
 * removes the pending one of its own channel.
 */
#include "GameLib/Game/Script/SoundFun.h"

#include <algorithm>

#include "GameLib/Game/Script/TimeManager.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/user_default.h"

namespace {
engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
// Delays at or below this resume at once.
const float kImmediate = 0.01f;
}  // namespace

void SoundFun::SetSoundBackground(float volume) {
  // While muted, a volume of 0.8 sends 0 to the engine but is stored as 0.8, ready for
  // setMute(false).
  audio()->setBackgroundMusicVolume(heard(volume));
  musicVolume_ = volume;
}

void SoundFun::SetSoundEffect(float volume) {
  audio()->setEffectsVolume(heard(volume));
  effectVolume_ = volume;
}

void SoundFun::playBackMusic(const std::string& file) { audio()->playBackgroundMusic(file, true); }

void SoundFun::stopBackMusic() { audio()->stopBackgroundMusic(false); }

void SoundFun::playEffect(const std::string& file, bool preload) {
  // The mute check comes before the preload branch, so a muted client does not load the file here
  // either.
  if (muted_) return;
  if (preload) {
    audio()->preloadEffect(file);
  } else {
    audio()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
  }
}

void SoundFun::playEffectDirect(const std::string& file, bool preload) { playEffect(file, preload); }

void SoundFun::playCustomEffect(const std::string& file) {
  if (muted_) return;
  audio()->playEffect(file);
}

void SoundFun::playCardByGender(int gender, const std::string& name, bool preload) {
  playEffect((gender == 0 ? "M_" : "F_") + name, preload);
}

void SoundFun::PreloadEffectByGender(const std::string& name) {
  // Loads both voices even while muted; the prefixes must match those in playCardByGender.
  audio()->preloadEffect("M_" + name);
  audio()->preloadEffect("F_" + name);
}

void SoundFun::setMute(bool mute) {
  if (mute == muted_) return;
  // The flag must change before the two setters run, because heard() reads it.
  muted_ = mute;
  SetSoundBackground(musicVolume_);
  SetSoundEffect(effectVolume_);
  engine::UserDefault::getInstance()->setBoolForKey("Mute", mute);
}

void SoundFun::PaseBackMusic() {
  // Without this, a resume still pending from an earlier call would restart the music during the
  // new pause.
  TimeManager::Instance()->removeByFun(&SoundFun::OnResumeBackMusic, this);
  audio()->pauseBackgroundMusic();
}

void SoundFun::OnResumeBackMusic() {
  TimeManager::Instance()->removeByFun(&SoundFun::OnResumeBackMusic, this);
  audio()->resumeBackgroundMusic();
}

void SoundFun::ResumeBackMusic(float delay) {
  // A stored 0.05 plays the voice at 0.5, and 0.3 is capped at 1. effectVolume_ stays as chosen,
  // so the next SetSoundEffect works from an unraised value.
  audio()->setEffectsVolume(heard(std::min(effectVolume_ * 10.0f, 1.0f)));
  TimeManager::Instance()->removeByFun(&SoundFun::OnResumeBackMusic, this);
  if (delay > kImmediate) {
    TimeManager::Instance()->addCerterTimeCB(&SoundFun::OnResumeBackMusic, this, delay, false);
  } else {
    OnResumeBackMusic();
  }
}

void SoundFun::PaseEffectMusic() {
  TimeManager::Instance()->removeByFun(&SoundFun::OnResumeEffectMusic, this);
  audio()->pauseAllEffects();
}

void SoundFun::OnResumeEffectMusic() {
  TimeManager::Instance()->removeByFun(&SoundFun::OnResumeEffectMusic, this);
  audio()->resumeAllEffects();
}

void SoundFun::ResumeEffectMusic(float delay) {
  TimeManager::Instance()->removeByFun(&SoundFun::OnResumeEffectMusic, this);
  if (delay > kImmediate) {
    TimeManager::Instance()->addCerterTimeCB(&SoundFun::OnResumeEffectMusic, this, delay, false);
  } else {
    OnResumeEffectMusic();
  }
}

void SoundFun::playButtonEffect() {
  if (playButton_) playEffect("Audio_Button_Click.mp3", false);
}
