// Voice clips: the frame sizes of every frame type, speech through the codec and back,
// damaged and cut clips refused or read only to their last whole frame, and the WAV
// header bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLib/Game/Game/AmrClip.h"
#include "GameLib/Game/Game/WavFile.h"
#include "voice_fixture.h"

namespace {

// Clips are put together by hand from the six magic bytes and chosen frames, so each kind of
// damage can be placed exactly, while real speech goes through encode and decode. A clip is a row
// of frames, each a header byte and a payload whose size follows from the type, and each frame
// yields 160 samples. The WAV tests do the same for the other format: they compare the written
// header byte by byte, then read good, damaged and unsupported files. The voicetest helpers supply
// the speech, the comparison and the WAV files.
std::vector<uint8_t> magic() { return std::vector<uint8_t>(amr_clip::kMagic, amr_clip::kMagic + 6); }

// A clip of the magic and the given frames, each a header byte of that type and its
// payload (zeros).
std::vector<uint8_t> clipOf(const std::vector<int>& types) {
  std::vector<uint8_t> clip = magic();
  for (int type : types) {
    // The type sits in bits 3 to 6 and 0x04 marks the frame as good: type 7 gives 0x3C.
    clip.push_back(static_cast<uint8_t>((type << 3) | 0x04));
    clip.insert(clip.end(), amr_clip::payloadBytes(type), 0);
  }
  return clip;
}

TEST(AmrClip, FrameSizesOfEveryFrameType) {
  // Payload sizes without the header byte: types 0 to 7 are speech, 8 to 11 comfort noise, and 12
  // to 15 carry nothing.
  const size_t expected[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, 6, 5, 5, 0, 0, 0, 0};
  for (int type = 0; type < 16; ++type) {
    EXPECT_EQ(amr_clip::payloadBytes(type), expected[type]) << type;
    std::vector<uint8_t> clip = clipOf({type});
    EXPECT_EQ(amr_clip::frameOffsets(clip.data(), clip.size()).size(), 1u) << type;
    // A frame without payload is just its header byte, so taking a byte away would remove the
    // frame instead of cutting it.
    if (expected[type] > 0) {
      clip.pop_back();
      EXPECT_TRUE(amr_clip::frameOffsets(clip.data(), clip.size()).empty()) << "cut frame of type " << type;
    }
  }
  // 0x3C shifted right by 3 is 7. 0xFC gives 31, of which the low four bits, 15, are the type.
  EXPECT_EQ(amr_clip::frameType(0x3C), 7);
  EXPECT_EQ(amr_clip::frameType(0xFC), 15) << "bit 7 is not part of the type";
}

TEST(AmrClip, SpeechSurvivesTheCodec) {
  std::vector<int16_t> speech = voicetest::speechLike(8000 + 100);  // one second and a partial frame
  std::vector<uint8_t> clip = amr_clip::encode(speech.data(), speech.size());
  ASSERT_TRUE(amr_clip::hasMagic(clip.data(), clip.size()));
  std::vector<size_t> frames = amr_clip::frameOffsets(clip.data(), clip.size());
  // 8100 samples are 50 frames of 160 with 100 left over, and the encoder drops the rest.
  ASSERT_EQ(frames.size(), 50u) << "one frame per whole 160 samples";
  for (size_t at : frames) EXPECT_EQ(amr_clip::frameType(clip[at]), 2) << "5.90 kbit/s";
  // Type 2 takes 1 + 15 = 16 bytes per frame, so the clip is 6 + 800 = 806 bytes.
  EXPECT_EQ(clip.size(), 6u + 50 * 16) << "every frame whole, nothing after the last";

  std::vector<int16_t> decoded;
  ASSERT_TRUE(amr_clip::decode(clip.data(), clip.size(), decoded));
  ASSERT_EQ(decoded.size(), 50u * 160);
  // Past the codec's start-up, the decoded sound follows the original closely.
  std::vector<int16_t> original(speech.begin() + 1600, speech.begin() + 8000);
  // Both pieces are 6400 samples long: the original stops at 8000 because the partial frame was
  // never encoded.
  std::vector<int16_t> heard(decoded.begin() + 1600, decoded.end());
  EXPECT_GT(voicetest::bestCorrelation(original, heard, 80), 0.8);
}

TEST(AmrClip, SilenceDecodesToNearSilence) {
  std::vector<int16_t> silence(1600, 0);
  std::vector<uint8_t> clip = amr_clip::encode(silence.data(), silence.size());
  std::vector<int16_t> decoded;
  ASSERT_TRUE(amr_clip::decode(clip.data(), clip.size(), decoded));
  ASSERT_EQ(decoded.size(), 1600u);
  // The codec doesn't return exact zeros, so a small remainder below 64 is allowed.
  for (int16_t s : decoded) EXPECT_LT(std::abs(s), 64);
}

TEST(AmrClip, DamagedClips) {
  std::vector<uint8_t> twoFrames = clipOf({7, 2});
  // Three bytes are missing from the second frame, so it is left out as a whole and the first
  // one's 160 samples remain.
  std::vector<uint8_t> cutLast(twoFrames.begin(), twoFrames.end() - 3);
  std::vector<uint8_t> shortMagic = magic();
  shortMagic.pop_back();
  std::vector<uint8_t> badMagic = clipOf({7});
  // Index 4 lies within the six magic bytes; the frame behind them is intact.
  badMagic[4] = 'X';
  struct Case {
    const char* name;
    std::vector<uint8_t> clip;
    bool accepted;
    size_t samples;
  };
  // Bad magic refuses the clip and leaves no samples. After good magic a clip is accepted even
  // with no whole frame. Frames without speech still take their time: three no-data frames give 3
  // * 160 = 480 samples.
  const std::vector<Case> cases = {
      {"empty file", {}, false, 0},
      {"magic cut short", shortMagic, false, 0},
      {"wrong magic", badMagic, false, 0},
      {"only the magic", magic(), true, 0},
      {"two whole frames", twoFrames, true, 320},
      {"last frame cut", cutLast, true, 160},
      {"header byte alone", std::vector<uint8_t>(twoFrames.begin(), twoFrames.begin() + 7), true, 0},
      {"no-data frames", clipOf({15, 15, 14}), true, 480},
      {"comfort noise frames", clipOf({8, 9, 10, 11}), true, 640},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> pcm;
    // A copy of exactly the clip's size, so the sanitizer build sees any read past it.
    std::vector<uint8_t> exact(c.clip);
    EXPECT_EQ(amr_clip::decode(exact.data(), exact.size(), pcm), c.accepted) << c.name;
    EXPECT_EQ(pcm.size(), c.samples) << c.name;
  }
}

TEST(WavFile, HeaderBytesOfADecodedClip) {
  std::vector<uint8_t> expected = {'R', 'I', 'F', 'F', 0x64, 1, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                   16,  0,   0,   0,   1,    0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0,
                                   2,   0,   16,  0,   'd',  'a', 't', 'a', 0x40, 1, 0, 0};
  // The argument is the size of the sample data in bytes. 320 is 0x0140, stored as 40 01, and the
  // RIFF size is 320 + 36 = 356, or 0x0164, stored as 64 01.
  EXPECT_EQ(wav_file::header(320), expected);
  std::vector<uint8_t> file = wav_file::file({1, -2});
  // Samples start after the 44-byte header, low byte first: -2 is 0xFFFE and becomes FE FF.
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 44, file.end()), (std::vector<uint8_t>{1, 0, 0xFE, 0xFF}));
}

TEST(WavFile, HeadersReadAndRefused) {
  std::vector<int16_t> six = {1, 2, 3, 4, 5, 6};
  std::vector<uint8_t> good = voicetest::wavBytes(1, 2, 11025, 16, six, true);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    wav_file::ReadResult result;
  };
  // The cut falls inside the format chunk: 12 bytes of RIFF header, 12 of an extra chunk, 8 of
  // chunk header and 10 of the 16 format bytes.
  std::vector<uint8_t> cutFormat(good.begin(), good.begin() + 12 + 12 + 8 + 10);
  std::vector<uint8_t> noRiff = good;
  noRiff[0] = 'X';
  // A broken structure or zero channels makes a bad file. A well-formed file with float or 8-bit
  // samples gets its own result, so callers can tell the two apart.
  const std::vector<Case> cases = {
      {"good", good, wav_file::ReadResult::Ok},
      {"empty", {}, wav_file::ReadResult::BadFile},
      {"not RIFF", noRiff, wav_file::ReadResult::BadFile},
      {"format cut short", cutFormat, wav_file::ReadResult::BadFile},
      {"no channels", voicetest::wavBytes(1, 0, 8000, 16, six), wav_file::ReadResult::BadFile},
      {"float samples", voicetest::wavBytes(3, 1, 8000, 32, six), wav_file::ReadResult::UnsupportedFormat},
      {"8-bit samples", voicetest::wavBytes(1, 1, 8000, 8, six), wav_file::ReadResult::UnsupportedDepth},
  };
  for (const Case& c : cases) {
    wav_file::WavInfo info;
    std::vector<uint8_t> exact(c.bytes);
    EXPECT_EQ(wav_file::readHeader(exact.data(), exact.size(), info), c.result) << c.name;
  }
  wav_file::WavInfo info;
  ASSERT_EQ(wav_file::readHeader(good.data(), good.size(), info), wav_file::ReadResult::Ok);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.sampleRate, 11025);
  // Stereo samples alternate, so the pairs 1 2, 3 4 and 5 6 give 1, 3 and 5 for the first channel.
  EXPECT_EQ(wav_file::firstChannel(good.data(), good.size(), info), (std::vector<int16_t>{1, 3, 5}));
}

TEST(WavFile, ADataSizeOfZeroOrPastTheEndTakesWhatIsThere) {
  // The stated data size is either 0 or far beyond the file. Both times the reader goes by the 7
  // bytes present: three samples and an odd byte.
  for (int size : {0, 1000000}) {
    std::vector<uint8_t> bytes = voicetest::wavBytes(1, 1, 8000, 16, {7, 8, 9}, false, size);
    bytes.push_back(0x55);  // half a sample at the end is left out
    wav_file::WavInfo info;
    ASSERT_EQ(wav_file::readHeader(bytes.data(), bytes.size(), info), wav_file::ReadResult::Ok) << size;
    EXPECT_EQ(wav_file::firstChannel(bytes.data(), bytes.size(), info), (std::vector<int16_t>{7, 8, 9})) << size;
  }
}

}  // namespace
