/*
 * Checks the SDL back end without a sound card, by choosing SDL's audio driver through an
 * environment variable before the back end is opened. The fixture writes a small silent WAV into a
 * temporary directory and makes that the search path, so the short file names resolve there.
 * Further tests cover files that cannot be played, and drivers for which opening gives null and
 * the engine turns to its silent back end.
 */
#include "engine/audio/sdl_audio_backend.h"

#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  // The old value is copied into a string, because setenv may invalidate the pointer from getenv.
  // The name is kept as a pointer, so it must outlive the object, as a literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed, since an empty value is not the same as none.
    if (had_) setenv(name_, old_.c_str(), 1); else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// A short mono 16-bit PCM WAV of silence.
std::string silentWav(int samples) {
  // WAV numbers are stored low byte first; these two build them as 4 and 2 bytes.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // Two bytes per mono sample: 2205 samples make 4410 bytes, a tenth of a second at 22050 Hz.
  uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
  return "RIFF" + u32(36 + dataBytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) +
         u16(2) + u16(16) + "data" + u32(dataBytes) + std::string(dataBytes, '\0');
}

class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({dir.path()});
    dir.write("click.wav", silentWav(2205));
  }
  void TearDown() override { FileUtils::getInstance()->resetForTests(); }
  // The device-free driver, as on a machine without a sound card.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  testing_support::TempDir dir;
};

TEST_F(SdlAudioBackendTest, PlaysOnTheDummyDriver) {
  std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::open();
  ASSERT_NE(backend, nullptr);
  EXPECT_STREQ(backend->name(), "sdl");
  backend->preloadEffect("click.wav");
  unsigned id = backend->playEffect("click.wav", false, 1.0f, -0.5f, 0.5f);
  EXPECT_NE(id, 0u);
  backend->setEffectsVolume(0.5f);
  EXPECT_EQ(backend->getEffectsVolume(), 0.5f);
  backend->pauseAllEffects();
  backend->resumeAllEffects();
  backend->stopEffect(id);
  backend->stopAllEffects();
  backend->unloadEffect("click.wav");
  backend->playBackgroundMusic("click.wav", true);
  EXPECT_TRUE(backend->isBackgroundMusicPlaying());
  backend->pauseBackgroundMusic();
  // Paused music counts as not playing.
  EXPECT_FALSE(backend->isBackgroundMusicPlaying());
  backend->resumeBackgroundMusic();
  backend->stopBackgroundMusic(true);
  EXPECT_FALSE(backend->isBackgroundMusicPlaying());
}

// Three bad files are used twelve times in all, yet three errors are expected: one per file,
// however often and through whichever call it is tried. The broken file exists but cannot be
// decoded, which is a different failure from a missing one.
TEST_F(SdlAudioBackendTest, MissingFilesAreSilentAndLoggedOnce) {
  std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::open();
  ASSERT_NE(backend, nullptr);
  dir.write("broken.mp3", "not audio at all");
  LogCapture capture;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(backend->playEffect("missing.mp3", false, 1, 0, 1), 0u);
    backend->preloadEffect("missing.mp3");
    backend->playBackgroundMusic("missing_music.ogg", true);
    EXPECT_EQ(backend->playEffect("broken.mp3", false, 1, 0, 1), 0u);
  }
  EXPECT_FALSE(backend->isBackgroundMusicPlaying());
  int errors = 0;
  // The comparison adds 1 for an error line and 0 for another.
  for (const auto& line : capture.lines()) errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 3);
  EXPECT_TRUE(capture.contains("missing.mp3"));
  EXPECT_TRUE(capture.contains("missing_music.ogg"));
  EXPECT_TRUE(capture.contains("broken.mp3"));
}

TEST(SdlAudioBackendDriver, TheDiskDriverIsRefused) {
  // SDL's disk driver writes the sound to a file instead of playing it, so it would open without
  // being heard.
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  EXPECT_EQ(SdlAudioBackend::open(), nullptr);
}

TEST(SdlAudioBackendDriver, WithoutADeviceTheEngineFallsBackToSilence) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  EXPECT_EQ(SdlAudioBackend::open(), nullptr);
  // Drops an engine left by an earlier test, so that the next getInstance chooses its back end
  // under this driver setting.
  AudioEngine::end();
  AudioEngine* audio = AudioEngine::getInstance();
  EXPECT_STREQ(audio->backend()->name(), "silent");
  audio->playBackgroundMusic("bgm.mp3", true);
  EXPECT_EQ(audio->playEffect("click.wav"), 0u);
  audio->setEffectsVolume(0.5f);
  EXPECT_EQ(audio->getEffectsVolume(), 0.5f);
  // Ends the silent engine, so that later tests do not inherit it.
  AudioEngine::end();
}

}  // namespace
}  // namespace engine
