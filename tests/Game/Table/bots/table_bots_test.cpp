// The table with three kivmj-bot players at it: the whole client (the lobby fixture's
// shell against the reference servers in-process) logs on, opens a private room and
// three bot processes join it. What the bots say shows on their seats and what the
// local player says reaches them; a dismiss vote the local player opens ends the room
// when the bots agree and not when one refuses; two bots that report positions close
// together make the distance warning name them, once; the room's final totals panel
// shows the statistics of the deals played.
// The client's clock is stepped frame by frame; the bots and the servers play on the
// wall clock, so a frame starts no sooner than a frame's time / kSpeed after the last
// one (the loop yields, it does not sleep).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Game/Protocol/ZelmoTalkPhrase.h"
#include "Game/Table/ZelmoAutoPlay.h"
#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoPlayer.h"
#include "GameLib/Game/Game/KivPrivateScenceBase.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "Scene/KivPrivateScenceSC.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "tests/Scene/lobby_fixture.h"
#include "engine/process/child_process.h"
#include "tests/support/temp_dir.h"

namespace lobbytest {
namespace {

constexpr float kFrame = 1.0f / 60;
// The engine's clock runs this many times the wall clock's (the room connection gives
// up after 15 engine seconds without the servers' keep-alive, sent every 0.5 s here).
constexpr double kSpeed = 4.0;
constexpr int kWallSeconds = 150;
constexpr const char* kBotPassword = "table-bot-password";

// One bot process and what it printed.
struct Bot {
  std::string nickname;
  std::unique_ptr<engine::ChildProcess> program;
  std::vector<std::string> lines;

  bool printed(const std::string& prefix) const {
    for (const std::string& line : lines)
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // The phrase indexes it said ("say I").
  std::set<int> said() const {
    std::set<int> out;
    for (const std::string& line : lines)
      if (line.rfind("say ", 0) == 0) out.insert(std::atoi(line.c_str() + 4));
    return out;
  }
};

class TableBotsTest : public LobbyTest {
 public:
  static void SetUpTestSuite() {
    config_ = servertest::testConfig();
    config_.newAccountCards = 20;
    config_.heartMs = 500;
    config_.privateRoom.playCounts = {2, 16};  // the first choice: a room of 2 deals
    server_ = new servertest::RunningServer();
    server_->quickTables = false;
    ASSERT_TRUE(server_->start(config_, ":memory:", true));
  }

 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    previousHook_ = engine::setLogHook([this](engine::LogLevel, const std::string&, const std::string& line) {
      const std::string mark = "warning: ";
      const size_t at = line.find(mark);
      if (at != std::string::npos) warnings_.push_back(line.substr(at + mark.size()));
    });
  }
  void TearDown() override {
    engine::setLogHook(previousHook_);
    bots_.clear();
    renderer_.reset();
    ZelmoAutoPlay::setEnabled(false);
    LobbyTest::TearDown();
  }

  // Logs the local player on, opens a room of 2 deals and waits for the table; the
  // room number, or 0.
  uint32_t openRoom(const std::string& weiXinUser) {
    if (!startLobby() || !logonAs(weiXinUser, "Host")) return 0;
    ZelmoAutoPlay::setEnabled(true);
    press("Button_Show_Create_Private");
    press("Button_PrivatePlayCout0");
    press("Button_XZCreateRoom");
    KivPrivateScenceSC* room = KivPrivateScenceSC::pInstance();
    if (!room || !playUntil([room] { return room->getRoomInfo().dwRoomNum != 0; })) return 0;
    return room->getRoomInfo().dwRoomNum;
  }

  // A bot joining the room, with options of its own.
  void addBot(uint32_t room, const std::string& nickname, int seed, std::vector<std::string> options) {
    Bot bot;
    bot.nickname = nickname;
    bot.program = std::make_unique<engine::ChildProcess>();
    std::vector<std::string> args = {"--server", "127.0.0.1:" + std::to_string(server_->loginPort()),
                                     "--account", "tablebot" + std::to_string(room) + nickname,
                                     "--nickname", nickname, "--password", kBotPassword,
                                     "--join", std::to_string(room), "--delay", "300",
                                     "--seed", std::to_string(seed), "--timeout", "200"};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_TRUE(bot.program->start(KIVMJ_BOT_PATH, args));
    bots_.push_back(std::move(bot));
  }

  // Steps frames (paced against the wall clock) until done() holds; the bots' output
  // is gathered as it comes. False when the wall-clock bound ran out first.
  bool playUntil(const std::function<bool()>& done) {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kFrame / kSpeed));
    const auto deadline = clock::now() + std::chrono::seconds(kWallSeconds);
    auto last = clock::now();
    while (!done()) {
      if (clock::now() > deadline) return false;
      if (clock::now() - last < period) {
        std::this_thread::yield();
        continue;
      }
      last = clock::now();
      engine::Director::getInstance()->step(kFrame);
      gatherBotLines();
    }
    return true;
  }

  void gatherBotLines() {
    for (Bot& bot : bots_) bot.program->readAvailable(bot.lines);
  }

  static ZelmoGameScence* table() { return ZelmoGameScence::pInstance(); }

  // The seat of the player with that nickname, or null.
  static ZelmoPlayer* seatOf(const std::string& nickname) {
    for (int view = 0; view < 4; ++view) {
      ZelmoPlayer* seat = table()->getPlayerByView(view);
      if (seat && seat->getUserItem(false) && seat->GetNickName() == nickname) return seat;
    }
    return nullptr;
  }

  int seatedPlayers() {
    int n = 0;
    for (int view = 0; view < 4; ++view) {
      ZelmoPlayer* seat = table()->getPlayerByView(view);
      if (seat && seat->getUserItem(false)) ++n;
    }
    return n;
  }

  static int dealsPlayed() { return static_cast<int>(KivPrivateScenceSC::pInstance()->getRoomInfo().dwPlayCout); }
  static bool inDeal() { return table()->IsInGame() && table()->isVisible(); }

  // The local player's dismiss request, confirmed in the pop-up.
  void askToDismiss() {
    press("Button_DismissPrivate");
    press("Button_PopAccess");
  }

  // A screenshot of the screen as it stands, into KIV_SCREENSHOT_DIR (or a folder of
  // the test's own).
  void shoot(const std::string& name) {
    if (!renderer_) {
      renderer_ = std::make_unique<engine::Renderer>(std::make_unique<engine::SdlOffscreenBackend>(1280, 720));
      const char* dir = std::getenv("KIV_SCREENSHOT_DIR");
      folder_ = dir && *dir ? dir : temp_.path();
      engine::FileUtils::getInstance()->createDirectory(folder_);
    }
    if (!renderer_->backend().isReady()) return;
    renderer_->drawFrame();
    EXPECT_TRUE(renderer_->captureNow(folder_ + "/" + name));
  }

  std::vector<Bot> bots_;
  std::vector<std::string> warnings_;
  engine::LogHook previousHook_;
  std::unique_ptr<engine::Renderer> renderer_;
  engine::testing_support::TempDir temp_;
  std::string folder_;
};

TEST_F(TableBotsTest, BotsChatOnTheirSeatsAndHearTheLocalPlayer) {
  const uint32_t room = openRoom("table-bots-chat");
  ASSERT_NE(room, 0u);
  for (int i = 1; i <= 3; ++i) addBot(room, "Chat" + std::to_string(i), i, {"--chat", "1"});
  ASSERT_TRUE(playUntil([this] { return seatedPlayers() == 4 && inDeal(); }));

  // Every bot's phrase shows on its own seat in the words of the chat list.
  std::vector<std::string> phrases;
  for (int i = 0; i < Zelmo::kTalkPhraseCount; ++i) phrases.push_back(utility::getScriptString(Zelmo::phraseKey(i)));
  std::set<std::string> shownOn[3];
  bool shot = false;
  ASSERT_TRUE(playUntil([&] {
    bool all = true;
    bool any = false;
    for (int b = 0; b < 3; ++b) {
      ZelmoPlayer* seat = seatOf(bots_[b].nickname);
      engine::Node* bubble = seat ? WidgetFun::getChildWidget(seat->getSeatNode(), "TalkTxtNode") : nullptr;
      if (bubble && bubble->isVisible()) {
        shownOn[b].insert(WidgetFun::getText(seat->getSeatNode(), "TalkTxt"));
        any = true;
      }
      all = all && !shownOn[b].empty();
    }
    if (any && !shot) {
      stepSeconds(0.8f);  // the first bubble's words slide in
      shoot("table-bot-chat.png");
      shot = true;
    }
    return all || dealsPlayed() >= 1;
  })) << "no chat before the first deal ended";
  for (int b = 0; b < 3; ++b) {
    ASSERT_FALSE(shownOn[b].empty()) << bots_[b].nickname;
    std::set<std::string> said;
    for (int index : bots_[b].said()) said.insert(phrases[static_cast<size_t>(index)]);
    for (const std::string& text : shownOn[b]) EXPECT_EQ(said.count(text), 1u) << bots_[b].nickname << ": " << text;
  }

  // The local player's typed text reaches every bot, from the local chair.
  const int chair = table()->getLocalChair();
  ASSERT_TRUE(playUntil([] { return inDeal(); }));
  WidgetFun::setEditeText(table(), "GameTalkEdit", "hello bots");
  press("Button_Send_TalkStr");
  const std::string heard = "heard " + std::to_string(chair) + " 1 hello bots";
  ASSERT_TRUE(playUntil([&] {
    for (const Bot& bot : bots_)
      if (!bot.printed(heard)) return false;
    return true;
  }));
  // And a phrase of the chat list, by its words.
  ASSERT_TRUE(playUntil([] { return inDeal(); }));
  press("Button_TalkDefine");  // the list's first phrase
  const std::string heardPhrase = "heard " + std::to_string(chair) + " 2 " + phrases[0];
  ASSERT_TRUE(playUntil([&] {
    for (const Bot& bot : bots_)
      if (!bot.printed(heardPhrase)) return false;
    return true;
  }));
}

TEST_F(TableBotsTest, ADismissVoteEndsTheRoomWhenTheBotsAgreeWithItsStatistics) {
  const uint32_t room = openRoom("table-bots-agree");
  ASSERT_NE(room, 0u);
  for (int i = 1; i <= 3; ++i) addBot(room, "Yes" + std::to_string(i), i, {"--vote", "agree"});
  // One deal played: the room has started and its totals have something to count.
  ASSERT_TRUE(playUntil([] { return dealsPlayed() >= 1 && inDeal(); }));
  KivPrivateScenceSC* lobbyRoom = KivPrivateScenceSC::pInstance();
  const int endsBefore = lobbyRoom->getEndCount();
  askToDismiss();
  bool panelSeen = false;
  ASSERT_TRUE(playUntil([&] {
    if (!panelSeen && WidgetFun::isWidgetVisble(table(), "PrivateDismissPlane")) {
      panelSeen = true;
      shoot("table-bot-vote.png");
    }
    return lobbyRoom->getEndCount() > endsBefore;
  })) << "the room did not end";
  for (const Bot& bot : bots_) EXPECT_TRUE(bot.printed("vote agree")) << bot.nickname;
  ASSERT_TRUE(playUntil([] { return WidgetFun::isWidgetVisble(table(), "PrivateEndPlane"); }));
  stepSeconds(1.0f);
  shoot("table-bot-totals.png");

  // The statistics of the deal played: every win counted once, by the winner's kind
  // (self-drawn or on a discard) and, on a discard, once more for who dealt in.
  const CMD_GF_Private_End_Info& end = lobbyRoom->getEndInfo();
  ASSERT_EQ(end.lPlayerAction.size(), 32u);
  int selfDrawn = 0, wonOnDiscard = 0, dealtIn = 0;
  for (int c = 0; c < 4; ++c) {
    selfDrawn += end.lPlayerAction[c * 8 + 0];
    wonOnDiscard += end.lPlayerAction[c * 8 + 1];
    dealtIn += end.lPlayerAction[c * 8 + 2];
  }
  EXPECT_EQ(wonOnDiscard, dealtIn);
  EXPECT_LE(selfDrawn + wonOnDiscard, dealsPlayed());
  engine::Node* plane = WidgetFun::getChildWidget(table(), "PrivateEndPlane");
  for (int view = 0; view < 4; ++view) {
    engine::Node* row = WidgetFun::getChildWidget(plane, "PrivateEndPlayer" + std::to_string(view));
    const int c = table()->chairOfView(view);
    for (int s = 0; s < 5; ++s) {
      EXPECT_EQ(WidgetFun::getText(row, "ActionTxt" + std::to_string(s)),
                "x" + std::to_string(end.lPlayerAction[static_cast<size_t>(c * 8 + s)]))
          << view << " " << s;
    }
  }
}

TEST_F(TableBotsTest, ADismissVoteABotRefusesLeavesTheRoomPlaying) {
  const uint32_t room = openRoom("table-bots-refuse");
  ASSERT_NE(room, 0u);
  addBot(room, "Yes1", 1, {"--vote", "agree"});
  addBot(room, "No2", 2, {"--vote", "refuse"});
  addBot(room, "Yes3", 3, {"--vote", "agree"});
  ASSERT_TRUE(playUntil([] { return dealsPlayed() >= 1 && inDeal(); }));
  KivPrivateScenceSC* lobbyRoom = KivPrivateScenceSC::pInstance();
  const int endsBefore = lobbyRoom->getEndCount();
  askToDismiss();
  ASSERT_TRUE(playUntil([this] { return bots_[1].printed("vote refuse"); }));
  // The refusal ends the vote: its panel goes away and the room plays on.
  ASSERT_TRUE(playUntil([] { return !WidgetFun::isWidgetVisble(table(), "PrivateDismissPlane"); }));
  const int dealsAtRefusal = dealsPlayed();
  ASSERT_TRUE(playUntil([&] { return dealsPlayed() > dealsAtRefusal || lobbyRoom->getEndCount() > endsBefore; }));
  EXPECT_EQ(dealsPlayed(), dealsAtRefusal + 1) << "the room went on to its next deal";
}

TEST_F(TableBotsTest, ABotThatIgnoresTheVoteLeavesItOpenUntilItsTimeOut) {
  const uint32_t room = openRoom("table-bots-quiet");
  ASSERT_NE(room, 0u);
  addBot(room, "Yes1", 1, {"--vote", "agree"});
  addBot(room, "Quiet2", 2, {"--vote", "ignore"});
  addBot(room, "Yes3", 3, {"--vote", "agree"});
  ASSERT_TRUE(playUntil([] { return dealsPlayed() >= 1 && inDeal(); }));
  KivPrivateScenceSC* lobbyRoom = KivPrivateScenceSC::pInstance();
  const int endsBefore = lobbyRoom->getEndCount();
  askToDismiss();
  // Three who agreed, and the quiet one's row without a state.
  const std::string agreed = "已同意";
  ASSERT_TRUE(playUntil([&] {
    return WidgetFun::isWidgetVisble(table(), "PrivateDismissPlane") && WidgetFun::getText(table(), "DissPrivateState2") == agreed;
  }));
  EXPECT_EQ(WidgetFun::getText(table(), "DissPrivateState0"), agreed);
  EXPECT_EQ(WidgetFun::getText(table(), "DissPrivateState1"), agreed);
  EXPECT_EQ(WidgetFun::getText(table(), "DissPrivateName3"), "Quiet2");
  EXPECT_EQ(WidgetFun::getText(table(), "DissPrivateState3"), "");
  EXPECT_FALSE(WidgetFun::isWidgetVisble(table(), "PrivateDismissAction")) << "the local player has voted";
  stepSeconds(0.5f);
  shoot("table-bot-vote.png");
  server_->clockSeconds += config_.privateRoom.voteSeconds + 1;  // the server's clock is the test's
  ASSERT_TRUE(playUntil([&] { return lobbyRoom->getEndCount() > endsBefore; })) << "silence agrees at the time-out";
  EXPECT_FALSE(bots_[1].printed("vote"));
}

TEST_F(TableBotsTest, TwoBotsCloseTogetherAreNamedOnceByTheDistanceWarning) {
  const uint32_t room = openRoom("table-bots-near");
  ASSERT_NE(room, 0u);
  // One after another, so that the last one to sit down is one of the two close ones
  // and the distance is the last warning its record brings.
  const std::vector<std::pair<std::string, std::string>> players = {
      {"Far1", "112.0,28.2"}, {"Near2", "113.0,28.2"}, {"Near3", "113.0,28.20045"}};
  for (size_t i = 0; i < players.size(); ++i) {
    addBot(room, players[i].first, static_cast<int>(i + 1), {"--gps", players[i].second});
    ASSERT_TRUE(playUntil([&] { return bots_.back().printed("position ") && seatedPlayers() == static_cast<int>(i + 2); }));
  }
  auto distanceWarnings = [this] {
    std::vector<std::string> out;
    for (const std::string& warning : warnings_)
      if (warning.find("相距") != std::string::npos) out.push_back(warning);
    return out;
  };
  ASSERT_TRUE(playUntil([&] { return !distanceWarnings().empty(); }));
  stepSeconds(1.0f);  // the top notice slides down
  shoot("table-bot-distance.png");
  // A whole deal later the records have been read again: still the one warning.
  ASSERT_TRUE(playUntil([] { return dealsPlayed() >= 1; }));
  int distance = 0;
  for (const std::string& warning : distanceWarnings()) {
    ++distance;
    EXPECT_NE(warning.find("Near2"), std::string::npos) << warning;
    EXPECT_NE(warning.find("Near3"), std::string::npos) << warning;
    EXPECT_NE(warning.find("50米"), std::string::npos) << warning;
  }
  EXPECT_EQ(distance, 1);
}

}  // namespace
}  // namespace lobbytest
