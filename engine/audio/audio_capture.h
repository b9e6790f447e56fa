// Sound capture from the default input device: mono signed 16-bit samples at a chosen
// rate (SDL converts from whatever the device delivers), collected on the audio
// thread until stop(). A capture keeps at most maxSamples; later ones are dropped.
// Without an input device start() logs and returns false. Used by the desktop host's
// voice recorder. Start and stop on the main thread. Depends on SDL2 audio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioCapture {
 public:
  AudioCapture();
  ~AudioCapture();
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  // Opens the default input device and starts collecting; a capture under way is
  // discarded first. False (logged) when no input device opens.
  bool start(int sampleRate, size_t maxSamples);
  // Stops and returns the samples collected (empty when nothing was captured).
  std::vector<int16_t> stop();
  bool isCapturing() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
