// Whole tables of bots in one kivmj-bot process (--tables) against kivmj-server: each
// table's four players play every room of it (the creator's second room joined by its
// guests again, every logon and reconnect through the one logon at a time), every seat
// of a table sees the same deals, and the server, run with --move-stats, timed the
// answers to their moves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/bot/ChildProgram.h"

namespace bottest {
namespace {

constexpr int kStartMs = 20000;
constexpr int kPlayMs = 180000;

std::vector<long long> numbersAfter(const std::string& line, const std::string& word) {
  std::vector<long long> out;
  std::istringstream in(line.substr(line.find(word) + word.size()));
  long long v;
  while (in >> v) out.push_back(v);
  return out;
}

TEST(BotTablesProcessTest, TwoTablesPlayTwoRoomsEachInOneProcessAndTheServerTimesTheMoves) {
  char stats[] = "/tmp/kivmj-bot-tables-stats-XXXXXX";
  const int fd = mkstemp(stats);
  ASSERT_GE(fd, 0);
  close(fd);
  ChildProgram server;
  ASSERT_TRUE(server.start(KIVMJ_SERVER_PATH, {"--db", ":memory:", "--seed", "5", "--login-port", "0", "--http-port",
                                               "0", "--game-port", "0", "--new-account-cards", "100",
                                               "--move-stats", stats}));
  std::string ready;
  int loginPort = 0;
  ASSERT_TRUE(server.readUntil("login=", ready, kStartMs));
  ASSERT_EQ(std::sscanf(ready.c_str(), "login=%d", &loginPort), 1);

  ChildProgram bots;
  ASSERT_TRUE(bots.start(KIVMJ_BOT_PATH, {"--server", "127.0.0.1:" + std::to_string(loginPort), "--account",
                                          "WeiXintables", "--password", "pw", "--tables", "2", "--first-table", "3",
                                          "--create", "0:12", "--rooms", "2", "--delay", "0", "--timeout", "170"}));
  // By table and seat: the rooms it was seated in, its deal lines (room and scores), its room ends.
  using Key = std::pair<int, int>;
  std::map<Key, std::vector<std::string>> rooms, deals, ends;
  std::string line;
  while (bots.readLine(line, kPlayMs)) {
    int table = -1, seat = -1, used = 0;
    ASSERT_GE(std::sscanf(line.c_str(), "%d.%d %n", &table, &seat, &used), 2) << line;
    const std::string text = line.substr(static_cast<size_t>(used));
    ASSERT_NE(text.rfind("error", 0), 0u) << line;
    if (text.rfind("room ", 0) == 0) rooms[Key(table, seat)].push_back(text.substr(5));
    if (text.rfind("deal ", 0) == 0) deals[Key(table, seat)].push_back(text.substr(text.find(" room ")));
    if (text.rfind("end ", 0) == 0) ends[Key(table, seat)].push_back(text);
  }
  EXPECT_EQ(bots.wait(kStartMs), 0);

  for (int table : {3, 4}) {
    const std::vector<std::string>& creatorRooms = rooms[Key(table, 0)];
    ASSERT_EQ(creatorRooms.size(), 2u) << "table " << table;
    EXPECT_NE(creatorRooms[0], creatorRooms[1]);
    ASSERT_EQ(deals[Key(table, 0)].size(), 16u) << "table " << table;  // two rooms of 8 deals
    EXPECT_EQ(ends[Key(table, 0)].size(), 2u);
    for (int seat = 1; seat < 4; ++seat) {
      ASSERT_EQ(rooms[Key(table, seat)].size(), 2u) << "table " << table << " seat " << seat;
      EXPECT_EQ(rooms[Key(table, seat)], creatorRooms);
      EXPECT_EQ(deals[Key(table, seat)], deals[Key(table, 0)]);
      EXPECT_EQ(ends[Key(table, seat)], ends[Key(table, 0)]);
    }
    for (const std::string& deal : deals[Key(table, 0)]) {
      const std::vector<long long> scores = numbersAfter(deal, "scores");
      ASSERT_EQ(scores.size(), 4u);
      EXPECT_EQ(scores[0] + scores[1] + scores[2] + scores[3], 0) << deal;
    }
  }
  EXPECT_NE(rooms[Key(3, 0)][0], rooms[Key(4, 0)][0]);  // a room of each table's own

  server.stop();
  std::FILE* f = std::fopen(stats, "r");
  ASSERT_NE(f, nullptr);
  long long moves = 0, p50 = 0;
  EXPECT_EQ(std::fscanf(f, "moves count %lld p50 %lld", &moves, &p50), 2);
  std::fclose(f);
  unlink(stats);
  EXPECT_GT(moves, 2 * 2 * 8 * 4);  // at least a move per seat and deal
  EXPECT_GT(p50, 0);
}

}  // namespace
}  // namespace bottest
