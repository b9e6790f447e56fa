// Voice clips for the desktop recorder: reading a PCM WAV file and encoding speech as
// an AMR-NB clip in the single-channel storage format of RFC 4867 (the magic "#!AMR\n",
// then frames of a header byte and its payload), 160 samples at 8000 Hz per 20 ms
// frame, in the 5.90 kbit/s mode, DTX off. Only whole frames are encoded.
// Depends on opencore-amrnb.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bridge {

struct PcmSound {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

// Parses a RIFF/WAVE file of 16-bit PCM. False with a reason in `error` for anything
// else (truncated, not WAVE, no format or data chunk, another format or depth).
bool readWav(const std::vector<uint8_t>& bytes, PcmSound& out, std::string& error);

// The first channel at 8000 Hz (linear interpolation when the rate differs).
std::vector<int16_t> toMono8k(const PcmSound& sound);

// The clip: magic and one frame per whole 160 samples.
std::vector<uint8_t> encodeAmrClip(const std::vector<int16_t>& mono8k);

const int kClipSampleRate = 8000;
const size_t kClipFrameSamples = 160;

}  // namespace bridge
