// The game server with the real mahjong table: a private room's deal dealt from the
// wall file setting, each chair receiving its own cards of that wall, the seed
// setting giving every chair the same cards in a second server, and a room left
// unstarted by a stop giving its room cards back at the restart, and a move written to
// the database before any player hears of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Game/Protocol/CMD_Zelmo.h"
#include "server/mahjong/MoveLog.h"
#include "server/mahjong/Wall.h"
#include "server/store/Database.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameRecord.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "tests/server/game/RoomPlayer.h"
#include "tests/support/temp_dir.h"

using namespace servertest;

namespace {

constexpr int kPrivateServer = 1;
constexpr uint32_t kBirdRules = (1u << 2) | (1u << 3);

// Four players in one private room of the real table; each has its game start.
class TablePlay {
 public:
  bool open(server::ServerConfig config, const std::string& db = ":memory:", uint32_t rules = kBirdRules) {
    server.quickTables = false;
    if (!server.start(config, db, true)) return false;
    const int port = server.gamePort(kPrivateServer);
    if (!players[0].account(server, "WeiXinfixture1", config.seedPassword)) return false;
    for (int i = 1; i < 4; ++i)
      if (!players[i].account(server, "WeiXintable" + std::to_string(i))) return false;
    for (RoomPlayer& p : players)
      if (!p.enter(port, true)) return false;
    ReceivedPacket packet;
    if (!players[0].createRoom(0, rules) ||
        !players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, packet))
      return false;
    const uint32_t number = createdNumber(packet);
    for (int i = 1; i < 4; ++i)
      if (!players[i].joinRoom(number) || !players[i].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, packet)) return false;
    for (RoomPlayer& p : players)  // the game scene first: game messages wait for it
      if (!p.gameOption() || !p.ready()) return false;
    for (int i = 0; i < 4; ++i) {
      if (!players[i].waitFor(MDM_GF_GAME, Zelmo::SUB_S_GAME_START, packet) ||
          packet.payload.size() != sizeof(Zelmo::CMD_S_GameStart))
        return false;
      std::memcpy(&starts[i], packet.payload.data(), sizeof starts[i]);
    }
    return true;
  }
  std::vector<BYTE> hand(int chair) const {
    std::vector<BYTE> cards(starts[chair].cbCardData[0], starts[chair].cbCardData[0] + 13);
    std::sort(cards.begin(), cards.end());
    return cards;
  }

  RunningServer server;
  RoomPlayer players[4];
  Zelmo::CMD_S_GameStart starts[4] = {};
};

TEST(TablePlayTest, WallFileSettingDealsEveryChairItsCardsOfTheWall) {
  server::ServerConfig config = testConfig();
  config.deals.wallFile = "tests/server/mahjong/walls/hu.wall";
  TablePlay play;
  ASSERT_TRUE(play.open(config));
  server::mahjong::MahjongWall wall;
  std::string error;
  ASSERT_TRUE(server::mahjong::MahjongWall::fromFile(config.deals.wallFile, wall, &error)) << error;
  for (int chair = 0; chair < 4; ++chair) {
    std::vector<BYTE> dealt;
    for (int i = 0; i < 13; ++i) dealt.push_back(wall.draw());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(play.hand(chair), dealt) << "chair " << chair;
    for (int other = 1; other < 4; ++other) EXPECT_EQ(play.starts[chair].cbCardData[other][0], 0);  // no one else's
  }
}

TEST(TablePlayTest, SeedSettingGivesTheSameDealOnAnotherServer) {
  server::ServerConfig config = testConfig();
  config.deals.seeded = true;
  config.deals.seed = 2024;
  TablePlay first, second;
  ASSERT_TRUE(first.open(config));
  ASSERT_TRUE(second.open(config));
  for (int chair = 0; chair < 4; ++chair) EXPECT_EQ(first.hand(chair), second.hand(chair)) << "chair " << chair;
  EXPECT_EQ(first.starts[0].lSiceCount, second.starts[0].lSiceCount);
}

}  // namespace

namespace {

// Found when a game server stopped with a room created and not started: the creator's
// room cards were gone with it.
TEST(TablePlayTest, RestartGivesTheRoomCardsOfARoomThatNeverStartedBack) {
  engine::testing_support::TempDir dir;
  const std::string db = dir.file("unstarted.db");
  server::ServerConfig config = testConfig();
  long long before = 0;
  {
    RunningServer server;
    ASSERT_TRUE(server.start(config, db, true));
    RoomPlayer owner;
    ASSERT_TRUE(owner.account(server, "WeiXinfixture1", config.seedPassword));
    before = owner.roomCards;
    ASSERT_TRUE(owner.enter(server.gamePort(kPrivateServer), true));
    ASSERT_TRUE(owner.createRoom(0, kBirdRules));
    ReceivedPacket created;
    ASSERT_TRUE(owner.waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, created));
  }  // stopped with the room open
  RunningServer again;
  ASSERT_TRUE(again.start(config, db, false));
  RoomPlayer owner;
  ASSERT_TRUE(owner.account(again, "WeiXinfixture1", config.seedPassword));
  EXPECT_EQ(owner.roomCards, before);
  // The room is gone: nobody can join it, and no record of it is listed.
  TestClient login(testCipher());
  ASSERT_TRUE(login.connect(again.loginPort()));
  ASSERT_TRUE(login.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_LIST, CMD_GP_GetGameRecordList{owner.userId}));
  ReceivedPacket list;
  ASSERT_TRUE(login.receive(list));
  EXPECT_EQ(readStream<tagPrivateRandTotalRecordList>(list).kList.size(), 2u);  // the two fixture rooms
}

TEST(TablePlayTest, AMoveIsInTheDatabaseBeforeAnyPlayerHearsOfIt) {
  engine::testing_support::TempDir dir;
  const std::string db = dir.file("moves.db");
  TablePlay play;
  ASSERT_TRUE(play.open(testConfig(), db, 0));  // the plain game: no start-up wins before the first draw
  ReceivedPacket p;
  Zelmo::CMD_S_SendCard draw{};
  do ASSERT_TRUE(play.players[0].waitFor(MDM_GF_GAME, Zelmo::SUB_S_SEND_CARD, p));  // the banker's draw
  while (p.payload.size() != sizeof draw || (std::memcpy(&draw, p.payload.data(), sizeof draw), draw.cbCardData == 0xFF));
  const Zelmo::CMD_C_OutCard out{draw.cbCardData};
  ASSERT_TRUE(play.players[0].sendRecord(MDM_GF_GAME, Zelmo::SUB_C_OUT_CARD, out));
  ASSERT_TRUE(play.players[2].waitFor(MDM_GF_GAME, Zelmo::SUB_S_OUT_CARD, p));
  // The broadcast has come: the running deal's log in the file already ends with the discard.
  server::Database reader;
  ASSERT_TRUE(reader.open(db));
  server::Statement moves = reader.prepare("SELECT moves FROM game_deals WHERE finished = 0");
  ASSERT_TRUE(moves.step());
  std::vector<server::mahjong::MoveEntry> entries;
  ASSERT_TRUE(server::mahjong::readMoveLog(moves.blob(0), entries));
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().kind, server::mahjong::MoveEntry::Request);
  EXPECT_EQ(entries.back().sub, Zelmo::SUB_C_OUT_CARD);
  EXPECT_EQ(entries.back().bytes, std::vector<uint8_t>{draw.cbCardData});
}

}  // namespace
