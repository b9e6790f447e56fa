/*
 * Gathers input samples in a buffer that SDL's audio thread fills through onAudio() and the caller
 * empties with start() and stop(). Both close the device before touching the buffer, so no late
 * callback can add to it. The audio subsystem is brought up once per object and released in the
 * destructor.
 */
#include "engine/audio/audio_capture.h"

#include <SDL.h>

#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

const char* kTag = "AudioCapture";

}  // namespace

struct AudioCapture::Impl {
  SDL_AudioDeviceID device = 0;
  bool subsystemUp = false;
  std::mutex mutex;  // samples are appended on the audio thread
  std::vector<int16_t> samples;
  size_t maxSamples = 0;

  static void SDLCALL onAudio(void* user, Uint8* stream, int length) {
    auto* self = static_cast<Impl*>(user);
    const auto* in = reinterpret_cast<const int16_t*>(stream);
    size_t count = static_cast<size_t>(length) / sizeof(int16_t);
    std::lock_guard<std::mutex> lock(self->mutex);
    // Only the part that still fits is kept: with a limit of 1000 and 900 samples held, a block of
    // 512 adds 100.
    size_t room = self->maxSamples > self->samples.size() ? self->maxSamples - self->samples.size() : 0;
    self->samples.insert(self->samples.end(), in, in + (count < room ? count : room));
  }

  void close() {
    if (device) SDL_CloseAudioDevice(device);  // waits for the callback to finish
    device = 0;
  }
};

AudioCapture::AudioCapture() : impl_(new Impl) {}

AudioCapture::~AudioCapture() {
  impl_->close();
  if (impl_->subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioCapture::start(int sampleRate, size_t maxSamples) {
  impl_->close();
  if (!impl_->subsystemUp) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      logError(kTag, "no audio for recording (%s)", SDL_GetError());
      return false;
    }
    impl_->subsystemUp = true;
  }
  // The device is closed at this point, so the buffer and its limit can be set without the lock;
  // both must be ready before the device opens.
  impl_->samples.clear();
  impl_->maxSamples = maxSamples;
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &Impl::onAudio;
  want.userdata = impl_.get();
  SDL_AudioSpec have{};
  impl_->device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
  if (!impl_->device) {
    logError(kTag, "no input device for recording (%s)", SDL_GetError());
    return false;
  }
  // SDL opens a device paused; the callback begins to run only after this.
  SDL_PauseAudioDevice(impl_->device, 0);
  return true;
}

std::vector<int16_t> AudioCapture::stop() {
  impl_->close();
  std::lock_guard<std::mutex> lock(impl_->mutex);
  std::vector<int16_t> out;
  // The swap leaves the member empty, so a second stop() returns no samples.
  out.swap(impl_->samples);
  return out;
}

bool AudioCapture::isCapturing() const { return impl_->device != 0; }

}  // namespace engine
