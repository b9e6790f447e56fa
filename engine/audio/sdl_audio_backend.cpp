/*
 * Plays the client's music and effects through SDL2_mixer functions that are bound at run time.
 * open() is the gate: it hands out a backend only after the library, the SDL audio subsystem and
 * the device have all come up, so the other methods call the mixer without checking it again.
 * Effects are loaded on demand into a cache by file name and played on a fixed set of channels,
 * with each channel's gain and current id kept in parallel vectors. One music file is held at a
 * time, outside those channels.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/shared_library.h"

namespace engine {
namespace {

const char* kTag = "SdlAudio";
// The number of effects that can sound at once; a play request beyond it gets no channel and
// returns 0.
const int kChannels = 16;

// SDL2_mixer, opened when sound is first asked for: linked, it and the codec and synth
// libraries it pulls in (fluidsynth, glib, jack among them) were loaded at every start.
#define KIV_MIXER_FUNCTIONS(X)                                                                                     \
  X(AllocateChannels) X(CloseAudio) X(FreeChunk) X(FreeMusic) X(GetChunk) X(HaltChannel) X(HaltMusic) X(Init)      \
  X(LoadMUS) X(LoadWAV) X(OpenAudio) X(Pause) X(PauseMusic) X(PausedMusic) X(PlayChannel) X(PlayMusic)             \
  X(PlayingMusic) X(Quit) X(Resume) X(ResumeMusic) X(SetPanning) X(Volume) X(VolumeMusic)

struct MixerLibrary {
// decltype only reads the type from the header, so naming the function here creates no link
// dependency on the library.
#define KIV_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
  KIV_MIXER_FUNCTIONS(KIV_MIXER_POINTER)
#undef KIV_MIXER_POINTER
  std::string error;  // empty when every function is bound
};

const MixerLibrary& mixer() {
  static const MixerLibrary library = [] {
    // Static, so the library object outlives this lambda along with the pointers taken from it.
    static SharedLibrary opened({"libSDL2_mixer-2.0.so.0"});
    MixerLibrary made;
    bool ok = true;
// The && stops binding at the first failure and leaves the later pointers null, so error must be
// checked before any function is called.
#define KIV_MIXER_BIND(name) ok = ok && opened.bind(made.name, "Mix_" #name);
    KIV_MIXER_FUNCTIONS(KIV_MIXER_BIND)
#undef KIV_MIXER_BIND
    if (!ok) made.error = opened.error();
    return made;
  }();
  return library;
}

// Rounds to the nearest mixer step and clamps: 0.7 * 128 + 0.5 = 90.1 gives 90. The lower clamp
// matters because the mixer takes a negative volume as a query and changes nothing.
int mixVolume(float v) {
  int level = static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
  return level < 0 ? 0 : level > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : level;
}

}  // namespace

struct SdlAudioBackend::Chunk {
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) mixer().FreeChunk(chunk);
  }
};

struct SdlAudioBackend::Music {
  Mix_Music* music = nullptr;
  ~Music() {
    if (music) mixer().FreeMusic(music);
  }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::strcmp(driver, "disk") == 0) {
    logDebug(kTag, "the disk audio driver is not used; sound is off");
    return nullptr;
  }
  if (!mixer().error.empty()) {
    logDebug(kTag, "no SDL2_mixer (%s); sound is off", mixer().error.c_str());
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logDebug(kTag, "no audio (%s); sound is off", SDL_GetError());
    return nullptr;
  }
  const char* current = SDL_GetCurrentAudioDriver();
  // Checked again after the start, because SDL may have picked the driver by another way than the
  // environment variable.
  if (current && std::strcmp(current, "disk") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    logDebug(kTag, "the disk audio driver is not used; sound is off");
    return nullptr;
  }
  mixer().Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // 1024 sample frames at 44100 Hz make a buffer of about 23 ms.
  if (mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logDebug(kTag, "no audio device (%s); sound is off", Mix_GetError());
    mixer().Quit();
    // The audio subsystem is left up: quitting it waits for the ALSA driver's hot-plug
    // thread to wake (a tenth of a second), on every start of a machine without a device.
    return nullptr;
  }
  mixer().AllocateChannels(kChannels);
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  backend->channelGain_.assign(kChannels, 1.0f);
  backend->channelId_.assign(kChannels, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  mixer().HaltChannel(-1);
  mixer().HaltMusic();
  // Chunks and music are freed here, while the mixer is still open; left to the member
  // destructors, they would be freed after CloseAudio and Quit.
  chunks_.clear();
  music_.reset();
  mixer().CloseAudio();
  mixer().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::resolve(const std::string& file, const char* what) {
  std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  // reported_ is shared by music and effects and by missing and unreadable files. It only silences
  // repeated messages: a failed file is tried again on every request.
  if (path.empty() && reported_.insert(file).second) logError(kTag, "%s %s not found", what, file.c_str());
  return path;
}

void SdlAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
  // The old music is dropped before the new file is resolved, so a failed load leaves silence. The
  // same file is replayed from memory.
  if (!music_ || musicFile_ != file) {
    mixer().HaltMusic();
    music_.reset();
    musicFile_.clear();
    std::string path = resolve(file, "music");
    if (path.empty()) return;
    auto music = std::make_unique<Music>();
    music->music = mixer().LoadMUS(path.c_str());
    if (!music->music) {
      if (reported_.insert(file).second) logError(kTag, "music %s not loaded: %s", file.c_str(), Mix_GetError());
      return;
    }
    music_ = std::move(music);
    musicFile_ = file;
  }
  mixer().VolumeMusic(mixVolume(musicVolume_));
  // Loop counts differ between the two calls: 1 plays music once, while PlayChannel in playEffect
  // takes 0 for a single play.
  if (mixer().PlayMusic(music_->music, loop ? -1 : 1) != 0) logDebug(kTag, "music %s: %s", file.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopBackgroundMusic(bool releaseData) {
  mixer().HaltMusic();
  if (releaseData) {
    music_.reset();
    musicFile_.clear();
  }
}

void SdlAudioBackend::pauseBackgroundMusic() { mixer().PauseMusic(); }
void SdlAudioBackend::resumeBackgroundMusic() { mixer().ResumeMusic(); }
// PlayingMusic stays nonzero while the music is paused, hence the second test.
bool SdlAudioBackend::isBackgroundMusicPlaying() const { return mixer().PlayingMusic() != 0 && mixer().PausedMusic() == 0; }

void SdlAudioBackend::setBackgroundMusicVolume(float volume) {
  musicVolume_ = volume;
  mixer().VolumeMusic(mixVolume(volume));
}

SdlAudioBackend::Chunk* SdlAudioBackend::loadEffect(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second.get();
  std::string path = resolve(file, "effect");
  if (path.empty()) return nullptr;
  auto chunk = std::make_unique<Chunk>();
  chunk->chunk = mixer().LoadWAV(path.c_str());
  if (!chunk->chunk) {
    if (reported_.insert(file).second) logError(kTag, "effect %s not loaded: %s", file.c_str(), Mix_GetError());
    return nullptr;
  }
  Chunk* raw = chunk.get();
  chunks_[file] = std::move(chunk);
  return raw;
}

void SdlAudioBackend::applyEffectVolume(int channel, float gain) {
  mixer().Volume(channel, mixVolume(effectsVolume_ * gain));
}

unsigned SdlAudioBackend::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
  Chunk* chunk = loadEffect(file);
  if (!chunk) return 0;
  // -1 asks for the first free channel; the result is -1 when all are busy.
  int channel = mixer().PlayChannel(-1, chunk->chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channelGain_.size())) return 0;
  channelGain_[channel] = gain;
  applyEffectVolume(channel, gain);
  // Pan only lowers the opposite side: -0.5 gives left 255 and right 127, and 0 leaves both at
  // 255.
  float right = pan < 0 ? 1.0f + pan : 1.0f;
  float left = pan > 0 ? 1.0f - pan : 1.0f;
  mixer().SetPanning(channel, static_cast<Uint8>(left * 255), static_cast<Uint8>(right * 255));
  // Ids start at 1, and a reused channel gets a new one, so the id of a replaced effect no longer
  // matches any channel.
  channelId_[channel] = nextEffectId_++;
  return channelId_[channel];
}

void SdlAudioBackend::stopEffect(unsigned id) {
  for (size_t ch = 0; ch < channelId_.size(); ++ch) {
    // Id 0 is skipped because it marks channels that have not played yet.
    if (id != 0 && channelId_[ch] == id) mixer().HaltChannel(static_cast<int>(ch));
  }
}

void SdlAudioBackend::preloadEffect(const std::string& file) { loadEffect(file); }

void SdlAudioBackend::unloadEffect(const std::string& file) {
  auto it = chunks_.find(file);
  if (it == chunks_.end()) return;
  for (int ch = 0; ch < static_cast<int>(channelGain_.size()); ++ch) {
    // Channels using this chunk are halted before erase frees the samples they read.
    if (mixer().GetChunk(ch) == it->second->chunk) mixer().HaltChannel(ch);
  }
  chunks_.erase(it);
}

void SdlAudioBackend::stopAllEffects() { mixer().HaltChannel(-1); }
void SdlAudioBackend::pauseAllEffects() { mixer().Pause(-1); }
void SdlAudioBackend::resumeAllEffects() { mixer().Resume(-1); }

void SdlAudioBackend::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  // Reapplies each channel's stored gain, so effects already playing keep their relative levels:
  // volume 0.5 with gain 0.5 becomes mixer level 32.
  for (int ch = 0; ch < static_cast<int>(channelGain_.size()); ++ch) applyEffectVolume(ch, channelGain_[ch]);
}

}  // namespace engine
