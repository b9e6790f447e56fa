// Test helper: WAV file bytes of any header values, a speech-like test signal (a voiced sound at a gliding pitch with three
// formant-weighted harmonics and a syllable envelope) at 8000 Hz, and a closeness
// measure of two signals allowing for the codec's delay.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace voicetest {

inline std::vector<int16_t> speechLike(size_t samples) {
  std::vector<int16_t> out(samples);
  const double kPi = 3.14159265358979;
  double phase = 0;
  for (size_t i = 0; i < samples; ++i) {
    double t = static_cast<double>(i) / 8000.0;
    double pitch = 140 + 30 * std::sin(2 * kPi * 1.5 * t);
    phase += 2 * kPi * pitch / 8000.0;
    double envelope = 0.55 + 0.45 * std::sin(2 * kPi * 3.0 * t);
    double v = 0.6 * std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase);
    out[i] = static_cast<int16_t>(9000 * envelope * v);
  }
  return out;
}

// The best normalised correlation of `b` against `a` over lags 0..maxLag (b late).
inline double bestCorrelation(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t maxLag) {
  double best = -1;
  for (size_t lag = 0; lag <= maxLag; ++lag) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i + lag < b.size() && i < a.size(); ++i) {
      ab += static_cast<double>(a[i]) * b[i + lag];
      aa += static_cast<double>(a[i]) * a[i];
      bb += static_cast<double>(b[i + lag]) * b[i + lag];
    }
    if (aa > 0 && bb > 0) best = std::fmax(best, ab / std::sqrt(aa * bb));
  }
  return best;
}

// A WAV file's bytes: RIFF head, an optional extra chunk, the format, the data.
inline std::vector<uint8_t> wavBytes(int format, int channels, int rate, int bits, const std::vector<int16_t>& samples,
                              bool extraChunk = false, int dataSizeOverride = -1) {
  auto u16 = [](std::vector<uint8_t>& o, int v) {
    o.push_back(static_cast<uint8_t>(v));
    o.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto u32 = [&](std::vector<uint8_t>& o, uint32_t v) {
    u16(o, static_cast<int>(v & 0xFFFF));
    u16(o, static_cast<int>(v >> 16));
  };
  std::vector<uint8_t> o = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  if (extraChunk) {
    o.insert(o.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});  // odd size, padded
  }
  o.insert(o.end(), {'f', 'm', 't', ' ', 16, 0, 0, 0});
  u16(o, format);
  u16(o, channels);
  u32(o, static_cast<uint32_t>(rate));
  u32(o, static_cast<uint32_t>(rate * channels * bits / 8));
  u16(o, channels * bits / 8);
  u16(o, bits);
  o.insert(o.end(), {'d', 'a', 't', 'a'});
  u32(o, dataSizeOverride >= 0 ? static_cast<uint32_t>(dataSizeOverride) : static_cast<uint32_t>(samples.size() * 2));
  for (int16_t s : samples) u16(o, s);
  return o;
}

}  // namespace voicetest
