// What an audio back end provides: background music (one at a time, with loop) and
// effects (many at once, preloaded or loaded on first play), pause and resume of the
// music and of all effects, and separate volumes from 0.0 to 1.0. File names arrive
// as the client gave them; a back end resolves them itself. A missing file must stay
// silent, never fail. Back ends: SdlAudioBackend, RecordingAudioBackend (tests),
// SilentAudioBackend (no device).
#pragma once

#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  virtual void stopBackgroundMusic(bool releaseData) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual float getBackgroundMusicVolume() const = 0;

  // Returns an id for the playing effect, 0 when nothing plays.
  virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void preloadEffect(const std::string& file) = 0;
  virtual void unloadEffect(const std::string& file) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual float getEffectsVolume() const = 0;

  // A short name for logs ("sdl", "silent", "recording").
  virtual const char* name() const = 0;
};

}  // namespace engine
