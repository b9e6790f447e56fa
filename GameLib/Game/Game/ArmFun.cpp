/*
 * Converts voice clips in both directions by reading the whole input into memory, converting it
 * there and writing the result in one go. The input's header is checked before the output path is
 * touched, so a refused file leaves an existing output as it was. The formats are left to amr_clip
 * and wav_file; the methods here order the steps and log what fails.
 */
#include "GameLib/Game/Game/ArmFun.h"

#include <string>
#include <vector>

#include "GameLib/Game/Game/AmrClip.h"
#include "GameLib/Game/Game/WavFile.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"

namespace {

const char* kTag = "ArmFun";

bool readBytes(const std::string& path, std::string& bytes) {
  return !path.empty() && engine::FileUtils::getInstance()->readFile(path, bytes);
}

const uint8_t* bytesOf(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

}  // namespace

void ArmFun::ArmToWav(const std::string& kArmPath, const std::string& kWavPath) {
  std::string clip;
  if (!readBytes(kArmPath, clip)) {
    engine::logError(kTag, "ArmToWav Unable to open AMR file %s\n", kArmPath.c_str());
    return;
  }
  if (!amr_clip::hasMagic(bytesOf(clip), clip.size())) {
    engine::logError(kTag, "ArmToWav Bad header\n");
    return;
  }
  std::vector<int16_t> pcm;
  // Each whole frame adds 160 samples: an 806-byte clip in mode 2 holds the 6-byte magic and 50
  // frames of 16 bytes, giving 8000 samples or one second.
  amr_clip::decode(bytesOf(clip), clip.size(), pcm);
  if (!engine::FileUtils::getInstance()->writeDataToFile(wav_file::file(pcm), kWavPath)) {
    engine::logError(kTag, "ArmToWav Unable to open WAV file %s\n", kWavPath.c_str());
  }
}

void ArmFun::WavToArm(const std::string& kWavPath, const std::string& kArmPath) {
  std::string wav;
  if (!readBytes(kWavPath, wav)) {
    engine::logError(kTag, "Unable to open wav file %s\n", "");
    engine::logError(kTag, "%s", kWavPath.c_str());
    return;
  }
  wav_file::WavInfo info;
  switch (wav_file::readHeader(bytesOf(wav), wav.size(), info)) {
    case wav_file::ReadResult::Ok:
      break;
    case wav_file::ReadResult::BadFile:
      engine::logError(kTag, "Bad wav file %s\n", "");
      return;
    case wav_file::ReadResult::UnsupportedFormat:
      engine::logError(kTag, "Unsupported WAV format %s\n", "");
      return;
    case wav_file::ReadResult::UnsupportedDepth:
      engine::logError(kTag, "Unsupported WAV sample depth %s\n", "");
      return;
  }
  // Extra channels or another sample rate only cause a warning; the conversion still goes on.
  if (info.channels > 1) engine::logError(kTag, "Warning, only compressing one audio channel%s\n", "");
  if (info.sampleRate != amr_clip::kSampleRate) {
    engine::logError(kTag, "Warning, AMR-NB uses 8000 Hz sample rate (WAV file has %d Hz)%s\n", info.sampleRate, "");
  }
  // Only whole blocks of 160 samples are encoded: 500 samples make 3 frames and the last 20 are
  // dropped, while fewer than 160 leave a clip of the magic alone.
  std::vector<int16_t> mono = wav_file::firstChannel(bytesOf(wav), wav.size(), info);
  // The file utilities log the system's error text for the path when it cannot be written.
  if (!engine::FileUtils::getInstance()->writeDataToFile(amr_clip::encode(mono.data(), mono.size()), kArmPath)) {
    engine::logError(kTag, "Warning, if (!out) \n");
  }
}
