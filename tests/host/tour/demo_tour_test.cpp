// The demo's tour against the reference servers in-process, the clock stepped frame by
// frame: three kivmj-bot processes join the room the tour announces; the tour passes
// every stage of a short room (2 deals) (progress lines with the deals done, one screenshot
// per stage, the record of the room agreeing with the totals), and a tour asked to stop
// after one deal passes right after it; a tour of two rooms goes home after the first
// room's replay and plays the second the same way. A tour whose room never fills fails in the
// stage it waited in once that stage's time is up.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Game/Table/ZelmoAutoPlay.h"
#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "engine/process/child_process.h"
#include "host/DemoTour.h"
#include "tests/Scene/lobby_fixture.h"

namespace lobbytest {
namespace {

constexpr float kFrame = 1.0f / 60;
// The engine's clock runs this many times the wall clock's: the bots and the servers
// play on the wall clock, and the room connection gives up after 15 engine seconds
// without the servers' keep-alive (sent every 0.5 s here).
constexpr double kSpeed = 8.0;
constexpr const char* kBotPassword = "tour-bot-password";

class DemoTourTest : public LobbyTest {
 public:
  // The real table rules, and room cards for the newly registered tour player.
  static void SetUpTestSuite() {
    config_ = servertest::testConfig();
    config_.newAccountCards = 20;
    config_.heartMs = 500;
    config_.privateRoom.playCounts = {2, 16};  // the first choice: a short room of 2 deals
    server_ = new servertest::RunningServer();
    server_->quickTables = false;
    ASSERT_TRUE(server_->start(config_, ":memory:", true));
  }

 protected:
  struct Run {
    std::vector<std::string> lines;
    std::vector<std::string> shots;
  };

  // The stages' limits are out of reach unless a test sets one (the wall-clock bound of
  // play() ends a run that hangs).
  std::unique_ptr<host::DemoTour> makeTour(Run& run, int stopAfter, float stageLimit = 1e9f, int rooms = 1) {
    host::DemoTour::Sink sink;
    sink.progress = [&run](const std::string& line) { run.lines.push_back(line); };
    sink.screenshot = [&run](const std::string& name) { run.shots.push_back(name); };
    return std::make_unique<host::DemoTour>(0, sink, stopAfter, stageLimit, rooms);
  }

  // Steps the tour frame by frame until it ends or reaches the stage (bounded by the
  // wall clock), starting the bots once the room is announced. A frame starts no sooner
  // than kFrame / kSpeed after the last one (the loop yields, it does not sleep).
  void play(host::DemoTour& tour, bool withBots, host::DemoTour::Stage until = host::DemoTour::kDone) {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kFrame / kSpeed));
    const auto deadline = clock::now() + std::chrono::seconds(240);
    auto last = clock::now();
    while (!tour.finished() && tour.stage() != until && clock::now() < deadline) {
      if (clock::now() - last < period) {
        std::this_thread::yield();
        continue;
      }
      last = clock::now();
      engine::Director::getInstance()->step(kFrame);
      tour.update(kFrame);
      if (withBots && tour.roomNumber() != 0 && tour.roomNumber() != botsRoom_) {
        botsRoom_ = tour.roomNumber();
        startBots(botsRoom_);
      }
    }
  }

  void startBots(int room) {
    for (int i = 1; i <= 3; ++i) {
      auto bot = std::make_unique<engine::ChildProcess>();
      ASSERT_TRUE(bot->start(KIVMJ_BOT_PATH,
                             {"--server", "127.0.0.1:" + std::to_string(server_->loginPort()), "--account",
                              "tourbot" + std::to_string(room) + "x" + std::to_string(i), "--password", kBotPassword,
                              "--join", std::to_string(room), "--delay", "0", "--seed", std::to_string(i),
                              "--cipher", "config/cipher.json", "--timeout", "200"}));
      bots_.push_back(std::move(bot));
    }
  }

  void TearDown() override {
    bots_.clear();
    ZelmoAutoPlay::setEnabled(false);
    LobbyTest::TearDown();
  }

  std::vector<std::unique_ptr<engine::ChildProcess>> bots_;
  int botsRoom_ = 0;  // the room the last bots were sent to
};

bool hasLine(const std::vector<std::string>& lines, const std::string& pattern) {
  std::regex re(pattern);
  for (const std::string& line : lines)
    if (std::regex_search(line, re)) return true;
  return false;
}

TEST_F(DemoTourTest, AWholeRoomPassesEveryStageAndTheRecordAgrees) {
  ASSERT_NE(startLobby(), nullptr);
  engine::Settings::instance().set("WeiXinUser", "tour-player-whole");
  Run run;
  auto tour = makeTour(run, 0);
  play(*tour, true);
  ASSERT_TRUE(tour->passed()) << tour->failure() << "\n" << (run.lines.empty() ? "" : run.lines.back());
  EXPECT_EQ(tour->dealsDone(), 2);
  EXPECT_EQ(tour->totals().size(), 4u);
  long long sum = 0;
  for (long long t : tour->totals()) sum += t;
  EXPECT_EQ(sum, 0) << "a room's totals add up to nothing";
  EXPECT_TRUE(hasLine(run.lines, "^room=[0-9]{6} deals=2$"));
  for (int d = 1; d <= 2; ++d) EXPECT_TRUE(hasLine(run.lines, "^deals " + std::to_string(d) + "/2$")) << d;
  EXPECT_TRUE(hasLine(run.lines, "^records: 2 deals agree"));
  EXPECT_TRUE(hasLine(run.lines, "^replay: "));
  EXPECT_EQ(run.lines.back(), "done");
  const std::vector<std::string> stages = {"01-logon", "02-home", "03-room", "04-players", "05-deals",
                                           "06-totals", "07-records", "08-replay"};
  EXPECT_EQ(run.shots, stages);
}

TEST_F(DemoTourTest, ATourOfTwoRoomsPlaysTheSecondAfterTheFirstsReplay) {
  ASSERT_NE(startLobby(), nullptr);
  engine::Settings::instance().set("WeiXinUser", "tour-player-two-rooms");
  Run run;
  auto tour = makeTour(run, 0, 1e9f, 2);
  play(*tour, true);
  ASSERT_TRUE(tour->passed()) << tour->failure() << "\n" << (run.lines.empty() ? "" : run.lines.back());
  EXPECT_EQ(tour->roomsDone(), 2);
  std::vector<std::string> rooms;
  for (const std::string& line : run.lines)
    if (line.rfind("room=", 0) == 0) rooms.push_back(line);
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_NE(rooms[0], rooms[1]) << "a new room each time";
  EXPECT_TRUE(hasLine(run.lines, "^rooms 1/2$"));
  int agreed = 0;
  for (const std::string& line : run.lines) agreed += line == "records: 2 deals agree with the totals";
  EXPECT_EQ(agreed, 2);
  EXPECT_EQ(run.lines.back(), "done");
  const std::vector<std::string> stages = {"01-logon", "02-home", "03-room", "04-players", "05-deals", "06-totals",
                                           "07-records", "08-replay", "02-home", "03-room", "04-players", "05-deals",
                                           "06-totals", "07-records", "08-replay"};
  EXPECT_EQ(run.shots, stages);
}

TEST_F(DemoTourTest, ATourToldToStopAfterOneDealPassesAfterIt) {
  ASSERT_NE(startLobby(), nullptr);
  engine::Settings::instance().set("WeiXinUser", "tour-player-one");
  Run run;
  auto tour = makeTour(run, 1);
  play(*tour, true);
  ASSERT_TRUE(tour->passed()) << tour->failure();
  EXPECT_EQ(tour->dealsDone(), 1);
  EXPECT_EQ(run.lines.back(), "done after 1 deals");
}

TEST_F(DemoTourTest, ARoomThatNeverFillsFailsInThePlayersStage) {
  ASSERT_NE(startLobby(), nullptr);
  engine::Settings::instance().set("WeiXinUser", "tour-player-alone");
  Run run;
  auto tour = makeTour(run, 0);
  play(*tour, false, host::DemoTour::kPlayers);
  ASSERT_EQ(tour->stage(), host::DemoTour::kPlayers);
  tour->setStageLimit(30.0f);
  play(*tour, false);
  ASSERT_TRUE(tour->finished());
  EXPECT_FALSE(tour->passed());
  EXPECT_EQ(tour->failure(), "players: not reached in time");
  EXPECT_EQ(tour->stage(), host::DemoTour::kFailed);
}

}  // namespace
}  // namespace lobbytest
