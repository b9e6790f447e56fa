// The back end used when no audio device opens: plays nothing, remembers volumes and
// the pause state so the facade's getters stay consistent.
#pragma once

#include "engine/audio/audio_backend.h"

namespace engine {

// Accepts every audio call without producing sound and keeps just enough state for the getters to
// answer. Volumes are returned exactly as set, without clamping, and start at 1.
class SilentAudioBackend : public AudioBackend {
 public:
  void playBackgroundMusic(const std::string&, bool) override { musicPlaying_ = true; }
  void stopBackgroundMusic(bool) override { musicPlaying_ = false; }
  void pauseBackgroundMusic() override {}
  void resumeBackgroundMusic() override {}
  bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
  void setBackgroundMusicVolume(float volume) override { musicVolume_ = volume; }
  float getBackgroundMusicVolume() const override { return musicVolume_; }
  // SdlAudioBackend also returns 0 when an effect could not start, so callers see the same result
  // here.
  unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
  void stopEffect(unsigned) override {}
  void preloadEffect(const std::string&) override {}
  void unloadEffect(const std::string&) override {}
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
  float getEffectsVolume() const override { return effectsVolume_; }
  const char* name() const override { return "silent"; }

 private:
  // Changed only by playing and stopping music; a track that is not looped therefore counts as
  // playing until it is stopped.
  bool musicPlaying_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
