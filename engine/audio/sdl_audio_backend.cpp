#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

const char* kTag = "SdlAudio";
const int kChannels = 16;

int mixVolume(float v) {
  int level = static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
  return level < 0 ? 0 : level > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : level;
}

}  // namespace

struct SdlAudioBackend::Chunk {
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

struct SdlAudioBackend::Music {
  Mix_Music* music = nullptr;
  ~Music() {
    if (music) Mix_FreeMusic(music);
  }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::strcmp(driver, "disk") == 0) {
    logDebug(kTag, "the disk audio driver is not used; sound is off");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logDebug(kTag, "no audio (%s); sound is off", SDL_GetError());
    return nullptr;
  }
  const char* current = SDL_GetCurrentAudioDriver();
  if (current && std::strcmp(current, "disk") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    logDebug(kTag, "the disk audio driver is not used; sound is off");
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logDebug(kTag, "no audio device (%s); sound is off", Mix_GetError());
    Mix_Quit();
    // The audio subsystem is left up: quitting it waits for the ALSA driver's hot-plug
    // thread to wake (a tenth of a second), on every start of a machine without a device.
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  backend->channelGain_.assign(kChannels, 1.0f);
  backend->channelId_.assign(kChannels, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  chunks_.clear();
  music_.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::resolve(const std::string& file, const char* what) {
  std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty() && reported_.insert(file).second) logError(kTag, "%s %s not found", what, file.c_str());
  return path;
}

void SdlAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
  if (!music_ || musicFile_ != file) {
    Mix_HaltMusic();
    music_.reset();
    musicFile_.clear();
    std::string path = resolve(file, "music");
    if (path.empty()) return;
    auto music = std::make_unique<Music>();
    music->music = Mix_LoadMUS(path.c_str());
    if (!music->music) {
      if (reported_.insert(file).second) logError(kTag, "music %s not loaded: %s", file.c_str(), Mix_GetError());
      return;
    }
    music_ = std::move(music);
    musicFile_ = file;
  }
  Mix_VolumeMusic(mixVolume(musicVolume_));
  if (Mix_PlayMusic(music_->music, loop ? -1 : 1) != 0) logDebug(kTag, "music %s: %s", file.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopBackgroundMusic(bool releaseData) {
  Mix_HaltMusic();
  if (releaseData) {
    music_.reset();
    musicFile_.clear();
  }
}

void SdlAudioBackend::pauseBackgroundMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeBackgroundMusic() { Mix_ResumeMusic(); }
bool SdlAudioBackend::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void SdlAudioBackend::setBackgroundMusicVolume(float volume) {
  musicVolume_ = volume;
  Mix_VolumeMusic(mixVolume(volume));
}

SdlAudioBackend::Chunk* SdlAudioBackend::loadEffect(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second.get();
  std::string path = resolve(file, "effect");
  if (path.empty()) return nullptr;
  auto chunk = std::make_unique<Chunk>();
  chunk->chunk = Mix_LoadWAV(path.c_str());
  if (!chunk->chunk) {
    if (reported_.insert(file).second) logError(kTag, "effect %s not loaded: %s", file.c_str(), Mix_GetError());
    return nullptr;
  }
  Chunk* raw = chunk.get();
  chunks_[file] = std::move(chunk);
  return raw;
}

void SdlAudioBackend::applyEffectVolume(int channel, float gain) {
  Mix_Volume(channel, mixVolume(effectsVolume_ * gain));
}

unsigned SdlAudioBackend::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
  Chunk* chunk = loadEffect(file);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk->chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channelGain_.size())) return 0;
  channelGain_[channel] = gain;
  applyEffectVolume(channel, gain);
  float right = pan < 0 ? 1.0f + pan : 1.0f;
  float left = pan > 0 ? 1.0f - pan : 1.0f;
  Mix_SetPanning(channel, static_cast<Uint8>(left * 255), static_cast<Uint8>(right * 255));
  channelId_[channel] = nextEffectId_++;
  return channelId_[channel];
}

void SdlAudioBackend::stopEffect(unsigned id) {
  for (size_t ch = 0; ch < channelId_.size(); ++ch) {
    if (id != 0 && channelId_[ch] == id) Mix_HaltChannel(static_cast<int>(ch));
  }
}

void SdlAudioBackend::preloadEffect(const std::string& file) { loadEffect(file); }

void SdlAudioBackend::unloadEffect(const std::string& file) {
  auto it = chunks_.find(file);
  if (it == chunks_.end()) return;
  for (int ch = 0; ch < static_cast<int>(channelGain_.size()); ++ch) {
    if (Mix_GetChunk(ch) == it->second->chunk) Mix_HaltChannel(ch);
  }
  chunks_.erase(it);
}

void SdlAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }
void SdlAudioBackend::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

void SdlAudioBackend::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  for (int ch = 0; ch < static_cast<int>(channelGain_.size()); ++ch) applyEffectVolume(ch, channelGain_[ch]);
}

}  // namespace engine
