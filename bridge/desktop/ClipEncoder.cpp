/*
 * Takes a WAV file's bytes to an AMR clip in three steps: readWav walks the chunks into a
 * PcmSound, toMono8k reduces it to one channel at the clip rate, and encodeAmrClip packs whole
 * frames. Only the first step reports a reason for failure. The later ones answer unusable input
 * with an empty vector or a clip holding nothing but the magic.
 */
#include "bridge/desktop/ClipEncoder.h"

#include <opencore-amrnb/interf_enc.h>

#include <cstring>

namespace bridge {
namespace {

// Assembles the bytes by shifting, so the machine's byte order does not matter. The caller makes
// sure that four bytes exist at the offset. The top byte is widened to unsigned first, since a
// value of 0x80 or more shifted by 24 would not fit an int.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
bool tagAt(const std::vector<uint8_t>& b, size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }

bool fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

struct WavFormat {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
};

bool readFormat(const std::vector<uint8_t>& b, size_t at, uint32_t size, WavFormat& f, std::string& error) {
  if (size < 16) return fail(error, "format chunk too short");
  f.format = le16(b, at);
  f.channels = le16(b, at + 2);
  f.rate = le32(b, at + 4);
  f.bits = le16(b, at + 14);
  // The sub-format occupies bytes 24 and 25, hence the minimum of 26. A shorter extensible chunk
  // keeps 0xFFFE and is refused below.
  if (f.format == 0xFFFE && size >= 26) f.format = le16(b, at + 24);  // extensible: the sub-format
  if (f.format != 1) return fail(error, "unsupported format " + std::to_string(f.format));
  if (f.bits != 16) return fail(error, "unsupported sample depth " + std::to_string(f.bits));
  if (f.channels == 0 || f.rate == 0) return fail(error, "no channels or no rate");
  return true;
}

}  // namespace

bool readWav(const std::vector<uint8_t>& b, PcmSound& out, std::string& error) {
  if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return fail(error, "not a WAVE file");
  WavFormat format;
  bool haveFormat = false;
  size_t at = 12;
  // A chunk header takes 8 bytes. The condition also keeps the subtraction for the available bytes
  // from wrapping below zero.
  while (at + 8 <= b.size()) {
    uint32_t size = le32(b, at + 4);
    size_t body = at + 8;
    size_t available = b.size() - body;
    if (tagAt(b, at, "fmt ")) {
      if (size > available) return fail(error, "format chunk cut short");
      if (!readFormat(b, body, size, format, error)) return false;
      haveFormat = true;
    } else if (tagAt(b, at, "data")) {
      if (!haveFormat) return fail(error, "data before format");
      // Recorders that stream may leave the size unset: take what is there.
      size_t bytes = size == 0 || size > available ? available : size;
      // An odd last byte is dropped: 5 bytes give 2 samples.
      size_t count = bytes / 2;
      out.sampleRate = static_cast<int>(format.rate);
      out.channels = format.channels;
      out.samples.resize(count);
      for (size_t i = 0; i < count; ++i) out.samples[i] = static_cast<int16_t>(le16(b, body + 2 * i));
      return true;
    }
    // Stops before the position could move past the end of the bytes.
    if (size > available) break;
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at = body + size + (size & 1);
  }
  return fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

std::vector<int16_t> toMono8k(const PcmSound& sound) {
  std::vector<int16_t> mono;
  if (sound.channels <= 0 || sound.sampleRate <= 0) return mono;
  // An incomplete last frame is left out: 7 samples in 2 channels make 3 frames.
  size_t frames = sound.samples.size() / static_cast<size_t>(sound.channels);
  for (size_t i = 0; i < frames; ++i) mono.push_back(sound.samples[i * sound.channels]);
  if (sound.sampleRate == kClipSampleRate || mono.empty()) return mono;
  // The product is formed in 64 bits so that it cannot overflow a 32-bit size_t. 44100 frames at
  // 44100 Hz give 8000 samples.
  size_t outCount = static_cast<size_t>(static_cast<uint64_t>(frames) * kClipSampleRate / sound.sampleRate);
  std::vector<int16_t> out(outCount);
  double step = static_cast<double>(sound.sampleRate) / kClipSampleRate;
  for (size_t i = 0; i < outCount; ++i) {
    // At 44100 Hz the step is 5.5125, so output sample 1 lies between input samples 5 and 6, at
    // 0.5125 of the way. Past the last input sample there is no neighbour, and that sample is
    // held.
    double pos = i * step;
    size_t k = static_cast<size_t>(pos);
    double t = pos - k;
    int16_t next = k + 1 < frames ? mono[k + 1] : mono[k];
    out[i] = static_cast<int16_t>(mono[k] + (next - mono[k]) * t);
  }
  return out;
}

std::vector<uint8_t> encodeAmrClip(const std::vector<int16_t>& mono8k) {
  std::vector<uint8_t> clip = {'#', '!', 'A', 'M', 'R', '\n'};
  void* encoder = Encoder_Interface_init(0);
  if (!encoder) return clip;
  unsigned char frame[64];
  // 400 samples give 2 frames, and the remaining 80 are not encoded.
  for (size_t at = 0; at + kClipFrameSamples <= mono8k.size(); at += kClipFrameSamples) {
    int n = Encoder_Interface_Encode(encoder, MR59, &mono8k[at], frame, 0);
    if (n > 0) clip.insert(clip.end(), frame, frame + n);
  }
  Encoder_Interface_exit(encoder);
  return clip;
}

}  // namespace bridge
