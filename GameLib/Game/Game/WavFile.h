// WAV files of the voice messages (RIFF/WAVE, PCM), as pure byte-in/byte-out functions:
// reading the header and the first channel's samples of a recording, and the 44-byte
// header of a decoded clip (8000 Hz, 16 bits, one channel, little-endian samples).
// Words: chunk = an 8-byte head (four-letter id, 32-bit size) and its body; frame =
// one sample of every channel.
// Limits: only 16-bit PCM is read; a data chunk whose size is 0 or runs past the end
// of the file (a recorder that streamed it) is taken as far as the file goes. Nothing
// is read past the end. Depends on RecordIO (bounded record reads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wav_file {

const size_t kHeaderSize = 44;

struct WavInfo {
  int format = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  size_t dataOffset = 0;
  size_t dataBytes = 0;  // whole bytes of the data chunk inside the file
};

enum class ReadResult { Ok, BadFile, UnsupportedFormat, UnsupportedDepth };

// Reads the RIFF header, the "fmt " chunk and finds the "data" chunk.
ReadResult readHeader(const uint8_t* data, size_t size, WavInfo& info);

// The first channel's sample of every whole frame of the data chunk (info from a
// successful readHeader of the same bytes).
std::vector<int16_t> firstChannel(const uint8_t* data, size_t size, const WavInfo& info);

// The header of an 8000 Hz, 16-bit, one-channel file holding `dataBytes` of samples.
std::vector<uint8_t> header(uint32_t dataBytes);

// The whole file: header and samples.
std::vector<uint8_t> file(const std::vector<int16_t>& samples);

}  // namespace wav_file
