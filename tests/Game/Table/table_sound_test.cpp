// The table's sound names: spoken cards and claims by dialect and gender, quick phrases,
// music and plain effects, as the audio engine receives them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "Game/Table/ZelmoSoundFun.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"

namespace {

// Swaps the audio engine's backend for a recorder and reads back the file names it was asked to
// play. The engine owns the recorder, so the audio pointer is valid only until TearDown replaces
// the backend. The dialect flag is static and outlives a test, hence the reset at both ends.
class TableSound : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // Must be taken before the move, which leaves the local pointer null.
    audio = backend.get();
    engine::AudioEngine::setBackend(std::move(backend));
    ZelmoSoundFun::setPuTong(true);
  }
  void TearDown() override {
    ZelmoSoundFun::setPuTong(true);
    engine::AudioEngine::setBackend(nullptr);
  }
  // Searches from the newest call backwards, so other kinds of call made after an effect do not
  // hide it. Gives an empty string when no effect was played.
  std::string lastEffect() const {
    for (auto it = audio->calls().rbegin(); it != audio->calls().rend(); ++it) {
      if (it->name == "playEffect") return it->args.at(0);
    }
    return "";
  }
  engine::RecordingAudioBackend* audio = nullptr;
};

TEST_F(TableSound, CardsAreSpokenByColourDialectAndGender) {
  struct Case {
    bool standard;
    int gender;
    int card;
    const char* file;
  };
  // The high digit plus one picks the mjt group and the low digit the value: 0x29 gives mjt3_9.
  // 0x45 is played as buhua instead. Gender 0 is the woman's voice, 1 and 2 the man's.
  const Case cases[] = {
      {true, 0, 0x15, "GameZelmo/sound/putong/woman/mjt1_5.mp3"},
      {false, 1, 0x07, "GameZelmo/sound/changsha/man/mjt2_7.mp3"},
      {true, 2, 0x29, "GameZelmo/sound/putong/man/mjt3_9.mp3"},
      {true, 0, 0x31, "GameZelmo/sound/putong/woman/mjt4_1.mp3"},
      {false, 0, 0x45, "GameZelmo/sound/changsha/woman/buhua.mp3"},
  };
  for (const Case& c : cases) {
    ZelmoSoundFun::setPuTong(c.standard);
    ZelmoSoundFun::playCardByGender(c.gender, c.card);
    EXPECT_EQ(lastEffect(), c.file) << c.card;
  }
}

TEST_F(TableSound, ClaimsPickARandomVariantInTheirRange) {
  struct Case {
    const char* kind;
    int variants;
  };
  const Case cases[] = {{"hu", 3}, {"gang", 3}, {"peng", 4}, {"chi", 4}, {"zimo", 2}};
  // A fixed seed makes draws from the drand48 family repeat from run to run.
  srand48(7);
  for (const Case& c : cases) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; i++) {
      ZelmoSoundFun::playEffectByKind(1, c.kind);
      seen.insert(lastEffect());
    }
    std::set<std::string> expected;
    for (int v = 1; v <= c.variants; v++) {
      expected.insert(std::string("GameZelmo/sound/putong/man/") + c.kind + std::to_string(v) + ".mp3");
    }
    // Comparing sets checks both directions: no variant is missing and none lies outside the
    // range. With at most 4 variants, 200 draws practically cannot miss one.
    EXPECT_EQ(seen, expected) << c.kind;
  }
  // This kind has a single recording, so no number is added to its name.
  ZelmoSoundFun::playEffectByKind(0, "buhua");
  EXPECT_EQ(lastEffect(), "GameZelmo/sound/putong/woman/buhua.mp3");
}

TEST_F(TableSound, PhrasesMusicAndPlainEffects) {
  EXPECT_EQ(ZelmoSoundFun::getDefineSound(0, 3), "GameZelmo/sound/putong/woman/fix_msg_3.mp3");
  ZelmoSoundFun::setPuTong(false);
  EXPECT_EQ(ZelmoSoundFun::getDefineSound(1, 12), "GameZelmo/sound/changsha/man/fix_msg_12.mp3");
  EXPECT_EQ(ZelmoSoundFun::getPath(), "GameZelmo/sound/");
  // playEffectEX takes a full file name directly under the sound folder, while playEffect adds the
  // dialect folder and ".mp3" but no gender.
  ZelmoSoundFun::playEffectEX("warning.mp3");
  EXPECT_EQ(lastEffect(), "GameZelmo/sound/warning.mp3");
  ZelmoSoundFun::playEffect("start", false);
  EXPECT_EQ(lastEffect(), "GameZelmo/sound/changsha/start.mp3");
  ZelmoSoundFun::playBackMusic("csmj.mp3");
  EXPECT_EQ(audio->calls().back().toString(), "playBackgroundMusic(GameZelmo/sound/csmj.mp3, 1)");
}

}  // namespace
