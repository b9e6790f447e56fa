// Random bytes as a voice clip (decoded frame by frame) and as a WAV recording (header
// and first channel read, then encoded): nothing may be read past the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GameLib/Game/Game/AmrClip.h"
#include "GameLib/Game/Game/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> exact(data, data + size);  // exactly sized, so a read past it is caught
  std::vector<int16_t> pcm;
  if (amr_clip::decode(exact.data(), exact.size(), pcm)) {
    if (pcm.size() != amr_clip::frameOffsets(exact.data(), exact.size()).size() * amr_clip::kFrameSamples) __builtin_trap();
  }
  wav_file::WavInfo info;
  if (wav_file::readHeader(exact.data(), exact.size(), info) == wav_file::ReadResult::Ok) {
    std::vector<int16_t> mono = wav_file::firstChannel(exact.data(), exact.size(), info);
    if (mono.size() > 160 * 50) mono.resize(160 * 50);  // a second is enough to exercise the encoder
    amr_clip::encode(mono.data(), mono.size());
  }
  return 0;
}
