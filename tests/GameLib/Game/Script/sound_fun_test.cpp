// The sound player against the recording audio back end: volumes under mute, voiced
// effects, and the delayed resumes that voice messages use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameLib/Game/Script/SoundFun.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "frame_clock.h"

using script_test::stepFrames;
using Calls = std::vector<std::string>;

namespace {

// Each test runs with its own writable directory, reset preferences and a back end that writes
// down the calls it receives. The tests read those calls as text through rec_, which does not own
// the back end.
class SoundFunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script_test::resetFrameClock();
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/kiv_sound_XXXXXX";
    dir_ = mkdtemp(pattern);
    engine::FileUtils::getInstance()->setWritablePath(dir_);
    engine::UserDefault::resetInstance();
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The raw pointer is taken before the move, since backend is null afterwards.
    rec_ = backend.get();
    engine::AudioEngine::setBackend(std::move(backend));
    sound_ = SoundFun::Instance();
  }
  void TearDown() override {
    // Settings made by one test, such as the mute or button flags, must not reach the next one, so
    // the player is deleted while the recording back end is still installed.
    delete SoundFun::pInstance();
    engine::AudioEngine::setBackend(nullptr);
    engine::UserDefault::resetInstance();
    engine::FileUtils::getInstance()->resetForTests();
    std::filesystem::remove_all(dir_);
  }

  std::string dir_;
  engine::RecordingAudioBackend* rec_ = nullptr;
  SoundFun* sound_ = nullptr;
};

}  // namespace

TEST_F(SoundFunTest, MusicAndEffects) {
  sound_->playBackMusic("bg.mp3");
  sound_->stopBackMusic();
  sound_->playEffect("a.mp3");
  // With true as the second argument the effect is only preloaded, which is why no play call for
  // b.mp3 is expected.
  sound_->playEffect("b.mp3", true);
  sound_->playCustomEffect("c.mp3");
  EXPECT_EQ(rec_->callTexts(), (Calls{"playBackgroundMusic(bg.mp3, 1)", "stopBackgroundMusic(0)",
                                      "playEffect(a.mp3, 0, 1, 0, 1)", "preloadEffect(b.mp3)",
                                      "playEffect(c.mp3, 0, 1, 0, 1)"}));
}

TEST_F(SoundFunTest, GenderPicksVoice) {
  // Gender 2 selects the F_ voice and 0 the M_ voice; preloading takes no gender and loads both,
  // M_ first.
  sound_->playCardByGender(2, "x");
  sound_->playCardByGender(0, "x");
  sound_->PreloadEffectByGender("peng");
  EXPECT_EQ(rec_->callTexts(), (Calls{"playEffect(F_x, 0, 1, 0, 1)", "playEffect(M_x, 0, 1, 0, 1)",
                                      "preloadEffect(M_peng)", "preloadEffect(F_peng)"}));
}

TEST_F(SoundFunTest, MuteSilencesAndRestoresStoredVolumes) {
  sound_->SetSoundBackground(0.6f);
  sound_->SetSoundEffect(0.4f);
  rec_->clear();
  sound_->setMute(true);
  EXPECT_EQ(rec_->callTexts(), (Calls{"setBackgroundMusicVolume(0)", "setEffectsVolume(0)"}));
  EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("Mute"));
  rec_->clear();
  sound_->setMute(true);  // no change, nothing sent
  sound_->playEffect("a.mp3");
  sound_->playCustomEffect("a.mp3");
  // A volume set under mute is stored as 0.5 but sent as 0. The two play calls before it send
  // nothing at all, so this is the only recorded call.
  sound_->SetSoundEffect(0.5f);
  EXPECT_EQ(rec_->callTexts(), Calls{"setEffectsVolume(0)"});
  EXPECT_FLOAT_EQ(sound_->getSoundEffect(), 0.5f);
  rec_->clear();
  sound_->setMute(false);
  EXPECT_EQ(rec_->callTexts(), (Calls{"setBackgroundMusicVolume(0.6)", "setEffectsVolume(0.5)"}));
  // The default of true matters: a missing key would read as true, so false proves that the
  // unmuted state was really written.
  EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("Mute", true));
}

TEST_F(SoundFunTest, ButtonClickOnlyWhenEnabled) {
  // The button sound starts switched off, so this first call must leave no trace in the recording.
  sound_->playButtonEffect();
  sound_->setPlayButton(true);
  sound_->playButtonEffect();
  EXPECT_EQ(rec_->callTexts(), Calls{"playEffect(Audio_Button_Click.mp3, 0, 1, 0, 1)"});
}

TEST_F(SoundFunTest, ResumeRaisesEffectsVolumeTenfoldCapped) {
  // 0.05 times ten is sent as 0.5, while 0.2 times ten would be 2 and is held at 1.
  struct Case { float stored; const char* expected; } cases[] = {{0.05f, "setEffectsVolume(0.5)"},
                                                                 {0.2f, "setEffectsVolume(1)"}};
  for (const auto& c : cases) {
    sound_->SetSoundEffect(c.stored);
    rec_->clear();
    // A zero delay resumes within the call itself, so no frame has to be stepped.
    sound_->ResumeBackMusic(0.0f);
    EXPECT_EQ(rec_->callTexts(), (Calls{c.expected, "resumeBackgroundMusic()"})) << c.stored;
    // The boost goes to the back end only; the stored volume must stay as the user set it.
    EXPECT_FLOAT_EQ(sound_->getSoundEffect(), c.stored);
  }
}

TEST_F(SoundFunTest, DelayedMusicResume) {
  sound_->PaseBackMusic();
  sound_->ResumeBackMusic(0.02f);
  EXPECT_EQ(rec_->count("resumeBackgroundMusic"), 0);
  // The clock stands at 0.015 after this frame, short of the 0.02 delay, and at 0.025 after the
  // next one, which fires the resume. The ten long frames at the end show that it does not repeat.
  stepFrames(1, 0.015f);
  EXPECT_EQ(rec_->count("resumeBackgroundMusic"), 0);
  stepFrames(1, 0.01f);
  EXPECT_EQ(rec_->count("resumeBackgroundMusic"), 1);
  stepFrames(10, 0.05f);
  EXPECT_EQ(rec_->count("resumeBackgroundMusic"), 1);
}

TEST_F(SoundFunTest, PauseCancelsPendingResume) {
  sound_->ResumeBackMusic(0.5f);
  sound_->PaseBackMusic();
  sound_->ResumeEffectMusic(0.5f);
  sound_->PaseEffectMusic();
  // Two seconds pass, well beyond both 0.5 second delays, so a resume that was still pending would
  // show up in the counts.
  stepFrames(10, 0.2f);
  EXPECT_EQ(rec_->count("resumeBackgroundMusic"), 0);
  EXPECT_EQ(rec_->count("resumeAllEffects"), 0);
  EXPECT_EQ(rec_->count("pauseBackgroundMusic"), 1);
  EXPECT_EQ(rec_->count("pauseAllEffects"), 1);
}

TEST_F(SoundFunTest, NewResumeReplacesPendingOne) {
  // If this request survived, it would fire by the third 0.2 second frame, at 0.6. The count is
  // still zero there, and the replacement fires by 1.2, past its own delay of 1.0.
  sound_->ResumeEffectMusic(0.5f);
  sound_->ResumeEffectMusic(1.0f);
  stepFrames(3, 0.2f);
  EXPECT_EQ(rec_->count("resumeAllEffects"), 0);
  stepFrames(3, 0.2f);
  EXPECT_EQ(rec_->count("resumeAllEffects"), 1);
  stepFrames(10, 0.2f);
  EXPECT_EQ(rec_->count("resumeAllEffects"), 1);
}

TEST_F(SoundFunTest, VoiceMessageSequence) {
  sound_->SetSoundEffect(0.08f);
  rec_->clear();
  sound_->PaseBackMusic();
  // The raised volume, 0.08 times ten, is sent at once although the resume itself waits two
  // seconds. That is why setEffectsVolume(0.8) stands between the two pauses in the expected list
  // and the voice plays at the higher level.
  sound_->ResumeBackMusic(2.0f);
  sound_->PaseEffectMusic();
  sound_->ResumeEffectMusic(2.0f);
  sound_->playEffectDirect("voice.amr", false);
  EXPECT_EQ(rec_->callTexts(), (Calls{"pauseBackgroundMusic()", "setEffectsVolume(0.8)", "pauseAllEffects()",
                                      "playEffect(voice.amr, 0, 1, 0, 1)"}));
  // Twenty frames of 0.1 add up to the two second delay, so both resumes have run once by the last
  // frame.
  stepFrames(20, 0.1f);
  EXPECT_EQ(rec_->count("resumeBackgroundMusic"), 1);
  EXPECT_EQ(rec_->count("resumeAllEffects"), 1);
}
