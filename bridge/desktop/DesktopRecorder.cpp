/*
 * start checks the name and settles the source, either the WAV file named in the settings or the
 * input device. stop fetches the samples, limits their length, encodes them and writes the clip.
 * The name, the source and the recording flag are kept from start to stop, so a setting changed in
 * between applies only to the next recording.
 */
#include "bridge/desktop/DesktopRecorder.h"

#include "bridge/desktop/ClipEncoder.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"

namespace bridge {
namespace {

const char* kTag = "DesktopHost";
const size_t kMaxSamples = static_cast<size_t>(DesktopRecorder::kMaxSeconds) * kClipSampleRate;

}  // namespace

std::string DesktopRecorder::clipName(const std::string& name) {
  // Separators are refused so that the name, appended to the writable path, cannot lead to another
  // folder. The leading dot rules out "..".
  if (name.empty() || name[0] == '.' || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return std::string();
  std::string stem = name;
  // "100.wav" becomes "100.arm"; a name without that ending just gets the new one appended.
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".wav") == 0) stem.resize(stem.size() - 4);
  return stem + ".arm";
}

void DesktopRecorder::start(const std::string& name) {
  // A second start ends the capture under way and discards its samples. The flag is cleared before
  // the checks, so a refused start leaves no recording active.
  if (recording_) capture_.stop();
  recording_ = false;
  if (clipName(name).empty()) {
    engine::logError(kTag, "recorder: refused file name \"%s\"", name.c_str());
    return;
  }
  name_ = name;
  wavFile_ = engine::Settings::instance().get("RecordWavFile");
  // The device is opened only when no file is set. A file is not read until stop, so an unusable
  // one shows up there.
  if (wavFile_.empty() && !capture_.start(kClipSampleRate, kMaxSamples)) return;
  recording_ = true;
  engine::logDebug(kTag, "recorder: recording %s from %s", name.c_str(),
                   wavFile_.empty() ? "the input device" : wavFile_.c_str());
}

bool DesktopRecorder::takeSamples(std::vector<int16_t>& mono8k) {
  if (wavFile_.empty()) {
    mono8k = capture_.stop();
    return true;
  }
  PcmSound sound;
  std::string error;
  std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(wavFile_);
  if (bytes.empty() || !readWav(bytes, sound, error)) {
    engine::logError(kTag, "recorder: cannot use %s (%s)", wavFile_.c_str(), bytes.empty() ? "unreadable" : error.c_str());
    return false;
  }
  mono8k = toMono8k(sound);
  return true;
}

std::string DesktopRecorder::stop() {
  if (!recording_) {
    engine::logError(kTag, "recorder: no recording under way");
    return std::string();
  }
  // Cleared before the steps that can fail, so a failed stop cannot be repeated on the same
  // recording.
  recording_ = false;
  std::vector<int16_t> mono8k;
  if (!takeSamples(mono8k)) return std::string();
  // The capture was given this limit at its start, but a WAV file can be longer and is cut here.
  if (mono8k.size() > kMaxSamples) mono8k.resize(kMaxSamples);
  // Fewer than 160 samples fill no frame, and the clip would hold only its magic.
  if (mono8k.size() < kClipFrameSamples) {
    engine::logError(kTag, "recorder: recording too short");
    return std::string();
  }
  std::string path = engine::FileUtils::getInstance()->getWritablePath() + clipName(name_);
  if (!engine::FileUtils::getInstance()->writeDataToFile(encodeAmrClip(mono8k), path)) {
    engine::logError(kTag, "recorder: cannot write %s", path.c_str());
    return std::string();
  }
  return path;
}

}  // namespace bridge
