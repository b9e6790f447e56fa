// Voice clips: AMR-NB speech in the single-channel storage format of RFC 4867 (the
// 6-byte magic "#!AMR\n", then frames of a header byte and a payload), as pure
// byte-in/byte-out functions over the opencore-amrnb codec.
// Words: frame = 20 ms of speech, 160 samples at 8000 Hz; frame type = bits 3 to 6 of
// the header byte (0-7 speech modes 4.75 to 12.2 kbit/s, 8-11 comfort noise, 12-15
// no payload). Payload sizes are those of 3GPP TS 26.101.
// Limits: a clip is read only as far as its last whole frame; a frame cut short at the
// end is dropped, never read past. Depends on opencore-amrnb (in the .cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace amr_clip {

const char kMagic[] = "#!AMR\n";
const size_t kMagicSize = 6;
const size_t kFrameSamples = 160;
const int kSampleRate = 8000;
// The mode clips are encoded in: 5.90 kbit/s, the codec's third mode.
const int kEncodeMode = 2;

// Payload bytes behind the header byte of a frame type (0-15).
size_t payloadBytes(int frameType);
// The frame type of a header byte.
inline int frameType(uint8_t header) { return (header >> 3) & 15; }

bool hasMagic(const uint8_t* data, size_t size);

// The whole frames after the magic: offsets of their header bytes, in order. A frame
// whose payload runs past the end is not listed. Assumes hasMagic.
std::vector<size_t> frameOffsets(const uint8_t* data, size_t size);

// Decodes every whole frame to 160 samples each, appended to `pcm`. False (nothing
// decoded) without the magic.
bool decode(const uint8_t* data, size_t size, std::vector<int16_t>& pcm);

// The clip of a mono 8000 Hz signal: the magic, then one frame per whole 160 samples
// (a partial last block is left out), DTX off.
std::vector<uint8_t> encode(const int16_t* samples, size_t count);

}  // namespace amr_clip
