// The audio service of the client: a facade that forwards every call to the current
// back end. The default back end is the SDL2_mixer one when an audio device opens,
// else a silent one, so a machine without sound runs unchanged. Tests install a
// RecordingAudioBackend with setBackend. Volumes are clamped to 0.0..1.0.
// Main thread only. Depends on the back ends in this folder.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class AudioEngine {
 public:
  static AudioEngine* getInstance();
  // Replaces the back end (null restores the default on next use).
  static void setBackend(std::unique_ptr<AudioBackend> backend);
  // Drops the back end (closing the device); the next call opens the default again.
  static void end();
  AudioBackend* backend();

  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying();
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume();

  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  void setEffectsVolume(float volume);
  float getEffectsVolume();

 private:
  AudioEngine() = default;
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
