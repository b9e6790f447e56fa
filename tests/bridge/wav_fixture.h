// Test helper: generated sine tones as samples and as 16-bit PCM WAV file bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Samples are interleaved, with the same value for every channel of a frame, so the result holds
// count * channels values. The peak of 8000 is well inside the int16_t range.
inline std::vector<int16_t> sineWave(int rate, size_t count, int channels) {
  std::vector<int16_t> out;
  for (size_t i = 0; i < count; ++i)
    for (int c = 0; c < channels; ++c)
      out.push_back(static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * double(i) / rate)));
  return out;
}

// Writes the low byte first: 0x1234 in two bytes becomes 0x34, 0x12. At most four bytes make sense
// for a 32-bit value.
inline void putLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A canonical 44-byte header and `frames` frames of a 440 Hz tone.
inline std::vector<uint8_t> makeWav(int rate, int channels, size_t frames) {
  std::vector<int16_t> samples = sineWave(rate, frames, channels);
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  putLe(b, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  putLe(b, 16, 4);
  putLe(b, 1, 2);
  putLe(b, static_cast<uint32_t>(channels), 2);
  putLe(b, static_cast<uint32_t>(rate), 4);
  // Bytes per second, then bytes per frame: 8000 Hz mono gives 16000 and 2.
  putLe(b, static_cast<uint32_t>(rate * channels * 2), 4);
  putLe(b, static_cast<uint32_t>(channels * 2), 2);
  putLe(b, 16, 2);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  putLe(b, dataBytes, 4);
  for (int16_t s : samples) putLe(b, static_cast<uint16_t>(s), 2);
  return b;
}
