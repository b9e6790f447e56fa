// The two conversions of voice clips between files: ArmToWav decodes an AMR-NB clip
// (".arm", see AmrClip.h) into a WAV file that the audio engine plays; WavToArm
// encodes a 16-bit PCM WAV recording into a clip (first channel, 5.90 kbit/s).
// Problems are only logged (the lines below are the ones the receivers' logs show);
// at most a partial result is left behind, and a refused input makes no output file.
// No state. Main thread only. Depends on AmrClip, WavFile and engine/platform/FileUtils.
#pragma once

#include <string>

class ArmFun {
 public:
  static void ArmToWav(const std::string& kArmPath, const std::string& kWavPath);
  static void WavToArm(const std::string& kWavPath, const std::string& kArmPath);
};
