// Four kivmj-bot processes play a private room of 8 deals against kivmj-server: every
// bot sees the same deals, each deal sums to zero, the room's totals are the sum of its
// deals, no seat had to be played by the server; the records read back with the game
// record mission, and every replay re-enacts step by step to the final hands of its
// game end. A second server with the same seed gives byte-identical replays. A bot
// killed mid-deal and started again rejoins the same deal; a bot killed between two
// deals does not hold the room: the next deal starts without it after the absent-ready
// wait, and the bot started again rejoins that deal; a game server killed
// mid-deal and started on its database takes the room up again, the four bots rejoin,
// and the room's deals come out byte for byte as in a run without the crash.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Platform/PFKernel/CGPGameRecordMission.h"
#include "engine/core/director.h"
#include "engine/process/child_process.h"
#include "tests/GameLib/Platform/PFKernel/game_record_sink.h"
#include "tests/GameLib/Platform/PFKernel/mission_test_support.h"
#include "tests/server/mahjong/replay_reader.h"

namespace bottest {
namespace {

using engine::ChildProcess;
using missiontest::bytesOf;
using missiontest::GameRecordSink;

constexpr int kStartMs = 20000;
constexpr int kRoomMs = 120000;
constexpr int kDeals = 8;

// What one bot printed about its room.
struct BotRun {
  uint32_t room = 0;
  std::vector<std::vector<long long>> deals;
  std::vector<std::vector<std::multiset<BYTE>>> hands;
  std::vector<long long> totals;
  int trustee = -1;
  int exitCode = -1;
};

std::vector<long long> numbersAfter(const std::string& line, const std::string& word) {
  std::vector<long long> out;
  std::istringstream in(line.substr(line.find(word) + word.size()));
  long long v;
  while (in >> v) out.push_back(v);
  return out;
}

std::vector<std::multiset<BYTE>> handsOf(const std::string& line) {
  std::vector<std::multiset<BYTE>> hands;
  std::istringstream in(line.substr(6));
  std::string hex;
  while (in >> hex) {
    std::multiset<BYTE> hand;
    for (size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2) hand.insert(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    hands.push_back(hand);
  }
  return hands;
}

BotRun readRun(ChildProcess& bot) {
  BotRun run;
  std::string line;
  for (const std::string& earlier : bot.seen())
    if (earlier.rfind("room ", 0) == 0) run.room = static_cast<uint32_t>(std::stoul(earlier.substr(5)));
  while (bot.readLine(line, kRoomMs)) {
    if (line.rfind("deal ", 0) == 0) run.deals.push_back(numbersAfter(line, "scores"));
    if (line.rfind("hands ", 0) == 0) run.hands.push_back(handsOf(line));
    if (line.rfind("end ", 0) == 0) run.totals = numbersAfter(line, "totals");
    if (line.rfind("trustee ", 0) == 0) run.trustee = std::stoi(line.substr(8));
    if (line.rfind("error", 0) == 0) ADD_FAILURE() << line;
  }
  run.exitCode = bot.wait(kStartMs);
  return run;
}

bool stepUntil(const std::function<bool()>& done) {
  for (long frame = 0; frame < 2000000 && !done(); ++frame) engine::Director::getInstance()->step(0.0f);
  return done();
}

class BotRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    ASSERT_TRUE(loadNetCipherFile("config/cipher.json"));
  }
  void TearDown() override { engine::Director::resetForTests(); }

  // A seeded server (fixture accounts, deals shuffled from the seed) on free ports,
  // with the shipped settings or the given file.
  bool startServer(ChildProcess& server, int& loginPort, const std::string& seed, const std::string& db = ":memory:",
                   const std::string& config = "config/server.xml") {
    if (!server.start(KIVMJ_SERVER_PATH, {"--db", db, "--seed", seed, "--login-port", "0", "--http-port", "0",
                                          "--game-port", "0", "--config", config}))
      return false;
    std::string ready;
    return server.readUntil("login=", ready, kStartMs) && std::sscanf(ready.c_str(), "login=%d", &loginPort) == 1;
  }

  // Bot i of a room: 0 is the fixture agent (who has room cards), creating the room
  // when no number is given; 1-3 are new accounts. Each has a seed of its own.
  static std::vector<std::string> botArgs(int loginPort, int i, const std::string& room, const std::string& delay,
                                          bool trace = false) {
    std::vector<std::string> args = {"--server", "127.0.0.1:" + std::to_string(loginPort), "--delay", delay,
                                     "--timeout", "150", "--seed", std::to_string(i + 1)};
    if (i == 0) args.insert(args.end(), {"--account", "WeiXinfixture1", "--password", missiontest::kFixturePassword});
    else args.insert(args.end(), {"--account", "WeiXinbot" + std::to_string(i), "--password", "pw" + std::to_string(i)});
    if (room.empty()) args.insert(args.end(), {"--create", "0:12", "--show-hands"});
    else args.insert(args.end(), {"--join", room});
    if (trace) args.push_back("--trace");
    return args;
  }

  // Starts the creator and three bots that join one after another (so chairs and
  // ids follow the same order on every run); the room number, or "" on a failure.
  std::string seatBots(ChildProcess bots[4], int loginPort, const std::string& delay, int traced = -1) {
    std::string line;
    if (!bots[0].start(KIVMJ_BOT_PATH, botArgs(loginPort, 0, "", delay, traced == 0)) ||
        !bots[0].readUntil("room ", line, kStartMs)) {
      ADD_FAILURE() << "the creator has no room";
      return "";
    }
    const std::string room = line.substr(5);
    for (int i = 1; i < 4; ++i) {
      if (!bots[i].start(KIVMJ_BOT_PATH, botArgs(loginPort, i, room, delay, traced == i)) ||
          !bots[i].readUntil("room ", line, kStartMs)) {
        ADD_FAILURE() << "bot " << i << " did not join room " << room;
        return "";
      }
    }
    return room;
  }

  std::vector<BotRun> playRoom(int loginPort, const std::string& delay = "0") {
    ChildProcess bots[4];
    if (seatBots(bots, loginPort, delay).empty()) return {};
    std::vector<BotRun> runs;
    for (ChildProcess& bot : bots) runs.push_back(readRun(bot));
    return runs;
  }

  // The replays of a room's deals, in order, from the game record mission.
  std::vector<std::vector<uint8_t>> replaysOf(int loginPort, uint32_t roomNumber) {
    GameRecordSink sink;
    readRecords(loginPort, roomNumber, sink);
    std::vector<std::vector<uint8_t>> replays;
    for (const tagPrivateRandRecordChild& child : sink.children) replays.push_back(bytesOf(child.kRecordGame));
    return replays;
  }

  // A file of this test's own (gone beforehand).
  std::string databaseFile(const std::string& name) {
    const char* base = getenv("KIV_WRITABLE_DIR");
    const std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp") / "bot-room-test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file.string();
  }

  // The room's record as the game record mission reads it: the listed room, its own
  // record and each deal's record.
  void readRecords(int loginPort, uint32_t roomNumber, GameRecordSink& sink) {
    CGPGameRecordMission mission("127.0.0.1", loginPort);
    mission.setMissionSink(&sink);
    mission.GetGameRecordList(static_cast<int>(missiontest::kFixture1));
    ASSERT_TRUE(stepUntil([&] { return !sink.lists.empty() && !mission.isAlive(); }));
    const tagPrivateRandTotalRecord* listed = nullptr;
    for (const tagPrivateRandTotalRecord& r : sink.lists[0].kList)
      if (r.iRoomNum == static_cast<int>(roomNumber)) listed = &r;
    ASSERT_NE(listed, nullptr) << "room " << roomNumber << " not listed";
    mission.GetPrivateRandTotalRecord(listed->iRecordID);
    for (const tagPrivateRandRecordChild& child : listed->kRecordChild)
      mission.GetPrivateRandChildRecord(child.iRecordChildID);
    const size_t deals = listed->kRecordChild.size();
    ASSERT_TRUE(stepUntil([&] { return sink.children.size() == deals && !mission.isAlive(); }));
    ASSERT_EQ(sink.totals.size(), 1u);
  }
};

TEST_F(BotRoomTest, FourBotsPlayEightDealsWhoseRecordsAndReplaysReadBack) {
  ChildProcess server;
  int loginPort = 0;
  ASSERT_TRUE(startServer(server, loginPort, "4242"));
  const std::vector<BotRun> runs = playRoom(loginPort);
  ASSERT_EQ(runs.size(), 4u);
  for (const BotRun& run : runs) {
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.trustee, 0);  // every move was the bot's own
    EXPECT_EQ(run.room, runs[0].room);
    EXPECT_EQ(run.deals, runs[0].deals);
    EXPECT_EQ(run.totals, runs[0].totals);
  }
  const BotRun& creator = runs[0];
  ASSERT_EQ(creator.deals.size(), static_cast<size_t>(kDeals));
  ASSERT_EQ(creator.hands.size(), static_cast<size_t>(kDeals));
  std::vector<long long> sums(4, 0);
  for (const std::vector<long long>& deal : creator.deals) {
    ASSERT_EQ(deal.size(), 4u);
    EXPECT_EQ(deal[0] + deal[1] + deal[2] + deal[3], 0);
    for (int c = 0; c < 4; ++c) sums[c] += deal[c];
  }
  EXPECT_EQ(creator.totals, sums);

  GameRecordSink sink;
  readRecords(loginPort, creator.room, sink);
  ASSERT_EQ(sink.children.size(), static_cast<size_t>(kDeals));
  const tagPrivateRandTotalRecord& room = sink.totals[0];
  ASSERT_EQ(room.kRecordChild.size(), static_cast<size_t>(kDeals));
  ASSERT_EQ(room.kScore.size(), 4u);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(room.kScore[c], creator.totals[c]);
  EXPECT_EQ(room.kUserID.at(0), static_cast<int>(missiontest::kFixture1));
  for (int d = 0; d < kDeals; ++d) {
    const tagPrivateRandRecordChild& child = sink.children[d];
    ASSERT_EQ(child.kScore.size(), 4u);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(child.kScore[c], creator.deals[d][c]) << "deal " << d;
    const Zelmo::ZelmoGameRecord record = mahjong_test::readRecord(bytesOf(child.kRecordGame));
    ASSERT_EQ(record.kPlayers.size(), 4u);
    EXPECT_EQ(record.kPlayers[0].dwUserID, missiontest::kFixture1);
    EXPECT_EQ(record.dwGameRule, 12u);
    EXPECT_EQ(mahjong_test::replayHands(record), creator.hands[d]) << "deal " << d;
  }
}

TEST_F(BotRoomTest, SameSeedGivesByteIdenticalReplays) {
  std::vector<std::vector<uint8_t>> replays[2];
  for (int run = 0; run < 2; ++run) {
    ChildProcess server;
    int loginPort = 0;
    ASSERT_TRUE(startServer(server, loginPort, "777"));
    const std::vector<BotRun> runs = playRoom(loginPort);
    ASSERT_EQ(runs.size(), 4u);
    replays[run] = replaysOf(loginPort, runs[0].room);
  }
  ASSERT_EQ(replays[0].size(), static_cast<size_t>(kDeals));
  EXPECT_EQ(replays[0], replays[1]);
}

TEST_F(BotRoomTest, BotKilledMidDealRejoinsTheSameDealAndPlaysItsSeatAgain) {
  ChildProcess server;
  int loginPort = 0;
  ASSERT_TRUE(startServer(server, loginPort, "31"));
  ChildProcess bots[4];
  const std::string room = seatBots(bots, loginPort, "20", 3);
  ASSERT_FALSE(room.empty());
  std::string line;
  ASSERT_TRUE(bots[3].readUntil("deal ", line, kRoomMs));
  ASSERT_TRUE(bots[3].readUntil("move ", line, kRoomMs));  // in the second deal
  ASSERT_TRUE(bots[3].readUntil("move ", line, kRoomMs));
  bots[3].kill();
  // The server plays the seat until its player is back; the deal goes on meanwhile.
  ChildProcess again;
  ASSERT_TRUE(again.start(KIVMJ_BOT_PATH, botArgs(loginPort, 3, room, "20")));
  BotRun back = readRun(again);
  std::vector<BotRun> others;
  for (int i = 0; i < 3; ++i) others.push_back(readRun(bots[i]));
  for (const BotRun& run : others) {
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.deals.size(), static_cast<size_t>(kDeals));
  }
  EXPECT_EQ(back.exitCode, 0);
  EXPECT_EQ(back.trustee, 0);  // back at its seat it played every move itself
  // It came back into the second deal: its deals are the room's from the second on.
  ASSERT_EQ(back.deals.size(), static_cast<size_t>(kDeals - 1));
  for (int d = 1; d < kDeals; ++d) EXPECT_EQ(back.deals[d - 1], others[0].deals[d]) << "deal " << d;
  EXPECT_EQ(back.totals, others[0].totals);
}

// Found by killing a bot between two deals: the room waited for its ready for ever.
TEST_F(BotRoomTest, BotKilledBetweenDealsDoesNotHoldTheRoomAndRejoinsTheNextDeal) {
  std::ifstream shipped("config/server.xml");
  const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  const std::string config = databaseFile("absent.xml");
  std::ofstream(config) << std::regex_replace(text, std::regex("absentReadySeconds=\"[0-9]*\""), "absentReadySeconds=\"1\"");
  ChildProcess server;
  int loginPort = 0;
  ASSERT_TRUE(startServer(server, loginPort, "47", ":memory:", config));
  ChildProcess bots[4];
  const std::string room = seatBots(bots, loginPort, "20", 0);
  ASSERT_FALSE(room.empty());
  std::string line;
  ASSERT_TRUE(bots[3].readUntil("deal ", line, kRoomMs));  // the first deal is over
  bots[3].kill();
  // The second deal starts without the bot: the creator moves in it.
  ASSERT_TRUE(bots[0].readUntil("deal ", line, kRoomMs));
  ASSERT_TRUE(bots[0].readUntil("move ", line, kRoomMs));
  ChildProcess again;
  ASSERT_TRUE(again.start(KIVMJ_BOT_PATH, botArgs(loginPort, 3, room, "20")));
  BotRun back = readRun(again);
  std::vector<BotRun> others;
  for (int i = 0; i < 3; ++i) others.push_back(readRun(bots[i]));
  for (const BotRun& run : others) EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(others[0].deals.size(), static_cast<size_t>(kDeals - 1));  // the first was read above
  ASSERT_EQ(others[1].deals.size(), static_cast<size_t>(kDeals));
  EXPECT_EQ(back.exitCode, 0);
  // It came back into the second deal (or the third, had the second ended first).
  ASSERT_GE(back.deals.size(), static_cast<size_t>(kDeals - 2));
  ASSERT_LE(back.deals.size(), static_cast<size_t>(kDeals - 1));
  const size_t skipped = others[1].deals.size() - back.deals.size();
  for (size_t d = 0; d < back.deals.size(); ++d) EXPECT_EQ(back.deals[d], others[1].deals[d + skipped]) << "deal " << d;
  EXPECT_EQ(back.totals, others[1].totals);
}

TEST_F(BotRoomTest, GameServerKilledMidDealTakesTheRoomUpAgainAndItEndsAsWithoutTheCrash) {
  std::vector<std::vector<uint8_t>> calm;
  {
    ChildProcess server;
    int loginPort = 0;
    ASSERT_TRUE(startServer(server, loginPort, "55", databaseFile("calm.db")));
    const std::vector<BotRun> runs = playRoom(loginPort);
    ASSERT_EQ(runs.size(), 4u);
    calm = replaysOf(loginPort, runs[0].room);
  }
  ASSERT_EQ(calm.size(), static_cast<size_t>(kDeals));

  const std::string db = databaseFile("crash.db");
  ChildProcess server;
  int loginPort = 0;
  ASSERT_TRUE(startServer(server, loginPort, "55", db));
  std::string room;
  {
    ChildProcess bots[4];
    room = seatBots(bots, loginPort, "20", 0);
    ASSERT_FALSE(room.empty());
    std::string line;
    ASSERT_TRUE(bots[0].readUntil("deal 2 ", line, kRoomMs));
    for (int move = 0; move < 3; ++move) ASSERT_TRUE(bots[0].readUntil("move ", line, kRoomMs));  // deal 3 runs
    server.kill();
    for (ChildProcess& bot : bots) EXPECT_EQ(bot.wait(kStartMs), 1);  // each lost its room
  }
  ASSERT_TRUE(startServer(server, loginPort, "55", db));
  ChildProcess bots[4];
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(bots[i].start(KIVMJ_BOT_PATH, botArgs(loginPort, i, room, "0")));
  for (ChildProcess& bot : bots) {
    const BotRun run = readRun(bot);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.deals.size(), static_cast<size_t>(kDeals - 2));  // the third deal on
    EXPECT_EQ(run.trustee, 0);
  }
  const std::vector<std::vector<uint8_t>> crashed = replaysOf(loginPort, static_cast<uint32_t>(std::stoul(room)));
  ASSERT_EQ(crashed.size(), static_cast<size_t>(kDeals));
  for (int d = 0; d < kDeals; ++d) EXPECT_EQ(crashed[d], calm[d]) << "deal " << d;
}

}  // namespace
}  // namespace bottest
