#include "GameLib/Game/Game/WavFile.h"

#include <cstring>

#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace wav_file {
namespace {

#pragma pack(push, 1)
struct tagRiffHead {
  char szRiff[4];
  uint32_t dwSize;
  char szWave[4];
};
struct tagChunkHead {
  char szID[4];
  uint32_t dwSize;
};
struct tagWavFormat {
  uint16_t wFormat;
  uint16_t wChannels;
  uint32_t dwSampleRate;
  uint32_t dwByteRate;
  uint16_t wBlockAlign;
  uint16_t wBitsPerSample;
};
#pragma pack(pop)
static_assert(sizeof(tagRiffHead) == 12 && sizeof(tagChunkHead) == 8 && sizeof(tagWavFormat) == 16,
              "WAV records are packed");

template <class T>
bool readAt(const uint8_t* data, size_t size, size_t at, T& record) {
  return wire::readAt(data, static_cast<long long>(size), at, record);
}

bool isID(const char (&id)[4], const char* text) { return std::memcmp(id, text, 4) == 0; }

void put(std::vector<uint8_t>& out, const void* record, size_t bytes) {
  const uint8_t* p = static_cast<const uint8_t*>(record);
  out.insert(out.end(), p, p + bytes);
}

}  // namespace

ReadResult readHeader(const uint8_t* data, size_t size, WavInfo& info) {
  // Sizes above 2 GB cannot be a recording; it also keeps the int casts below safe.
  if (!data || size > 0x7FFFFFFF) return ReadResult::BadFile;
  tagRiffHead riff;
  if (!readAt(data, size, 0, riff) || !isID(riff.szRiff, "RIFF") || !isID(riff.szWave, "WAVE")) {
    return ReadResult::BadFile;
  }
  bool haveFormat = false;
  size_t at = sizeof riff;
  tagChunkHead chunk;
  while (readAt(data, size, at, chunk)) {
    size_t body = at + sizeof chunk;
    size_t available = size - body;
    if (isID(chunk.szID, "fmt ")) {
      tagWavFormat format;
      if (chunk.dwSize < sizeof format || !readAt(data, size, body, format)) return ReadResult::BadFile;
      info.format = format.wFormat;
      info.channels = format.wChannels;
      info.sampleRate = static_cast<int>(format.dwSampleRate);
      info.bitsPerSample = format.wBitsPerSample;
      haveFormat = true;
    } else if (isID(chunk.szID, "data")) {
      if (!haveFormat || info.channels <= 0) return ReadResult::BadFile;
      if (info.format != 1) return ReadResult::UnsupportedFormat;
      if (info.bitsPerSample != 16) return ReadResult::UnsupportedDepth;
      info.dataOffset = body;
      info.dataBytes = chunk.dwSize == 0 || chunk.dwSize > available ? available : chunk.dwSize;
      return ReadResult::Ok;
    }
    if (chunk.dwSize > available) break;
    at = body + chunk.dwSize + (chunk.dwSize & 1);
  }
  return ReadResult::BadFile;
}

std::vector<int16_t> firstChannel(const uint8_t* data, size_t size, const WavInfo& info) {
  std::vector<int16_t> samples;
  if (!data || info.channels <= 0 || info.dataOffset > size) return samples;
  size_t bytes = info.dataBytes <= size - info.dataOffset ? info.dataBytes : size - info.dataOffset;
  size_t frameBytes = 2 * static_cast<size_t>(info.channels);
  size_t frames = bytes / frameBytes;
  samples.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* p = data + info.dataOffset + i * frameBytes;
    samples[i] = static_cast<int16_t>(p[0] | (p[1] << 8));
  }
  return samples;
}

std::vector<uint8_t> header(uint32_t dataBytes) {
  const uint16_t channels = 1, bits = 16;
  const uint32_t rate = 8000;
  tagRiffHead riff = {{'R', 'I', 'F', 'F'}, 36 + dataBytes, {'W', 'A', 'V', 'E'}};
  tagChunkHead fmt = {{'f', 'm', 't', ' '}, sizeof(tagWavFormat)};
  tagWavFormat format = {1, channels, rate, rate * channels * bits / 8, static_cast<uint16_t>(channels * bits / 8), bits};
  tagChunkHead chunk = {{'d', 'a', 't', 'a'}, dataBytes};
  std::vector<uint8_t> out;
  out.reserve(kHeaderSize);
  put(out, &riff, sizeof riff);
  put(out, &fmt, sizeof fmt);
  put(out, &format, sizeof format);
  put(out, &chunk, sizeof chunk);
  return out;
}

std::vector<uint8_t> file(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out = header(static_cast<uint32_t>(samples.size() * 2));
  out.reserve(kHeaderSize + samples.size() * 2);
  for (int16_t s : samples) {
    out.push_back(static_cast<uint8_t>(s & 0xFF));
    out.push_back(static_cast<uint8_t>((static_cast<uint16_t>(s) >> 8) & 0xFF));
  }
  return out;
}

}  // namespace wav_file
