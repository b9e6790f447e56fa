// Test back end: records every call with its arguments, in order, and plays nothing.
// Arguments are written as text: file names as given, bools as 0/1, floats with "%g".
// Getters are not recorded; they return the last volume set.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
 public:
  struct Call {
    std::string name;
    std::vector<std::string> args;
    // "name(arg, arg)"
    std::string toString() const;
  };

  const std::vector<Call>& calls() const { return calls_; }
  // Every call as toString(), in order.
  std::vector<std::string> callTexts() const;
  // Number of calls with this name.
  int count(const std::string& name) const;
  void clear() { calls_.clear(); }

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override { return musicVolume_; }
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void preloadEffect(const std::string& file) override;
  void unloadEffect(const std::string& file) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override { return effectsVolume_; }
  const char* name() const override { return "recording"; }

 private:
  void record(const char* name, std::vector<std::string> args = {});

  std::vector<Call> calls_;
  bool musicPlaying_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  unsigned nextEffectId_ = 1;
};

}  // namespace engine
