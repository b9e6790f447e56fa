/*
 * Checks the audio engine as a layer in front of an exchangeable back end. Most tests install a
 * back end that records its calls as text, drive the engine, and compare the text or the state
 * read back. The engine is a single shared object, so it is ended after each test to keep a back
 * end from leaking into the next. The last two tests cover the default back end and the silent
 * one.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"

namespace engine {
namespace {

// The engine owns the back end and rec is a borrowed pointer, valid until end() or another
// setBackend. The audio member is fetched before SetUp runs, so setBackend has to act on that same
// engine object.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioEngine::setBackend(std::make_unique<RecordingAudioBackend>());
    rec = static_cast<RecordingAudioBackend*>(AudioEngine::getInstance()->backend());
  }
  void TearDown() override { AudioEngine::end(); }
  AudioEngine* audio = AudioEngine::getInstance();
  RecordingAudioBackend* rec = nullptr;
};

TEST_F(AudioEngineTest, EveryCallReachesTheBackEndWithItsArguments) {
  audio->playBackgroundMusic("bgm.mp3", true);
  audio->pauseBackgroundMusic();
  audio->resumeBackgroundMusic();
  audio->stopBackgroundMusic();
  audio->stopBackgroundMusic(true);
  audio->preloadEffect("M_chi.mp3");
  unsigned first = audio->playEffect("M_chi.mp3");
  unsigned second = audio->playEffect("F_peng.ogg", true, 1.5f, -0.5f, 0.25f);
  audio->stopEffect(second);
  audio->pauseAllEffects();
  audio->resumeAllEffects();
  audio->stopAllEffects();
  audio->unloadEffect("M_chi.mp3");
  audio->setBackgroundMusicVolume(0.5f);
  audio->setEffectsVolume(0.25f);
  // The short playEffect call shows the default arguments: no loop, then 1, 0 and 1. Flags are
  // written as 0 or 1, and the second effect has id 2, which stopEffect passes on.
  std::vector<std::string> expected = {
      "playBackgroundMusic(bgm.mp3, 1)", "pauseBackgroundMusic()", "resumeBackgroundMusic()",
      "stopBackgroundMusic(0)", "stopBackgroundMusic(1)", "preloadEffect(M_chi.mp3)",
      "playEffect(M_chi.mp3, 0, 1, 0, 1)", "playEffect(F_peng.ogg, 1, 1.5, -0.5, 0.25)", "stopEffect(2)",
      "pauseAllEffects()", "resumeAllEffects()", "stopAllEffects()", "unloadEffect(M_chi.mp3)",
      "setBackgroundMusicVolume(0.5)", "setEffectsVolume(0.25)"};
  EXPECT_EQ(rec->callTexts(), expected);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(rec->count("playEffect"), 2);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReadBack) {
  // Values are limited to 0 through 1: -1 becomes 0 and 2 becomes 1. Exact comparison works
  // because a value inside the range comes back unchanged.
  struct Case {
    float in, out;
  } cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    audio->setBackgroundMusicVolume(c.in);
    audio->setEffectsVolume(c.in);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), c.out) << c.in;
    EXPECT_EQ(audio->getEffectsVolume(), c.out) << c.in;
  }
  // Forgets the volume calls above, so that the effect is the first recorded text. Its last two
  // arguments, 3 and 7, are both cut to 1.
  rec->clear();
  audio->playEffect("x.wav", false, 1.0f, 3.0f, 7.0f);
  EXPECT_EQ(rec->callTexts()[0], "playEffect(x.wav, 0, 1, 1, 1)");
}

TEST_F(AudioEngineTest, MusicStateFollowsPlayAndStop) {
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->playBackgroundMusic("bgm.mp3", false);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST(AudioEngineDefault, ABackEndIsAlwaysThere) {
  // Ending first makes getInstance build a new engine that chooses its own back end. Which one it
  // gets depends on the machine, so both names are accepted.
  AudioEngine::end();
  AudioBackend* backend = AudioEngine::getInstance()->backend();
  ASSERT_NE(backend, nullptr);
  std::string name = backend->name();
  EXPECT_TRUE(name == "sdl" || name == "silent") << name;
  // No result is checked: the call just has to get through with a file that does not exist.
  AudioEngine::getInstance()->playEffect("missing_effect.mp3");
  AudioEngine::end();
}

TEST(SilentAudioBackend, RemembersVolumesAndPlaysNothing) {
  SilentAudioBackend silent;
  silent.setEffectsVolume(0.4f);
  silent.setBackgroundMusicVolume(0.6f);
  EXPECT_EQ(silent.getEffectsVolume(), 0.4f);
  EXPECT_EQ(silent.getBackgroundMusicVolume(), 0.6f);
  // An id of 0 means that nothing was started.
  EXPECT_EQ(silent.playEffect("a.wav", false, 1, 0, 1), 0u);
}

}  // namespace
}  // namespace engine
