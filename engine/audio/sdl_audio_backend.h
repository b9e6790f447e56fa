// Audio over SDL2_mixer: mp3, ogg and wav for music and effects. File names are
// resolved through FileUtils; a missing or unreadable file is logged once per name and
// stays silent. Pitch is not supported by the mixer and is ignored; pan maps to the
// channel's left/right levels; an effect's volume is the effects volume times its gain.
// The "disk" audio driver is refused (it writes sound to a file).
// SDL headers appear only in sdl_audio_backend.cpp.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  // Null (and one debug line) when no audio device can be opened.
  static std::unique_ptr<SdlAudioBackend> open();
  ~SdlAudioBackend() override;

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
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
  const char* name() const override { return "sdl"; }

 private:
  struct Chunk;   // a loaded effect
  struct Music;   // the loaded background music
  SdlAudioBackend() = default;
  Chunk* loadEffect(const std::string& file);
  std::string resolve(const std::string& file, const char* what);
  void applyEffectVolume(int channel, float gain);

  std::map<std::string, std::unique_ptr<Chunk>> chunks_;
  std::unique_ptr<Music> music_;
  std::string musicFile_;
  std::set<std::string> reported_;
  std::vector<float> channelGain_;
  std::vector<unsigned> channelId_;  // id of the effect last started on each channel
  unsigned nextEffectId_ = 1;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
