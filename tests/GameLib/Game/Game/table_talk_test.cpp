// Table talk: the reader's refusals, the exact bytes of each kind sent, a voice clip
// read from a file (or refused), and talk received: shown by the speaker's seat,
// dropped outside a hand, a voice clip written, decoded and played for its time.
#include <cstring>

#include "GameLib/Game/Game/AmrClip.h"
#include "GameLib/Game/Game/TableTalk.h"
#include "GameLib/Game/Game/WavFile.h"
#include "engine/platform/file_utils.h"
#include "framework_fixture.h"
#include "tests/support/temp_dir.h"
#include "voice_fixture.h"

namespace frameworktest {
namespace {

// Builds a table-talk message as it travels: a 134-byte head with type, chair, text and clip size,
// followed by the clip. Type 0 is voice, 1 text, 2 a phrase and 3 an expression. The same builder
// makes the input for the reader and for received messages, and the expected bytes of what the
// scene sends, so both directions are held to one layout. A nonzero sizeDelta makes the head state
// a wrong clip size. Sent talk is looked up among the recorded packets, and received talk is
// judged by the events the game scene logs.
Bytes talkBytes(BYTE type, BYTE chair, const std::string& text, const Bytes& clip = {}, int sizeDelta = 0) {
  CMD_GR_C_TableTalk head = {};
  head.cbType = type;
  head.cbChairID = chair;
  std::strncpy(head.strString, text.c_str(), LEN_TALK_TEXT - 1);
  head.iTalkSize = static_cast<dword>(static_cast<int>(clip.size()) + sizeDelta);
  Bytes b(sizeof head + clip.size());
  wire::writeRecord(head, b.data(), b.size());
  std::copy(clip.begin(), clip.end(), b.begin() + sizeof head);
  return b;
}

TEST(TableTalkReader, RefusesWhatDoesNotMatchItsHead) {
  // A message is accepted if its type is 0 to 3 and its length is exactly the head plus the stated
  // size. With a clip of 300 bytes, a stated 299 or 301 is refused. The limit itself is allowed,
  // one byte more is not, and 133 bytes are one short of a head.
  struct Case {
    const char* name;
    Bytes bytes;
    bool ok;
  } cases[] = {
      {"text", talkBytes(1, 2, "hi"), true},
      {"phrase", talkBytes(2, 0, "Sound/1.mp3"), true},
      {"expression", talkBytes(3, 3, "Face/2.png"), true},
      {"voice", talkBytes(0, 1, "", Bytes(300, 7)), true},
      {"empty voice", talkBytes(0, 1, ""), true},
      {"largest voice", talkBytes(0, 1, "", Bytes(LEN_TALK_VOICE, 1)), true},
      {"short head", Bytes(133, 0), false},
      {"nothing", Bytes(), false},
      {"type 4", talkBytes(4, 0, "x"), false},
      {"voice longer than said", talkBytes(0, 1, "", Bytes(300, 7), -1), false},
      {"voice shorter than said", talkBytes(0, 1, "", Bytes(300, 7), 1), false},
      {"voice above the field", talkBytes(0, 1, "", Bytes(LEN_TALK_VOICE + 1, 1)), false},
      {"text with a tail", talkBytes(1, 0, "x", Bytes(2, 0), -2), false},
  };
  for (const Case& c : cases) {
    CMD_GR_C_TableTalk head;
    // The head is left unset and the pointer starts at a meaningless address, so the reader can't
    // lean on values prepared by its caller.
    const BYTE* voice = reinterpret_cast<const BYTE*>(1);
    EXPECT_EQ(table_talk::readTalk(c.bytes.data(), static_cast<int>(c.bytes.size()), head, voice), c.ok) << c.name;
  }
}

TEST(TableTalkReader, TheTextIsAlwaysTerminatedAndTheClipPointsIntoTheMessage) {
  Bytes b = talkBytes(1, 0, "");
  // The text starts after the type and chair bytes. Filling the whole field leaves no room for a
  // terminator, so the reader has to put one in the last place and give up one character.
  std::memset(b.data() + 2, 'a', LEN_TALK_TEXT);  // no terminator on the wire
  CMD_GR_C_TableTalk head;
  const BYTE* voice = nullptr;
  ASSERT_TRUE(table_talk::readTalk(b.data(), static_cast<int>(b.size()), head, voice));
  EXPECT_EQ(std::strlen(head.strString), static_cast<size_t>(LEN_TALK_TEXT - 1));
  EXPECT_EQ(voice, nullptr);
  Bytes v = talkBytes(0, 0, "", Bytes{9, 8, 7});
  ASSERT_TRUE(table_talk::readTalk(v.data(), static_cast<int>(v.size()), head, voice));
  // The clip isn't copied: the pointer leads to the byte after the 134-byte head and is good only
  // as long as the message buffer.
  EXPECT_EQ(voice, v.data() + 134);
}

// The time is bytes / 1200 + 2, at most 10. So 1199 gives 0 + 2 = 2, 1200 gives 3, 9599 gives 7 +
// 2 = 9, and 12000 would give 12 but is held at 10.
TEST(TableTalkTime, WholeNumberDivisionBeforeAddingTwoCappedAtTen) {
  struct Case {
    dword bytes;
    int seconds;
  } cases[] = {{0, 2}, {1199, 2}, {1200, 3}, {6000, 7}, {9599, 9}, {9600, 10}, {12000, 10}, {20000, 10}};
  for (const Case& c : cases) EXPECT_EQ(GameBase::voiceSeconds(c.bytes), c.seconds) << c.bytes;
}

// Our player sits at chair 1 and user 701 is entered as a second one, so talk from chairs 0 and 1
// has a seat to appear at. The packets of logging on and sitting down are cleared, so counts begin
// at zero.
class TableTalkTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    logOn();
    seatMe(1);
    enter(701, 2, 0, US_SIT);
    engine->sent.clear();
  }
  // When no talk was sent this returns an empty static value, so a comparison fails cleanly
  // instead of following a null pointer.
  const Bytes& sentTalk() {
    static const Bytes kNone;
    const missiontest::SentPacket* p = lastSent(MDM_GF_FRAME, SUB_GF_TABLE_TALK);
    return p ? p->bytes : kNone;
  }
  // Looks through the whole event list, so other events before or after the wanted one don't
  // matter.
  bool shown(const std::string& e) const {
    return std::find(gameScene->events.begin(), gameScene->events.end(), e) != gameScene->events.end();
  }
  engine::testing_support::TempDir dir;
};

TEST_F(TableTalkTest, TextPhraseAndExpressionTravelAsTheHeadAlone) {
  gameScene->sendTalkString(1, "hello");
  EXPECT_EQ(sentTalk(), talkBytes(1, 1, "hello"));
  gameScene->sendTalkDefine(1, "Talk/3");
  EXPECT_EQ(sentTalk(), talkBytes(2, 1, "Talk/3"));
  gameScene->sendTalkBiaoQing(1, "Face/7");
  EXPECT_EQ(sentTalk(), talkBytes(3, 1, "Face/7"));
  EXPECT_EQ(sentCount(MDM_GF_FRAME, SUB_GF_TABLE_TALK), 3);
}

TEST_F(TableTalkTest, ALongTextIsCutOnACharacterInsideItsField) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "好";  // 150 bytes of UTF-8
  gameScene->sendTalkString(1, text);
  ASSERT_EQ(sentTalk().size(), 134u);
  const char* field = reinterpret_cast<const char*>(sentTalk().data() + 2);
  // The field holds 127 bytes besides the terminator. Each character takes 3, so 42 of them fill
  // 126, and the one byte left over must not carry the start of a 43rd.
  EXPECT_EQ(std::string(field), text.substr(0, 126));  // 42 whole characters
}

TEST_F(TableTalkTest, AVoiceFileTravelsAfterTheHead) {
  Bytes clip(900);
  // The pattern starts with a zero byte and runs through all byte values, so a clip handled as
  // terminated text would arrive cut.
  for (size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<uint8_t>(i * 7);
  std::string path = dir.write("rec.arm", std::string(clip.begin(), clip.end()));
  gameScene->sendTalkFile(1, path);
  EXPECT_EQ(sentTalk(), talkBytes(0, 1, "", clip));
}

TEST_F(TableTalkTest, AnUnreadableOrOversizedRecordingIsRefusedWithANotice) {
  gameScene->sendTalkFile(1, dir.file("missing.arm"));
  EXPECT_EQ(sentCount(MDM_GF_FRAME, SUB_GF_TABLE_TALK), 0);
  EXPECT_EQ(topText(), utility::getScriptString("Record Error"));
  // The first refusal's notice is cleared, so the second check can't pass on old text.
  NoticeMsg::Instance()->ShowTopMsg("");
  // One byte above the largest clip that the reader accepts.
  std::string big = dir.write("big.arm", std::string(LEN_TALK_VOICE + 1, 'x'));
  gameScene->sendTalkFile(1, big);
  EXPECT_EQ(sentCount(MDM_GF_FRAME, SUB_GF_TABLE_TALK), 0);
  EXPECT_EQ(topText(), utility::getScriptString("Record Error"));
}

// An event reads "showTalkState", then type, chair and text. Chair 1 is our own seat, so our own
// talk coming back from the server is shown too.
TEST_F(TableTalkTest, ReceivedTalkIsShownByTheSpeakersSeatDuringAHand) {
  ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_TABLE_TALK, talkBytes(1, 0, "hi")));
  ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_TABLE_TALK, talkBytes(3, 1, "Face/2")));
  ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_TABLE_TALK, talkBytes(2, 0, "Talk/1")));
  EXPECT_TRUE(shown("showTalkState 1 0 hi"));
  EXPECT_TRUE(shown("showTalkState 3 1 Face/2"));
  EXPECT_TRUE(shown("showTalkState 2 0 Talk/1"));
  // No seat at chair 3: nothing shown, nothing refused.
  gameScene->events.clear();
  ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_TABLE_TALK, talkBytes(1, 3, "nobody")));
  EXPECT_TRUE(gameScene->events.empty());
}

TEST_F(TableTalkTest, TalkOutsideAHandOrDamagedIsDropped) {
  gameScene->inGame = false;
  ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_TABLE_TALK, talkBytes(1, 0, "hi")));
  EXPECT_FALSE(shown("showTalkState 1 0 hi"));
  gameScene->inGame = true;
  // The head states 45 bytes where 40 follow, and the next message is shorter than a head. Both
  // reads still return true: damaged talk is dropped without failing the message as such.
  ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_TABLE_TALK, talkBytes(0, 0, "", Bytes(40, 1), 5)));
  ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_TABLE_TALK, Bytes(20, 1)));
  EXPECT_TRUE(gameScene->events.empty() || !shown("showTalkState 0 0 "));
}

TEST_F(TableTalkTest, AReceivedVoiceClipIsWrittenDecodedAndShown) {
  // Fifty frames of 160 samples, which is one second at 8000 samples a second, with no partial
  // frame to lose.
  std::vector<int16_t> speech = voicetest::speechLike(160 * 50);  // one second
  Bytes clip = amr_clip::encode(speech.data(), speech.size());
  ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_TABLE_TALK, talkBytes(0, 0, "", clip)));
  EXPECT_TRUE(shown("showTalkState 0 0 "));
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string wav;
  // The number in the file name isn't known here, so the test searches for the .arm file that
  // holds exactly the received clip and takes the .wav beside it.
  for (int n = 1; n < 100 && wav.empty(); ++n) {
    std::string base = files->getWritablePath() + "TableTalk" + std::to_string(n);
    if (files->isFileExist(base + ".wav") && files->getDataFromFile(base + ".arm") == clip) wav = base + ".wav";
  }
  ASSERT_FALSE(wav.empty());
  std::vector<uint8_t> bytes = files->getDataFromFile(wav);
  wav_file::WavInfo info;
  ASSERT_EQ(wav_file::readHeader(bytes.data(), bytes.size(), info), wav_file::ReadResult::Ok);
  // Two bytes per sample: 8000 samples make 16000 bytes.
  EXPECT_EQ(info.dataBytes, speech.size() * 2);
  std::vector<int16_t> decoded = wav_file::firstChannel(bytes.data(), bytes.size(), info);
  // The codec loses detail, so the sound is compared by likeness and not sample by sample. The
  // codec's start-up is included here.
  EXPECT_GT(voicetest::bestCorrelation(speech, decoded, 400), 0.6);
}

}  // namespace
}  // namespace frameworktest
