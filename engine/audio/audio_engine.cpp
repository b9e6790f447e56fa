/*
 * Passes music and effect calls to one replaceable back end, held by a single shared engine
 * object. Every forwarding method goes through backend(), which creates the back end on first
 * need, so even a volume query can open the audio device. setBackend() and end() act on the same
 * shared object, and a pointer obtained from backend() earlier is no longer valid after either.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/audio/sdl_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A NaN differs from itself and becomes 0.0, so it never reaches a back end; 1.7 becomes 1.0 and
// -0.2 becomes 0.0.
float clampVolume(float v) { return v != v ? 0.0f : std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  // Allocated on first use and never deleted, so no destructor runs at exit; end() is what
  // releases the back end.
  static AudioEngine* engine = new AudioEngine();
  return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) { getInstance()->backend_ = std::move(backend); }

void AudioEngine::end() { getInstance()->backend_.reset(); }

AudioBackend* AudioEngine::backend() {
  if (!backend_) {
    backend_ = SdlAudioBackend::open();
    // The silent back end stands in when open() gives null, so callers can use the result without
    // a null test.
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    logDebug("AudioEngine", "audio back end: %s", backend_->name());
  }
  return backend_.get();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) { backend()->playBackgroundMusic(file, loop); }
void AudioEngine::stopBackgroundMusic(bool releaseData) { backend()->stopBackgroundMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { backend()->pauseBackgroundMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend()->resumeBackgroundMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() { return backend()->isBackgroundMusicPlaying(); }
void AudioEngine::setBackgroundMusicVolume(float volume) { backend()->setBackgroundMusicVolume(clampVolume(volume)); }
float AudioEngine::getBackgroundMusicVolume() { return backend()->getBackgroundMusicVolume(); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  // Pan runs from -1.0 to 1.0, with NaN taken as 0.0. Pitch is passed on unchanged.
  pan = pan != pan ? 0.0f : std::min(1.0f, std::max(-1.0f, pan));
  return backend()->playEffect(file, loop, pitch, pan, clampVolume(gain));
}
void AudioEngine::stopEffect(unsigned id) { backend()->stopEffect(id); }
void AudioEngine::preloadEffect(const std::string& file) { backend()->preloadEffect(file); }
void AudioEngine::unloadEffect(const std::string& file) { backend()->unloadEffect(file); }
void AudioEngine::stopAllEffects() { backend()->stopAllEffects(); }
void AudioEngine::pauseAllEffects() { backend()->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend()->resumeAllEffects(); }
void AudioEngine::setEffectsVolume(float volume) { backend()->setEffectsVolume(clampVolume(volume)); }
float AudioEngine::getEffectsVolume() { return backend()->getEffectsVolume(); }

}  // namespace engine
