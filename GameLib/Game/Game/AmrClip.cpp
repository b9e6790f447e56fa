#include "GameLib/Game/Game/AmrClip.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <cstring>

namespace amr_clip {
namespace {

// TS 26.101: speech modes 0-7, AMR SID, GSM-EFR SID, TDMA-EFR SID, PDC-EFR SID,
// then four types without payload.
const size_t kPayloadBytes[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, 6, 5, 5, 0, 0, 0, 0};
// Header byte and the largest payload.
const size_t kMaxFrameBytes = 32;

}  // namespace

size_t payloadBytes(int type) { return type >= 0 && type < 16 ? kPayloadBytes[type] : 0; }

bool hasMagic(const uint8_t* data, size_t size) {
  return data && size >= kMagicSize && std::memcmp(data, kMagic, kMagicSize) == 0;
}

std::vector<size_t> frameOffsets(const uint8_t* data, size_t size) {
  std::vector<size_t> offsets;
  size_t at = kMagicSize;
  while (at < size) {
    size_t frame = 1 + payloadBytes(frameType(data[at]));
    if (frame > size - at) break;
    offsets.push_back(at);
    at += frame;
  }
  return offsets;
}

bool decode(const uint8_t* data, size_t size, std::vector<int16_t>& pcm) {
  if (!hasMagic(data, size)) return false;
  std::vector<size_t> offsets = frameOffsets(data, size);
  void* decoder = Decoder_Interface_init();
  if (!decoder) return false;
  // The decoder gets a full-size zeroed copy of each frame, so whatever it reads for a
  // frame type stays inside our buffer.
  unsigned char frame[kMaxFrameBytes];
  short out[kFrameSamples];
  pcm.reserve(pcm.size() + offsets.size() * kFrameSamples);
  for (size_t at : offsets) {
    std::memset(frame, 0, sizeof frame);
    std::memcpy(frame, data + at, 1 + payloadBytes(frameType(data[at])));
    Decoder_Interface_Decode(decoder, frame, out, 0);
    pcm.insert(pcm.end(), out, out + kFrameSamples);
  }
  Decoder_Interface_exit(decoder);
  return true;
}

std::vector<uint8_t> encode(const int16_t* samples, size_t count) {
  std::vector<uint8_t> clip(kMagic, kMagic + kMagicSize);
  void* encoder = Encoder_Interface_init(0);
  if (!encoder) return clip;
  unsigned char frame[64];
  for (size_t at = 0; samples && at + kFrameSamples <= count; at += kFrameSamples) {
    int n = Encoder_Interface_Encode(encoder, static_cast<Mode>(kEncodeMode), samples + at, frame, 0);
    if (n > 0) clip.insert(clip.end(), frame, frame + n);
  }
  Encoder_Interface_exit(encoder);
  return clip;
}

}  // namespace amr_clip
