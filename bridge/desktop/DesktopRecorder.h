// The desktop host's voice recorder. startSoundRecord's name (e.g. "1700000000.wav")
// names the clip; stop() writes "<name without .wav>.arm" into the writable folder as
// an AMR-NB clip and returns its path. The sound comes from the WAV file named by the
// setting "RecordWavFile" when it is set, else from the default input device. A
// recording keeps at most its first 20 seconds, so a clip always fits one table-talk
// message. Names with a folder part are refused. Main thread only.
// Depends on ClipEncoder, engine/audio/audio_capture.h, engine/platform.
#pragma once

#include <string>

#include "engine/audio/audio_capture.h"

namespace bridge {

class DesktopRecorder {
 public:
  static const int kMaxSeconds = 20;

  // Starts a recording (a recording under way is dropped).
  void start(const std::string& name);
  // Ends it: the clip's path, or "" (logged) when there is no clip to deliver.
  std::string stop();
  bool isRecording() const { return recording_; }

  // "1700000000.wav" -> "1700000000.arm"; "" for a name that is not a plain file name.
  static std::string clipName(const std::string& name);

 private:
  bool takeSamples(std::vector<int16_t>& mono8k);

  engine::AudioCapture capture_;
  std::string name_;
  std::string wavFile_;  // the sound source when not empty
  bool recording_ = false;
};

}  // namespace bridge
