// The file conversions of voice clips: a clip file to a WAV file and back, the log
// lines of every refusal, and the outputs left behind (none for a refused input).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLib/Game/Game/AmrClip.h"
#include "GameLib/Game/Game/ArmFun.h"
#include "GameLib/Game/Game/WavFile.h"
#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"
#include "voice_fixture.h"

namespace {

// Gives each test a temporary folder and a log capture. The tests write an input file there,
// convert it, and compare the output with what the clip and WAV helpers produce in memory; for
// refused input they check the log line and whether an output exists.
class ArmFunTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    return dir.write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::vector<uint8_t> read(const std::string& path) { return engine::FileUtils::getInstance()->getDataFromFile(path); }
  bool exists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }

  engine::testing_support::TempDir dir;
  engine::LogCapture log;
};

TEST_F(ArmFunTest, AClipBecomesAWavFileOfItsFrames) {
  std::vector<int16_t> speech = voicetest::speechLike(160 * 25);
  std::vector<uint8_t> clip = amr_clip::encode(speech.data(), speech.size());
  // The clip holds 25 frames of 160 samples. Cutting 4 bytes damages the last one, so 24 whole
  // frames remain.
  clip.resize(clip.size() - 4);  // the last frame cut short
  std::string wav = dir.file("TableTalk1.wav");
  ArmFun::ArmToWav(write("TableTalk1.arm", clip), wav);
  std::vector<uint8_t> bytes = read(wav);
  // A frame is 160 samples of 2 bytes, 320 in all, so the file has 44 + 24 * 320 = 7724 bytes. It
  // is an ASSERT because the header is sliced out of this buffer further down.
  ASSERT_EQ(bytes.size(), 44u + 24 * 320);
  wav_file::WavInfo info;
  ASSERT_EQ(wav_file::readHeader(bytes.data(), bytes.size(), info), wav_file::ReadResult::Ok);
  EXPECT_EQ(info.sampleRate, 8000);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.dataBytes, 24u * 320);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 44), wav_file::header(24 * 320));
  // The cut frame is dropped without a log line.
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(ArmFunTest, OnlyTheMagicGivesAHeaderWithoutSamples) {
  std::string wav = dir.file("empty.wav");
  // The six magic bytes and no frame: a valid clip of zero length, which still gives a WAV file.
  ArmFun::ArmToWav(write("empty.arm", std::vector<uint8_t>(amr_clip::kMagic, amr_clip::kMagic + 6)), wav);
  EXPECT_EQ(read(wav), wav_file::header(0));
}

TEST_F(ArmFunTest, RefusedClipsMakeNoWavFile) {
  std::string wav = dir.file("out.wav");
  ArmFun::ArmToWav(dir.file("missing.arm"), wav);
  EXPECT_TRUE(log.contains("ArmToWav Unable to open AMR file " + dir.file("missing.arm")));
  // Long enough for the magic, but with a space where the line feed belongs, so the content is
  // refused and not the length.
  ArmFun::ArmToWav(write("bad.arm", {'#', '!', 'A', 'M', 'R', ' ', 0x3C}), wav);
  EXPECT_TRUE(log.contains("ArmToWav Bad header"));
  // Both refusals above were given this path, so one check covers them.
  EXPECT_FALSE(exists(wav));
  // The clip itself is valid here, which leaves the output path, in a folder that does not exist,
  // as the cause of the failure.
  ArmFun::ArmToWav(write("ok.arm", std::vector<uint8_t>(amr_clip::kMagic, amr_clip::kMagic + 6)),
                   dir.file("no/such/folder/") );
  EXPECT_TRUE(log.contains("ArmToWav Unable to open WAV file"));
}

TEST_F(ArmFunTest, AStereoRecordingKeepsTheLeftChannel) {
  // The 50 extra samples leave the last frame incomplete, so the end of the recording is compared
  // too.
  std::vector<int16_t> left = voicetest::speechLike(160 * 10 + 50);
  std::vector<int16_t> stereo;
  for (size_t i = 0; i < left.size(); ++i) {
    stereo.push_back(left[i]);
    // The product outgrows 16 bits for later samples and is narrowed by the cast; the values need
    // only differ from the left channel.
    stereo.push_back(static_cast<int16_t>(i * 37));  // a right channel that is nothing like it
  }
  std::string arm = dir.file("stereo.arm");
  ArmFun::WavToArm(write("stereo.wav", voicetest::wavBytes(1, 2, 8000, 16, stereo)), arm);
  // Equality with the left channel encoded alone rules out both mixing and reading the samples one
  // after another as mono.
  EXPECT_EQ(read(arm), amr_clip::encode(left.data(), left.size()));
  EXPECT_TRUE(log.contains("Warning, only compressing one audio channel"));
  EXPECT_FALSE(log.contains("8000 Hz sample rate"));
}

TEST_F(ArmFunTest, AnotherRateIsEncodedAsItIsWithAWarning) {
  std::vector<int16_t> mono = voicetest::speechLike(160 * 3);
  std::string arm = dir.file("rate.arm");
  ArmFun::WavToArm(write("rate.wav", voicetest::wavBytes(1, 1, 16000, 16, mono)), arm);
  EXPECT_TRUE(log.contains("Warning, AMR-NB uses 8000 Hz sample rate (WAV file has 16000 Hz)"));
  // The samples are not resampled: the clip equals the same samples encoded directly, whatever
  // rate the header names.
  EXPECT_EQ(read(arm), amr_clip::encode(mono.data(), mono.size()));
}

TEST_F(ArmFunTest, RefusedRecordingsMakeNoClip) {
  std::vector<int16_t> mono(320, 100);
  struct Case {
    const char* name;
    std::vector<uint8_t> wav;
    const char* line;
  };
  // The first number given to wavBytes is the WAV format code, 1 for PCM and 3 for float, and the
  // fourth is the bit depth. Each case breaks one property and keeps the rest valid.
  const std::vector<Case> cases = {
      {"not a WAV file", {'h', 'e', 'l', 'l', 'o'}, "Bad wav file"},
      {"float samples", voicetest::wavBytes(3, 1, 8000, 32, mono), "Unsupported WAV format"},
      {"8-bit samples", voicetest::wavBytes(1, 1, 8000, 8, mono), "Unsupported WAV sample depth"},
  };
  for (const Case& c : cases) {
    // Without this, a line logged by an earlier case could satisfy the check of a later one.
    log.clear();
    std::string arm = dir.file(std::string(c.name) + ".arm");
    ArmFun::WavToArm(write(std::string(c.name) + ".wav", c.wav), arm);
    EXPECT_TRUE(log.contains(c.line)) << c.name;
    EXPECT_FALSE(exists(arm)) << c.name;
  }
  log.clear();
  ArmFun::WavToArm(dir.file("missing.wav"), dir.file("missing.arm"));
  EXPECT_TRUE(log.contains("Unable to open wav file"));
  EXPECT_TRUE(log.contains(dir.file("missing.wav")));
  // A valid recording again, so the output path is what fails.
  ArmFun::WavToArm(write("fine.wav", voicetest::wavBytes(1, 1, 8000, 16, mono)), dir.file("nowhere/"));
  EXPECT_TRUE(log.contains("Warning, if (!out) "));
}

}  // namespace
