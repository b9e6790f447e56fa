// WAV reading and AMR-NB clip encoding: header bytes, frame counts, refusals.
#include <gtest/gtest.h>

#include <opencore-amrnb/interf_dec.h>

#include <cmath>

#include "bridge/desktop/ClipEncoder.h"
#include "tests/bridge/wav_fixture.h"

namespace {

using bridge::PcmSound;

const size_t kFrameBytes = 16;      // 5.90 kbit/s: header byte and 15 payload bytes
const uint8_t kFrameHeader = 0x14;  // frame type 2, quality bit set

// A frame covers 160 samples, 20 ms at 8 kHz, so 8000 samples give 50 frames and a clip of 6 + 50
// * 16 = 806 bytes.
TEST(ClipEncoderTest, OneSecondMakesFiftyFramesAfterTheMagic) {
  std::vector<uint8_t> clip = bridge::encodeAmrClip(sineWave(8000, 8000, 1));
  ASSERT_EQ(clip.size(), 6 + 50 * kFrameBytes);
  EXPECT_EQ(std::string(clip.begin(), clip.begin() + 6), "#!AMR\n");
  for (size_t f = 0; f < 50; ++f) EXPECT_EQ(clip[6 + f * kFrameBytes], kFrameHeader) << f;
}

TEST(ClipEncoderTest, APartialLastFrameIsLeftOut) {
  // 8159 samples are 50 full frames and 159 left over, which are not padded to another frame. With
  // 100 samples no frame is full, and the clip is the 6-byte magic alone.
  EXPECT_EQ(bridge::encodeAmrClip(sineWave(8000, 8000 + 159, 1)).size(), 6 + 50 * kFrameBytes);
  EXPECT_EQ(bridge::encodeAmrClip(std::vector<int16_t>(100)).size(), 6u);
}

// The codec is lossy, so samples cannot be compared; the sum of their squares only has to show
// that sound came back and not silence.
TEST(ClipEncoderTest, TheClipDecodesBackToSpeech) {
  std::vector<uint8_t> clip = bridge::encodeAmrClip(sineWave(8000, 1600, 1));
  void* decoder = Decoder_Interface_init();
  double energy = 0;
  // Starts behind the magic and moves by whole frames. The decoder is given each frame with its
  // header byte and fills 160 samples.
  for (size_t at = 6; at + kFrameBytes <= clip.size(); at += kFrameBytes) {
    short out[160];
    Decoder_Interface_Decode(decoder, &clip[at], out, 0);
    for (short s : out) energy += double(s) * s;
  }
  Decoder_Interface_exit(decoder);
  EXPECT_GT(energy, 1e6);
}

// The mono count is frames * 8000 / rate, whatever the number of channels: 16000 frames at 16 kHz
// give 8000, and 4410 at 44.1 kHz give 800. The samples read from the file are still interleaved,
// so stereo holds two per frame.
TEST(ClipEncoderTest, WavFilesAreReadAndReducedToMono8k) {
  struct Case {
    int rate, channels;
    size_t frames, expectedMono;
  };
  for (const Case& c : {Case{8000, 1, 8000, 8000}, Case{8000, 2, 800, 800}, Case{16000, 1, 16000, 8000},
                        Case{44100, 2, 4410, 800}}) {
    PcmSound sound;
    std::string error;
    ASSERT_TRUE(bridge::readWav(makeWav(c.rate, c.channels, c.frames), sound, error)) << error;
    EXPECT_EQ(sound.sampleRate, c.rate);
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.samples.size(), c.frames * c.channels);
    EXPECT_EQ(bridge::toMono8k(sound).size(), c.expectedMono) << c.rate << "/" << c.channels;
  }
}

TEST(ClipEncoderTest, StereoKeepsTheLeftChannel) {
  // Interleaved pairs, left first. Opposite signs make a mix visible, since averaging would give
  // zeros.
  PcmSound sound{8000, 2, {1, -1, 2, -2, 3, -3}};
  EXPECT_EQ(bridge::toMono8k(sound), (std::vector<int16_t>{1, 2, 3}));
}

// Each input spoils one thing in the 44-byte header: the sample width at 34, the format tag at 20
// (3 is float) or the WAVE mark at 8. The cut at 30 falls inside the format chunk, and the cut at
// 36 leaves no data chunk. An empty file is refused too, and each refusal must give a reason.
TEST(ClipEncoderTest, BadWavFilesAreRefused) {
  std::vector<uint8_t> good = makeWav(8000, 1, 160);
  std::vector<uint8_t> eightBit = good;
  eightBit[34] = 8;
  std::vector<uint8_t> floatFormat = good;
  floatFormat[20] = 3;
  std::vector<uint8_t> notWave = good;
  notWave[8] = 'X';
  std::vector<uint8_t> cutFormat(good.begin(), good.begin() + 30);
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  for (const auto& bytes : {eightBit, floatFormat, notWave, cutFormat, noData, std::vector<uint8_t>()}) {
    PcmSound sound;
    std::string error;
    EXPECT_FALSE(bridge::readWav(bytes, sound, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(ClipEncoderTest, ADataSizeBeyondTheFileTakesWhatIsThere) {
  std::vector<uint8_t> wav = makeWav(8000, 1, 320);
  // The size field now claims about 4 GB. The reader has to limit it to the bytes present, which
  // are the 320 samples.
  wav[40] = wav[41] = wav[42] = wav[43] = 0xFF;  // a streaming recorder's unset size
  PcmSound sound;
  std::string error;
  ASSERT_TRUE(bridge::readWav(wav, sound, error));
  EXPECT_EQ(sound.samples.size(), 320u);
}

}  // namespace
