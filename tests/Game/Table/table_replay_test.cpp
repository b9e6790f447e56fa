// The replay of a stored deal on the table scene built from the shipped table files: the
// record is produced by the reference server's table from a seed (every chair played by
// the table), then replayed by stepping the engine clock. Covers the start (seats from
// the local user's chair, names, dealt hands), playing to the end with the game end's
// hands, melds and discards, the speed rules, pause, the percentage, a bad record, and
// the jump to a step compared with playing up to it, and a screenshot mid-replay (to
// $KIV_SCREENSHOT_DIR when set).
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "server/mahjong/MahjongTable.h"
#include "tests/Game/Table/table_fixture.h"
#include "tests/support/temp_dir.h"

using namespace Zelmo;
using server::mahjong::MahjongTable;
using server::mahjong::TableRules;
using tabletest::TableFixture;

namespace {

// Keeps the deal's game end; the replay is read from the table afterwards.
class EndSink : public server::mahjong::ITableSink {
 public:
  void sendToChair(word, word, const void*, size_t) override {}
  void sendToAll(word sub, const void* data, size_t size) override {
    if (sub == SUB_S_GAME_END && size == sizeof(end)) std::memcpy(&end, data, size);
    if (sub == SUB_S_OUT_CARD && size == sizeof(CMD_S_OutCard)) {
      lastOut = static_cast<const CMD_S_OutCard*>(data)->cbOutCardData;
    }
  }
  void sendScene(word, BYTE, const void*, size_t) override {}
  void onDealEnd(int, const SCORE*) override { ended = true; }
  void onReplay(const std::vector<uint8_t>&) override {}

  CMD_S_GameEnd end = {};
  bool ended = false;
  BYTE lastOut = 0;
};

std::vector<BYTE> sorted(const BYTE* cards, int count) {
  std::vector<BYTE> out(cards, cards + count);
  std::sort(out.begin(), out.end());
  return out;
}

class TableReplay : public TableFixture {
 protected:
  void SetUp() override {
    realAssets = true;
    build(0);
  }

  // One whole deal at the reference table; `selfChair` is the local user's chair in it
  // (-1: the local user did not play).
  void recordDeal(uint64_t seed, int selfChair) {
    TableRules rules;
    rules.ruleBits = (1u << 2) | (1u << 4);
    rules.dealCount = 8;
    sink = EndSink();
    record = ZelmoGameRecord();
    mahjong = std::make_unique<MahjongTable>(rules, 4, seed, sink);
    for (word chair = 0; chair < 4; chair++) {
      mahjong->setPlayer(chair, chair == selfChair ? kMe : 300000 + chair, "n" + std::to_string(chair));
      mahjong->setTrustee(chair, true);
    }
    ASSERT_TRUE(mahjong->startDeal());
    for (int i = 0; i < 100000 && !sink.ended; i++) {
      claimMelds();
      mahjong->advanceTime(100);
    }
    ASSERT_TRUE(sink.ended);
    const std::vector<uint8_t>& bytes = mahjong->replayBytes();
    replay = datastream(bytes.data(), bytes.size());
    datastream copy = replay;
    record.StreamValue(copy, false);
    ASSERT_EQ(record.kPlayers.size(), 4u);
  }

  // The table's own player takes no melds; here every offered kong, pung or chow of a
  // discard is taken, and a kong of the hand is made, so the deal has melds of each kind.
  void claimMelds() {
    for (word chair = 0; chair < 4; chair++) {
      dword offer = mahjong->pendingActions(chair);
      CMD_C_OperateCard operate = {};
      if (offer & kActHu) continue;
      if (mahjong->phase() == server::mahjong::TablePhase::Claim) {
        if (offer & kActKong) {
          operate = CMD_C_OperateCard{kActKong, sink.lastOut};
        } else if (offer & kActPung) {
          operate = CMD_C_OperateCard{kActPung, sink.lastOut};
        } else if (offer & kActChowBits) {
          operate = CMD_C_OperateCard{offer & (~offer + 1) & kActChowBits, 0};
        }
      } else if (offer & kActKong) {
        operate = CMD_C_OperateCard{kActKong, handKongCard(chair)};
      }
      if (operate.dwOperateCode == 0) continue;
      mahjong->onGameMessage(chair, SUB_C_OPERATE_CARD, &operate, sizeof(operate));
    }
  }
  // A card the chair can make a kong of from its hand: four held, or one with its pung.
  BYTE handKongCard(word chair) {
    std::vector<BYTE> hand = mahjong->hand(chair);
    for (BYTE card : hand) {
      if (std::count(hand.begin(), hand.end(), card) == 4) return card;
      for (int i = 0; i < mahjong->meldCount(chair); i++) {
        const CMD_WeaveItem& meld = mahjong->melds(chair)[i];
        if (meld.dwKind == kActPung && meld.cbCard == card) return card;
      }
    }
    return 0;
  }

  // The first seeded deal with melds and a win.
  void recordDealWithMeldsAndWin(int selfChair) {
    for (uint64_t seed = 1; seed < 100; seed++) {
      recordDeal(seed, selfChair);
      if (stepsOfKind(RECORD_STEP_MELD) > 0 && stepsOfKind(RECORD_STEP_WIN) == 1) break;
    }
    ASSERT_GT(stepsOfKind(RECORD_STEP_MELD), 0);
    ASSERT_EQ(stepsOfKind(RECORD_STEP_WIN), 1);
  }

  int steps() const { return static_cast<int>(record.kAction.size()); }
  int stepsOfKind(unsigned char kind) const {
    return static_cast<int>(std::count_if(record.kAction.begin(), record.kAction.end(),
                                          [kind](const ZelmoGameRecordOperateResult& s) { return s.cbActionType == kind; }));
  }

  // Runs the clock until the replay stops playing (or a limit).
  void playToEnd() {
    for (int frame = 0; frame < 200000 && table->isRecordPlaying(); frame++) step(0.1f);
    step(0.1f);
  }

  // Every seat shows its chair's cards as the game end gives them.
  void expectGameEndOnSeats() {
    for (int chair = 0; chair < 4; chair++) {
      ZelmoPlayer* player = table->getPlayerByRecordChair(chair);
      ASSERT_NE(player, nullptr);
      EXPECT_EQ(sorted(player->getHandCards(), player->getHandCardCount()),
                sorted(sink.end.cbCardData[chair], sink.end.cbCardCount[chair]))
          << chair;
      EXPECT_EQ(player->getWeaveCount(), sink.end.cbWeaveCount[chair]) << chair;
      std::vector<BYTE> shownOut;
      for (const OutCardInfo& out : player->getOutCards()) shownOut.push_back(static_cast<BYTE>(out.nCardDarw));
      EXPECT_EQ(shownOut, mahjong->discards(chair)) << chair;
    }
  }

  // What the four seats show: every shown hand, meld and discard widget with its image,
  // place and scale, and the enlarged last discard.
  std::string seatPicture() {
    std::ostringstream out;
    for (int view = 0; view < 4; view++) {
      engine::Node* root = seat(view)->getSeatNode();
      for (const char* name : {"CardNode1", "CardNode2", "BigOutNode"}) {
        engine::Node* node = WidgetFun::getChildWidgetByName(root, name);
        if (node) describe(node, out);
      }
      out << "|";
    }
    return out.str();
  }
  // A hidden node shows nothing, whatever image it keeps.
  static void describe(engine::Node* node, std::ostringstream& out) {
    if (!node->isVisible()) {
      out << "(hidden)";
      return;
    }
    engine::Vec2 p = node->getPosition();
    out << "(" << image(node) << " " << static_cast<int>(p.x) << ","
        << static_cast<int>(p.y) << " " << node->getScaleX();
    for (engine::Node* child : node->getChildren()) describe(child, out);
    out << ")";
  }

  EndSink sink;
  std::unique_ptr<MahjongTable> mahjong;
  datastream replay;
  ZelmoGameRecord record;
};

}  // namespace

TEST_F(TableReplay, StartShowsTheLocalChairAtTheBottomWithTheDealtHands) {
  recordDeal(7, 2);
  ASSERT_TRUE(table->StartRecord(replay));
  EXPECT_TRUE(shown("GameRecordControlPlane"));
  EXPECT_EQ(text("GameRecordPercentTxt"), "0%");
  EXPECT_FALSE(shown("Button_GameRecordPlay"));
  EXPECT_TRUE(shown("Button_GameRecordPase"));
  EXPECT_EQ(table->getPlayerByRecordChair(2), seat(0));
  EXPECT_EQ(table->getPlayerByRecordChair(3), seat(3));
  EXPECT_EQ(table->getPlayerByRecordChair(1), seat(1));
  for (int chair = 0; chair < 4; chair++) {
    ZelmoPlayer* player = table->getPlayerByRecordChair(chair);
    EXPECT_EQ(WidgetFun::getText(player->getSeatNode(), "Name"), "n" + std::to_string(chair));
    EXPECT_EQ(sorted(player->getHandCards(), player->getHandCardCount()),
              sorted(record.kPlayers[chair].kHandCard.data(), 13));
    EXPECT_EQ(player->handCardNodes().size(), 13u);
  }
  EXPECT_TRUE(sentGame().empty());
}

TEST_F(TableReplay, ARecordWithoutTheLocalUserIsShownFromChairZero) {
  recordDeal(7, -1);
  ASSERT_TRUE(table->StartRecord(replay));
  EXPECT_EQ(table->getPlayerByRecordChair(0), seat(0));
  EXPECT_EQ(table->getPlayerByRecordChair(1), seat(3));
}

TEST_F(TableReplay, PlaysEveryStepToTheGameEnd) {
  recordDealWithMeldsAndWin(1);
  ASSERT_TRUE(table->StartRecord(replay));
  for (int i = 0; i < 3; i++) press("Button_GameRecordRight");
  ASSERT_FLOAT_EQ(table->getRecordInterval(), 0.5f);
  playToEnd();
  EXPECT_EQ(table->getRecordStep(), steps());
  EXPECT_EQ(text("GameRecordPercentTxt"), "100%");
  EXPECT_TRUE(shown("Button_GameRecordPlay"));
  EXPECT_FALSE(shown("Button_GameRecordPase"));
  expectGameEndOnSeats();
  EXPECT_TRUE(sentGame().empty());
  // Playing again once at the end shows the end once more.
  press("Button_GameRecordPlay");
  EXPECT_TRUE(shown("Button_GameRecordPlay"));
  EXPECT_FALSE(table->isRecordPlaying());
}

TEST_F(TableReplay, SpeedButtonsChangeTheStepInterval) {
  recordDeal(7, 0);
  ASSERT_TRUE(table->StartRecord(replay));
  EXPECT_FLOAT_EQ(table->getRecordInterval(), 2.0f);
  for (float expected : {1.5f, 1.0f, 0.5f, 0.5f}) {
    press("Button_GameRecordRight");
    EXPECT_FLOAT_EQ(table->getRecordInterval(), expected);
  }
  press("Button_GameRecordLeft");
  EXPECT_FLOAT_EQ(table->getRecordInterval(), 1.0f);
}

TEST_F(TableReplay, StepsComeOneIntervalApartAndPauseStopsThem) {
  recordDeal(7, 0);
  ASSERT_TRUE(table->StartRecord(replay));
  // The first step is scheduled at the start's 2 s interval.
  run(1.9f);
  EXPECT_EQ(table->getRecordStep(), 0);
  run(0.2f);
  EXPECT_EQ(table->getRecordStep(), 1);
  EXPECT_EQ(text("GameRecordPercentTxt"), std::to_string(100 / steps()) + "%");
  EXPECT_EQ(text("GameRecordStepTxt"), "第1步");
  // A slower interval takes effect from the next scheduling.
  press("Button_GameRecordLeft");
  run(2.1f);
  EXPECT_EQ(table->getRecordStep(), 2);
  run(2.5f);
  EXPECT_EQ(table->getRecordStep(), 3);
  press("Button_GameRecordPase");
  EXPECT_TRUE(shown("Button_GameRecordPlay"));
  EXPECT_FALSE(shown("Button_GameRecordPase"));
  run(10.0f);
  EXPECT_EQ(table->getRecordStep(), 3);
  press("Button_GameRecordPlay");
  run(2.6f);
  EXPECT_EQ(table->getRecordStep(), 4);
}

TEST_F(TableReplay, ARecordOfOtherThanFourPlayersIsRefused) {
  recordDeal(7, 0);
  ZelmoGameRecord three = record;
  three.kPlayers.pop_back();
  datastream threeBytes;
  three.StreamValue(threeBytes, true);
  EXPECT_FALSE(table->StartRecord(threeBytes));
  EXPECT_FALSE(table->isRecordPlaying());

  const uint8_t garbage[] = {0xFF, 0xFF, 0xFF, 0x7F, 0x01};
  EXPECT_FALSE(table->StartRecord(datastream(garbage, sizeof(garbage))));
  EXPECT_FALSE(table->StartRecord(datastream()));
  EXPECT_TRUE(sentGame().empty());
}

TEST_F(TableReplay, ExitStopsTheReplay) {
  recordDeal(7, 0);
  ASSERT_TRUE(table->StartRecord(replay));
  press("Button_GameRecordExit");
  EXPECT_FALSE(table->isRecordPlaying());
  run(5.0f);
  EXPECT_EQ(table->getRecordStep(), 0);
}

TEST_F(TableReplay, AJumpShowsWhatPlayingUpToTheStepShows) {
  recordDealWithMeldsAndWin(3);
  const int count = steps();
  for (int target = 0; target <= count; target++) {
    ASSERT_TRUE(table->StartRecord(replay));
    press("Button_GameRecordPase");
    for (int i = 0; i < target; i++) table->NextRecordAction();
    press("Button_GameRecordPase");
    run(1.0f);
    const std::string played = seatPicture();
    const std::string percent = text("GameRecordPercentTxt");

    ASSERT_TRUE(table->StartRecord(replay));
    table->showRecordStep(count / 4);  // from somewhere else
    table->showRecordStep(target);
    run(1.0f);
    EXPECT_EQ(table->getRecordStep(), target);
    EXPECT_EQ(seatPicture(), played) << "step " << target;
    EXPECT_EQ(text("GameRecordPercentTxt"), percent) << "step " << target;
    EXPECT_FALSE(table->isRecordPlaying());
  }
}

TEST_F(TableReplay, StepButtonsMoveOneStepAndStayInsideTheRecord) {
  recordDeal(7, 0);
  ASSERT_TRUE(table->StartRecord(replay));
  press("Button_GameRecordStepBack");
  EXPECT_EQ(table->getRecordStep(), 0);
  press("Button_GameRecordStepNext");
  press("Button_GameRecordStepNext");
  EXPECT_EQ(table->getRecordStep(), 2);
  EXPECT_EQ(text("GameRecordStepTxt"), "第2步");
  press("Button_GameRecordStepBack");
  EXPECT_EQ(table->getRecordStep(), 1);
  table->showRecordStep(steps() + 10);
  EXPECT_EQ(table->getRecordStep(), steps());
  EXPECT_EQ(text("GameRecordPercentTxt"), "100%");
  expectGameEndOnSeats();
}

TEST_F(TableReplay, ScreenshotMidReplayShowsTheControlsOverTheTable) {
  recordDealWithMeldsAndWin(0);
  engine::Renderer renderer(std::make_unique<engine::SdlOffscreenBackend>(1280, 720));
  ASSERT_TRUE(renderer.backend().isReady());
  engine::testing_support::TempDir temp;
  const char* dir = std::getenv("KIV_SCREENSHOT_DIR");
  std::string folder = dir && *dir ? dir : temp.path();
  engine::FileUtils::getInstance()->createDirectory(folder);
  ASSERT_TRUE(table->StartRecord(replay));
  table->setRecordDeals({replay, replay, replay});  // the deal choice shows too
  table->showRecordStep(steps() / 2);
  press("Button_GameRecordPlay");
  run(1.0f);
  EXPECT_TRUE(shown("Button_GameRecordPase"));
  renderer.drawFrame();
  EXPECT_TRUE(renderer.captureNow(folder + "/table_replay_mid.png"));
  table->showRecordStep(steps());
  run(1.5f);
  renderer.drawFrame();
  EXPECT_TRUE(renderer.captureNow(folder + "/table_replay_end.png"));
}


TEST_F(TableReplay, StepsOfChairsWithoutASeatAndShortHandsAreSkippedOrCut) {
  ZelmoGameRecord bad;
  for (unsigned int chair = 0; chair < 4; chair++) {
    ZelmoGameRecordPlayer player;
    player.dwUserID = 500 + chair;
    player.kHandCard = {0x01, 0x02, 0x03};  // shorter than a dealt hand
    bad.kPlayers.push_back(player);
  }
  bad.kAction.push_back({RECORD_STEP_DRAW, 7, 7, 0, 0x05});
  bad.kAction.push_back({RECORD_STEP_MELD, 1, 9, kActPung, 0x05});
  bad.kAction.push_back({RECORD_STEP_WIN, 8, 2, kActHu, 0x05});
  bad.kAction.push_back({RECORD_STEP_DRAW, 0, 0, 0, 0x09});
  bad.kAction.push_back({RECORD_STEP_DISCARD, 0, 0, 0, 0x27});  // a card the hand does not hold
  bad.kAction.push_back({42, 0, 0, 0, 0x09});
  datastream data;
  bad.StreamValue(data, true);
  ASSERT_TRUE(table->StartRecord(data));
  EXPECT_EQ(seat(0)->getHandCardCount(), 13);
  for (int i = 0; i < 6; i++) table->NextRecordAction();
  table->NextRecordAction();
  EXPECT_EQ(table->getRecordStep(), 6);
  EXPECT_EQ(text("GameRecordPercentTxt"), "100%");
  EXPECT_EQ(seat(0)->getHandCardCount(), 13) << "one drawn, one discarded";
  table->showRecordStep(3);
  EXPECT_EQ(table->getRecordStep(), 3);
  EXPECT_TRUE(sentGame().empty());
}

// The deal choice: the room's deals given to the table, a jump to the start of another
// deal shows what starting that deal's replay shows, and playing goes on as it was.
TEST_F(TableReplay, TheDealChoiceJumpsToTheStartOfTheRoomsOtherDeals) {
  recordDeal(3, 1);
  const datastream first = replay;
  recordDealWithMeldsAndWin(2);
  const datastream second = replay;
  const ZelmoGameRecord secondRecord = record;

  // What starting the second deal's own replay shows.
  ASSERT_TRUE(table->StartRecord(second));
  press("Button_GameRecordPase");
  run(1.0f);
  const std::string secondStart = seatPicture();

  // The first deal, part played, jumps on to the second: its seats at step 0.
  ASSERT_TRUE(table->StartRecord(first));
  EXPECT_FALSE(shown("Button_GameRecordDealNext")) << "no deal choice without the room's deals";
  table->setRecordDeals({first, datastream(), second});
  EXPECT_EQ(table->getRecordDeal(), 0);
  EXPECT_FALSE(shown("Button_GameRecordDealLast"));
  EXPECT_TRUE(shown("Button_GameRecordDealNext"));
  EXPECT_EQ(text("GameRecordDealTxt"), "第1局 / 共3局");
  for (int i = 0; i < 5; i++) table->NextRecordAction();
  ASSERT_TRUE(table->isRecordPlaying());
  press("Button_GameRecordDealNext");  // the deal without data is passed over
  EXPECT_EQ(table->getRecordDeal(), 2);
  EXPECT_EQ(table->getRecordStep(), 0);
  EXPECT_EQ(table->getRecordStepCount(), static_cast<int>(secondRecord.kAction.size()));
  EXPECT_TRUE(table->isRecordPlaying()) << "playing goes on in the new deal";
  EXPECT_EQ(text("GameRecordDealTxt"), "第3局 / 共3局");
  EXPECT_TRUE(shown("Button_GameRecordDealLast"));
  EXPECT_FALSE(shown("Button_GameRecordDealNext"));
  press("Button_GameRecordPase");
  run(1.0f);
  EXPECT_EQ(seatPicture(), secondStart);
  for (int chair = 0; chair < 4; chair++) {
    ZelmoPlayer* seat = table->getPlayerByRecordChair(chair);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(WidgetFun::getText(seat->getSeatNode(), "Name"), secondRecord.kPlayers[chair].kNickName);
  }
  // The local user's chair of the second deal is at the bottom.
  EXPECT_EQ(table->getPlayerByRecordChair(2), seat(0));

  // Back to the first deal, paused as it is now.
  press("Button_GameRecordDealLast");
  EXPECT_EQ(table->getRecordDeal(), 0);
  EXPECT_EQ(table->getRecordStep(), 0);
  EXPECT_FALSE(table->isRecordPlaying());
  EXPECT_EQ(table->getPlayerByRecordChair(1), seat(0));
  EXPECT_FALSE(table->showRecordDeal(1)) << "a deal without data";
  EXPECT_FALSE(table->showRecordDeal(3));
  EXPECT_EQ(table->getRecordDeal(), 0);
}
